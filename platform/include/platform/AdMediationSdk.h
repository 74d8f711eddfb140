#pragma once
// The ad-mediation SDK as the game meets it: the initialised callback with the SDK configuration (its
// country code), the SDK key, the consent, age-restricted and do-not-sell flags, ad units per format with
// load, readiness and show, their callbacks (loaded, load failed, displayed, clicked, reward received,
// hidden, display failed, revenue paid), the banner at the bottom centre with its extra parameters and
// background colour, local extra parameters (the bidding partner's answers) and the mediation debugger.
//
// Stand-in: a simulated ad network. Every call is one JSON line in <data>/analytics/mediation.jsonl; the SDK
// key and the ad-unit ids are checked for their form and never written or logged (a unit appears by its
// format). Callbacks run on the main thread. A shown ad is drawn by the presenter the game installs (a
// full-screen view with a countdown and a close button, and a banner at the bottom centre); the presenter
// reports the countdown's end (a rewarded ad's reward), a click on the ad and the close button. Tests script
// the network under "mediation" in <data>/standins.json; a member of "rewarded", "interstitial" or "banner"
// takes the place of the top-level one for that format:
//   "init": "ready" | "silent"        (default "ready"; "silent" never reports initialised)
//   "initAfterSeconds": 0             (wall-clock delay of the initialised callback, default 0)
//   "countryCode": "US"               (the configuration's country, default "US")
//   "fill": true                      (false: every load fails with no fill)
//   "noFillLoads": 2                  (the first loads of the format that fail with no fill)
//   "loadSeconds": 0.5                (wall-clock delay of a load's answer, default 0.3)
//   "network": "SimNetwork", "creativeId": "sim_creative_1"
//   "revenue": 0.0125                 (-1: the network gave none)
//   "show": "manual" | "watched" | "cancelled" | "clicked" | "clicked_watched" | "display_failed"
//                                     (default "manual" with a presenter, "watched" without one: the ad
//                                     ends by itself after "showSeconds", 0.2 by default, as scripted)
//   "countdownSeconds": 5             (the drawn ad's countdown)
// Main thread only.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class MediationAdFormat { Interstitial, Rewarded, Banner };
const char* ToString(MediationAdFormat format);

struct MediationAdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
    std::string creativeIdentifier;
    std::string placement;
    std::string adFormat; // "INTER", "REWARDED", "BANNER"
    double revenue = -1;  // -1: none given
};

struct MediationErrorInfo {
    enum class Code { Unspecified = -1, NoFill = 204, DisplayFailed = -4205, NotInitialized = -5601 };
    Code code = Code::Unspecified;
    std::string message;
};
const char* ToString(MediationErrorInfo::Code code);

struct MediationSdkConfiguration {
    std::string countryCode;
};

struct MediationAdCallbacks {
    std::function<void(const std::string& adUnitId, const MediationAdInfo&)> onLoaded;
    std::function<void(const std::string& adUnitId, const MediationErrorInfo&)> onLoadFailed;
    std::function<void(const std::string& adUnitId, const MediationAdInfo&)> onDisplayed;
    std::function<void(const std::string& adUnitId, const MediationAdInfo&)> onClicked;
    std::function<void(const std::string& adUnitId, const MediationAdInfo&)> onRewardReceived;
    std::function<void(const std::string& adUnitId, const MediationAdInfo&)> onHidden;
    std::function<void(const std::string& adUnitId, const MediationErrorInfo&, const MediationAdInfo&)>
        onDisplayFailed;
    std::function<void(const std::string& adUnitId, const MediationAdInfo&)> onRevenuePaid;
};

// What a drawn full-screen ad reports; each at most once (a click may come more than once).
struct FullScreenAdActions {
    std::function<void()> countdownEnded;
    std::function<void()> clicked;
    std::function<void()> closed;
};

// Draws the network's ads with the game's own UI.
class IMediationAdPresenter {
public:
    virtual ~IMediationAdPresenter() = default;
    // A full-screen ad with a countdown of `countdownSeconds`; the close button of an interstitial shows once
    // the countdown has ended, that of a rewarded ad at once (closing early gives no reward).
    virtual void ShowFullScreen(MediationAdFormat format, const std::string& networkName,
                                double countdownSeconds, FullScreenAdActions actions) = 0;
    // Takes the full-screen ad away (the network closed it itself).
    virtual void CloseFullScreen() = 0;
    virtual void ShowBanner(const std::string& networkName) = 0;
    virtual void HideBanner() = 0;
};

class AdMediationSdk {
public:
    static constexpr const char* kService = "mediation";
    static constexpr size_t kSdkKeyLength = 86;
    static constexpr size_t kAdUnitIdLength = 16;
    // The local extra parameters under which the bidding partner's answer reaches an ad unit.
    static constexpr const char* kBidResponseKey = "bidder_response";
    static constexpr const char* kBidErrorKey = "bidder_error";

    static bool IsValidSdkKey(std::string_view key);  // 86 letters, digits, "-" and "_"
    static bool IsValidAdUnitId(std::string_view id); // 16 hexadecimal digits

    static void SetSdkInitializedHandler(std::function<void(const MediationSdkConfiguration&)> handler);
    static void SetVerboseLogging(bool verbose);
    static void SetSdkKey(std::string_view key);
    static void SetIsAgeRestrictedUser(bool restricted);
    static void SetDoNotSell(bool doNotSell);
    static void SetHasUserConsent(bool consent);
    static bool HasUserConsent();
    static bool IsUserConsentSet();
    // Reports initialised through the handler, later, unless scripted silent or the key is malformed.
    static void InitializeSdk();
    static bool IsInitialized();
    static MediationSdkConfiguration GetSdkConfiguration();
    static void ShowMediationDebugger();

    static void SetCallbacks(MediationAdFormat format, MediationAdCallbacks callbacks);
    static void LoadAd(MediationAdFormat format, const std::string& adUnitId);
    static bool IsAdReady(MediationAdFormat format, const std::string& adUnitId);
    static void ShowAd(MediationAdFormat format, const std::string& adUnitId);
    static void SetLocalExtraParameter(MediationAdFormat format, const std::string& adUnitId,
                                       std::string_view key, std::string_view value);

    static void CreateBanner(const std::string& adUnitId); // at the bottom centre
    static void SetBannerExtraParameter(const std::string& adUnitId, std::string_view key,
                                        std::string_view value);
    static void SetBannerBackgroundColor(const std::string& adUnitId, float r, float g, float b, float a);
    static void ShowBanner(const std::string& adUnitId);
    static void HideBanner(const std::string& adUnitId);
    static bool IsBannerShown();

    // Not owned; null removes it.
    static void SetPresenter(IMediationAdPresenter* presenter);

    static std::string RecordPath();
    static void ResetForTests();
};

} // namespace platform
