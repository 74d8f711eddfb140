#pragma once
// The consent-management platform's SDK as the game meets it: a settings id and options, initialisation
// answering with a ready status (whether consent must be collected, whether the banner is required where the
// user is, the service consents, the country and region) or an error, and the first-layer dialog whose
// dismiss returns the user's response.
//
// Stand-in. The services and the user's last answer are kept in <data>/cmp_consents.json (written by a
// background writer); consent must be collected while no answer is stored. The location is the one the
// device reports (Options::deviceCountry, from the locale). The first layer is drawn by the presenter the
// game installs (our own UI); a dismiss stores the answer. Every call is one JSON line in
// <data>/analytics/cmp.jsonl. Tests script the answers under "cmp" in <data>/standins.json:
//   "answer": "ready" | "error" | "silent"   (default "ready"; "silent" never answers)
//   "answerAfterSeconds": 0.1                (wall-clock delay of the answer, default 0)
//   "errorMessage": "..."                    (with "error")
//   "countryCode", "regionCode"              (in place of the device's)
//   "shouldCollectConsent", "bannerRequiredAtLocation" (in place of the stored answer's)
//   "firstLayer": "accept_all" | "deny_all"   (dismisses at once without showing the dialog)
// Callbacks run on the main thread. Main thread only.
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct CmpServiceConsent {
    std::string templateId; // the service's id at the platform
    std::string name;
    bool status = false; // consented
};

struct CmpReadyStatus {
    bool shouldCollectConsent = false;
    bool bannerRequiredAtLocation = false;
    std::vector<CmpServiceConsent> consents;
    std::string countryCode;
    std::string regionCode;
};

enum class CmpUserInteraction { AcceptAll, DenyAll, Granular, NoInteraction };
const char* ToString(CmpUserInteraction interaction);

struct CmpUserResponse {
    CmpUserInteraction userInteraction = CmpUserInteraction::NoInteraction;
    std::vector<CmpServiceConsent> consents;
};

struct CmpOptions {
    std::string settingsId;
    bool debugMode = false;
    bool consentMediation = true;
    bool disableSystemBackButton = true; // the back key does nothing while its dialogs show
    std::string hostObjectName;
    std::string deviceCountry; // where the device says it is (the locale's region); may be empty
    std::string deviceRegion;
};

// Draws the first layer and reports the user's choice once (AcceptAll or DenyAll).
class ICmpFirstLayerPresenter {
public:
    virtual ~ICmpFirstLayerPresenter() = default;
    virtual void ShowFirstLayer(const std::vector<CmpServiceConsent>& services,
                                std::function<void(CmpUserInteraction)> onChoice) = 0;
};

class ConsentPlatform {
public:
    static constexpr const char* kService = "cmp";

    static void Configure(const CmpOptions& options);
    static const CmpOptions& Options();
    // Answers once through one of the callbacks, unless scripted silent.
    static void Initialize(std::function<void(CmpReadyStatus)> onReady,
                           std::function<void(std::string)> onError);
    // Shows the first layer; `onDismiss` runs once with the user's response.
    static void ShowFirstLayer(std::function<void(CmpUserResponse)> onDismiss);

    // Not owned; null removes it (a dialog asked for without a presenter is dismissed with no interaction).
    static void SetFirstLayerPresenter(ICmpFirstLayerPresenter* presenter);
    // The services the platform manages, with their default (not consented) status.
    static std::vector<CmpServiceConsent> DefaultServices();

    static std::string RecordPath();
    static std::string ConsentsPath();
    static void ResetForTests();
};

} // namespace platform
