/*
 * Plays the part of an ad mediation SDK by script: calls are noted as records through
 * RecordWriter, and answers come back later on the main thread through callbacks. StandinScript
 * supplies the behaviour (start-up, fill, delays, how a show ends), and a default covers whatever
 * it leaves out. Full-screen ads go through LoadAd, which fills the format's state, and ShowAd,
 * which spends the loaded ad and runs displayed, revenue, reward or click, and hidden. Loads need
 * a finished InitializeSdk, which in turn needs a well-formed key. An optional presenter draws the
 * ads and feeds the player's actions back in, while banners follow their own create, show and hide
 * path. All state is file-level and unlocked, so calls belong on the main thread.
 */
#include "platform/AdMediationSdk.h"

#include <array>
#include <cctype>

#include "PostAfter.h"
#include "RecordWriter.h"
#include "StandinRecords.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"

namespace platform {

namespace {

// One format's progress. A load sets loading, then loaded on success, and ShowAd trades loaded for
// showing. Loading and showing are independent, so the next ad may be requested while one is on
// screen.
struct FormatState {
    MediationAdCallbacks callbacks;
    std::string unitId;
    bool loading = false;
    bool loaded = false;
    bool showing = false;
    bool rewardGiven = false;
    // Counts only loads that passed the initialisation and id checks; compared with the script's
    // noFillLoads.
    int loads = 0;
    MediationAdInfo ad;
};

std::array<FormatState, 3> s_formats;
// Kept apart from the format callbacks and looked up when initialisation finishes, so a handler
// set after InitializeSdk but before its answer is still called.
std::function<void(const MediationSdkConfiguration&)> s_initHandler;
MediationSdkConfiguration s_configuration;
bool s_keyValid = false;
bool s_initialising = false;
bool s_initialised = false;
bool s_hasConsent = false;
// Tells a refusal from no answer yet: s_hasConsent is false in both cases.
bool s_consentSet = false;
bool s_ageRestricted = false;
bool s_doNotSell = false;
bool s_bannerCreated = false;
bool s_bannerShown = false;
std::string s_bannerUnit;
// Not owned. It has to outlive its use here, or be replaced through SetPresenter first; null means
// that nothing is drawn.
IMediationAdPresenter* s_presenter = nullptr;
int s_generation = 0; // callbacks of calls made before a reset are dropped
int s_creatives = 0;

FormatState& F(MediationAdFormat format) {
    // The enum's value is the index, so a further format needs a larger array as well as new cases
    // in the two switches below.
    return s_formats[static_cast<size_t>(format)];
}

void Record(std::string_view call, const nlohmann::ordered_json& extra = nlohmann::ordered_json::object()) {
    detail::RecordWriter::Instance().Append(AdMediationSdk::RecordPath(),
                                            detail::RecordLine(call, {}, nullptr, extra));
}

// These names serve both as the script's section keys and, through ToString, as the "format" text
// in the records, so renaming one changes both.
const char* SectionName(MediationAdFormat format) {
    switch (format) {
    case MediationAdFormat::Interstitial:
        return "interstitial";
    case MediationAdFormat::Rewarded:
        return "rewarded";
    case MediationAdFormat::Banner:
        return "banner";
    }
    return "";
}

const char* AdFormatText(MediationAdFormat format) {
    switch (format) {
    case MediationAdFormat::Interstitial:
        return "INTER";
    case MediationAdFormat::Rewarded:
        return "REWARDED";
    case MediationAdFormat::Banner:
        return "BANNER";
    }
    return "";
}

// The script's top level with the format's own section over it.
nlohmann::json Script(MediationAdFormat format) {
    nlohmann::json script = detail::StandinScript(AdMediationSdk::kService);
    // A script that is no object counts as empty, which leaves each lookup to its default.
    if (!script.is_object()) {
        return nlohmann::json::object();
    }
    nlohmann::json out = nlohmann::json::object();
    // Section names are left out here so that one format's settings do not show up in another's.
    // With {"revenue": 0.01, "rewarded": {"revenue": 0.05}}, rewarded ads get 0.05 and banners
    // 0.01.
    for (auto it = script.begin(); it != script.end(); ++it) {
        if (it.key() != "rewarded" && it.key() != "interstitial" && it.key() != "banner") {
            out[it.key()] = *it;
        }
    }
    if (auto section = script.find(SectionName(format)); section != script.end() && section->is_object()) {
        for (auto it = section->begin(); it != section->end(); ++it) {
            out[it.key()] = *it;
        }
    }
    return out;
}

// Runs on the main thread after `seconds`, unless the SDK was reset meanwhile.
void Later(double seconds, std::function<void()> work) {
    // Captured by value now and compared when the work runs: a reset in between raises
    // s_generation, and the old work is dropped.
    const int generation = s_generation;
    detail::PostAfter(seconds, [generation, work = std::move(work)] {
        if (generation == s_generation) {
            work();
        }
    });
}

MediationAdInfo MakeAd(MediationAdFormat format, const std::string& unitId, const nlohmann::json& script) {
    MediationAdInfo ad;
    ad.adUnitIdentifier = unitId;
    ad.networkName = script.value("network", std::string("SimNetwork"));
    // The default text is built before the lookup, so the counter moves on even when the script
    // names a creativeId.
    ad.creativeIdentifier = script.value("creativeId", "sim_creative_" + engine::ToText(++s_creatives));
    ad.adFormat = AdFormatText(format);
    ad.revenue = script.value("revenue", 0.0125);
    return ad;
}

// Shared by full-screen ads and banners. The ad is passed in rather than read from the format's
// state, so a payment posted earlier reports the ad it was made for.
void PayRevenue(MediationAdFormat format, const MediationAdInfo& ad) {
    Record("revenue_paid",
           {{"format", ToString(format)}, {"network", ad.networkName}, {"revenue", ad.revenue}});
    if (const auto& paid = F(format).callbacks.onRevenuePaid) {
        paid(ad.adUnitIdentifier, ad);
    }
}

void Hidden(MediationAdFormat format) {
    FormatState& f = F(format);
    // Makes a second close harmless: the timed end and the presenter's close can both arrive for
    // one show, and only the first is reported.
    if (!f.showing) {
        return;
    }
    // Cleared before the callback, so that onHidden can already show another ad if one is loaded.
    f.showing = false;
    Record("hidden", {{"format", ToString(format)}});
    if (f.callbacks.onHidden) {
        f.callbacks.onHidden(f.ad.adUnitIdentifier, f.ad);
    }
}

void Reward(MediationAdFormat format) {
    FormatState& f = F(format);
    // Pays at most once per show, and only while the show lasts, so a reward has to come before
    // Hidden.
    if (format != MediationAdFormat::Rewarded || !f.showing || f.rewardGiven) {
        return;
    }
    f.rewardGiven = true;
    Record("reward_received", {{"format", ToString(format)}});
    if (f.callbacks.onRewardReceived) {
        f.callbacks.onRewardReceived(f.ad.adUnitIdentifier, f.ad);
    }
}

// Unlike a reward, a click may be reported several times during one show.
void Click(MediationAdFormat format) {
    FormatState& f = F(format);
    if (!f.showing) {
        return;
    }
    Record("clicked", {{"format", ToString(format)}});
    if (f.callbacks.onClicked) {
        f.callbacks.onClicked(f.ad.adUnitIdentifier, f.ad);
    }
}

// `endsShow`: the failure is that of the show in progress (else a show asked for while none could start).
void DisplayFailed(MediationAdFormat format, const std::string& unitId, std::string message, bool endsShow) {
    FormatState& f = F(format);
    if (endsShow) {
        f.showing = false;
    }
    MediationErrorInfo error{MediationErrorInfo::Code::DisplayFailed, std::move(message)};
    Record("display_failed", {{"format", ToString(format)}, {"message", error.message}});
    // The details are those of the last ad stored for this format, with the requested unit id put
    // over them, since the request may have named another unit or come before any load.
    MediationAdInfo ad = f.ad;
    ad.adUnitIdentifier = unitId;
    if (f.callbacks.onDisplayFailed) {
        f.callbacks.onDisplayFailed(unitId, error, ad);
    }
}

} // namespace

const char* ToString(MediationAdFormat format) {
    return SectionName(format);
}

const char* ToString(MediationErrorInfo::Code code) {
    switch (code) {
    case MediationErrorInfo::Code::Unspecified:
        return "Unspecified";
    case MediationErrorInfo::Code::NoFill:
        return "NoFill";
    case MediationErrorInfo::Code::DisplayFailed:
        return "DisplayFailed";
    case MediationErrorInfo::Code::NotInitialized:
        return "NotInitialized";
    }
    return "Unspecified";
}

bool AdMediationSdk::IsValidSdkKey(std::string_view key) {
    if (key.size() != kSdkKeyLength) {
        return false;
    }
    for (char c : key) {
        // The cast matters: std::isalnum is undefined for negative values, which a plain char can
        // hold for non-ASCII bytes.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') {
            return false;
        }
    }
    return true;
}

bool AdMediationSdk::IsValidAdUnitId(std::string_view id) {
    if (id.size() != kAdUnitIdLength) {
        return false;
    }
    for (char c : id) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

void AdMediationSdk::SetSdkInitializedHandler(std::function<void(const MediationSdkConfiguration&)> handler) {
    s_initHandler = std::move(handler);
    Record("set_sdk_initialized_handler");
}

void AdMediationSdk::SetVerboseLogging(bool verbose) {
    Record("set_verbose_logging", {{"value", verbose}});
}

// Only the verdict on the key is kept and recorded, not its text. A malformed key does not fail
// here; it makes a later InitializeSdk go unanswered.
void AdMediationSdk::SetSdkKey(std::string_view key) {
    s_keyValid = IsValidSdkKey(key);
    if (!s_keyValid) {
        engine::Log::Error("[AdMediationSdk::SetSdkKey] the SDK key is not of the form of a key");
    }
    Record("set_sdk_key", {{"key_valid", s_keyValid}});
}

void AdMediationSdk::SetIsAgeRestrictedUser(bool restricted) {
    s_ageRestricted = restricted;
    // Recording whether the SDK was already up shows if the flag was set before the start or too
    // late for it.
    Record("set_is_age_restricted_user", {{"value", restricted}, {"initialised", s_initialised}});
}

void AdMediationSdk::SetDoNotSell(bool doNotSell) {
    s_doNotSell = doNotSell;
    Record("set_do_not_sell", {{"value", doNotSell}, {"initialised", s_initialised}});
}

void AdMediationSdk::SetHasUserConsent(bool consent) {
    s_hasConsent = consent;
    s_consentSet = true;
    Record("set_has_user_consent", {{"value", consent}, {"initialised", s_initialised}});
}

bool AdMediationSdk::HasUserConsent() {
    return s_hasConsent;
}

bool AdMediationSdk::IsUserConsentSet() {
    return s_consentSet;
}

void AdMediationSdk::InitializeSdk() {
    const nlohmann::json script = detail::StandinScript(kService);
    // A malformed key overrides whatever the script says about the start.
    const std::string answer =
        s_keyValid ? script.value("init", std::string("ready")) : std::string("silent");
    // What the network starts with: the privacy flags as they stand now.
    Record("initialize_sdk", {{"answer", answer},
                              {"has_user_consent", s_hasConsent},
                              {"user_consent_set", s_consentSet},
                              {"age_restricted", s_ageRestricted},
                              {"do_not_sell", s_doNotSell}});
    // Checked before the silent case, so once the SDK is up a repeated start is answered even if
    // the script says "silent" or the key has since been replaced by a malformed one.
    if (s_initialised) {
        // Already up: a second start hears so as the first did.
        Later(0, [] {
            if (s_initHandler) {
                s_initHandler(s_configuration);
            }
        });
        return;
    }
    // A call during a pending start gets no answer of its own; the first start's completion serves
    // both. A silent start leaves s_initialising false, so a later call can still succeed.
    if (s_initialising || answer == "silent") {
        return;
    }
    s_initialising = true;
    const std::string country = script.value("countryCode", std::string("US"));
    Later(script.value("initAfterSeconds", 0.0), [country] {
        s_initialising = false;
        // Set before the handler runs, so that the handler can load ads at once.
        s_initialised = true;
        s_configuration.countryCode = country;
        Record("sdk_initialized", {{"country_code", country}});
        if (s_initHandler) {
            s_initHandler(s_configuration);
        }
    });
}

bool AdMediationSdk::IsInitialized() {
    return s_initialised;
}

MediationSdkConfiguration AdMediationSdk::GetSdkConfiguration() {
    return s_configuration;
}

void AdMediationSdk::ShowMediationDebugger() {
    Record("show_mediation_debugger", {{"initialised", s_initialised}});
}

void AdMediationSdk::SetCallbacks(MediationAdFormat format, MediationAdCallbacks callbacks) {
    F(format).callbacks = std::move(callbacks);
    Record("set_callbacks", {{"format", ToString(format)}});
}

void AdMediationSdk::LoadAd(MediationAdFormat format, const std::string& adUnitId) {
    FormatState& f = F(format);
    const nlohmann::json script = Script(format);
    auto fail = [format, adUnitId](MediationErrorInfo::Code code, std::string message, double after) {
        Later(after, [format, adUnitId, code, message] {
            // Cleared before the callback, so that onLoadFailed can call LoadAd again without
            // being ignored.
            F(format).loading = false;
            Record("load_failed", {{"format", ToString(format)}, {"code", ToString(code)}});
            if (const auto& failed = F(format).callbacks.onLoadFailed) {
                failed(adUnitId, MediationErrorInfo{code, message});
            }
        });
    };
    // Such a repeated request is recorded but gets no callback, so a caller must not wait for one.
    if (f.loading || f.loaded) {
        Record("load_ad", {{"format", ToString(format)}, {"ignored", f.loading ? "loading" : "loaded"}});
        return;
    }
    // Set ahead of the checks below, so even a request about to fail blocks further loads until
    // its failure is delivered.
    f.loading = true;
    f.unitId = adUnitId;
    if (!s_initialised) {
        Record("load_ad", {{"format", ToString(format)}, {"error", "not initialised"}});
        fail(MediationErrorInfo::Code::NotInitialized, "the SDK is not initialised", 0);
        return;
    }
    if (!IsValidAdUnitId(adUnitId)) {
        Record("load_ad", {{"format", ToString(format)}, {"error", "malformed ad-unit id"}});
        fail(MediationErrorInfo::Code::Unspecified, "the ad-unit id is not of the form of an id", 0);
        return;
    }
    ++f.loads;
    // With noFillLoads 2, loads 1 and 2 find no ad and load 3 does. "fill": false refuses them
    // all, whatever the count.
    const bool fill = script.value("fill", true) && f.loads > script.value("noFillLoads", 0);
    const double seconds = script.value("loadSeconds", 0.3);
    Record("load_ad", {{"format", ToString(format)}, {"load", f.loads}, {"fill", fill}});
    if (!fill) {
        fail(MediationErrorInfo::Code::NoFill, "no fill", seconds);
        return;
    }
    MediationAdInfo ad = MakeAd(format, adUnitId, script);
    Later(seconds, [format, ad] {
        FormatState& state = F(format);
        // The state is complete before onLoaded is called, so the callback may show the ad
        // straight away.
        state.loading = false;
        state.loaded = true;
        state.ad = ad;
        Record("loaded", {{"format", ToString(format)}, {"network", ad.networkName}});
        if (state.callbacks.onLoaded) {
            state.callbacks.onLoaded(ad.adUnitIdentifier, ad);
        }
    });
}

bool AdMediationSdk::IsAdReady(MediationAdFormat format, const std::string& adUnitId) {
    const FormatState& f = F(format);
    // The unit id has to match that of the last accepted load, because each format holds one ad
    // and not one per unit.
    return s_initialised && f.loaded && f.unitId == adUnitId;
}

void AdMediationSdk::ShowAd(MediationAdFormat format, const std::string& adUnitId) {
    FormatState& f = F(format);
    const nlohmann::json script = Script(format);
    // A ready ad is not enough: the next one may have loaded while the current one is still on
    // screen. The refusal passes false so that the running show goes on.
    if (!IsAdReady(format, adUnitId) || f.showing) {
        Record("show_ad", {{"format", ToString(format)}, {"error", "no ad ready"}});
        Later(0, [format, adUnitId] { DisplayFailed(format, adUnitId, "no ad is ready", false); });
        return;
    }
    // The ad is spent from here on, even if displaying it fails, so another show needs a new load.
    f.loaded = false;
    f.showing = true;
    f.rewardGiven = false;
    // With a presenter the player ends the show by default; without one it ends by itself as
    // watched, with a reward for rewarded ads.
    const std::string mode = script.value("show", std::string(s_presenter ? "manual" : "watched"));
    const double countdown = script.value("countdownSeconds", 5.0);
    Record("show_ad", {{"format", ToString(format)}, {"mode", mode}});
    if (mode == "display_failed") {
        Later(0, [format, adUnitId] { DisplayFailed(format, adUnitId, "scripted display failure", true); });
        return;
    }
    const int generation = s_generation;
    // The presenter's actions do not pass through Later, so they need their own check that no
    // reset happened and that the format is still showing.
    auto alive = [generation, format] { return generation == s_generation && F(format).showing; };
    Later(0, [format, mode, countdown, alive, script] {
        FormatState& state = F(format);
        Record("displayed", {{"format", ToString(format)}});
        if (state.callbacks.onDisplayed) {
            state.callbacks.onDisplayed(state.ad.adUnitIdentifier, state.ad);
        }
        // A revenue of -1 marks an ad without a known value, for which no payment is reported.
        if (state.ad.revenue != -1) {
            PayRevenue(format, state.ad);
        }
        // Checked again because the callbacks just run are the game's code and may have reset the
        // SDK.
        if (s_presenter && alive()) {
            FullScreenAdActions actions;
            // The end of the countdown only earns the reward; the show goes on until it is closed.
            actions.countdownEnded = [format, alive] {
                if (alive()) {
                    Reward(format);
                }
            };
            actions.clicked = [format, alive] {
                if (alive()) {
                    Click(format);
                }
            };
            actions.closed = [format, alive] {
                if (alive()) {
                    Hidden(format);
                }
            };
            s_presenter->ShowFullScreen(format, state.ad.networkName, countdown, std::move(actions));
        }
        // No timed end is set up, so the show lasts until the presenter's closed action.
        if (mode == "manual") {
            return;
        }
        Later(script.value("showSeconds", 0.2), [format, mode, alive] {
            if (!alive()) {
                return;
            }
            // Click and reward come before Hidden because both are ignored once showing is false.
            // Any other mode just closes the ad after showSeconds, without click or reward.
            if (mode == "clicked" || mode == "clicked_watched") {
                Click(format);
            }
            if (mode == "watched" || mode == "clicked_watched") {
                Reward(format);
            }
            // Should the presenter call its closed action from in here, Hidden runs then and the
            // call below does nothing.
            if (s_presenter) {
                s_presenter->CloseFullScreen();
            }
            Hidden(format);
        });
    });
}

void AdMediationSdk::SetLocalExtraParameter(MediationAdFormat format, const std::string& /*adUnitId*/,
                                            std::string_view key, std::string_view value) {
    Record("set_local_extra_parameter", {{"format", ToString(format)}, {"key", key}, {"value", value}});
}

void AdMediationSdk::CreateBanner(const std::string& adUnitId) {
    // A malformed id is not reported to the caller; it shows only in the record, and ShowBanner is
    // then ignored.
    s_bannerCreated = IsValidAdUnitId(adUnitId);
    s_bannerUnit = adUnitId;
    Record("create_banner", {{"position", "bottom_center"}, {"unit_valid", s_bannerCreated}});
}

void AdMediationSdk::SetBannerExtraParameter(const std::string& /*adUnitId*/, std::string_view key,
                                             std::string_view value) {
    Record("set_banner_extra_parameter", {{"key", key}, {"value", value}});
}

void AdMediationSdk::SetBannerBackgroundColor(const std::string& /*adUnitId*/, float r, float g, float b,
                                              float a) {
    Record("set_banner_background_color", {{"rgba", {r, g, b, a}}});
}

void AdMediationSdk::ShowBanner(const std::string& adUnitId) {
    if (!s_bannerCreated || adUnitId != s_bannerUnit || s_bannerShown) {
        Record("show_banner", {{"ignored", true}});
        return;
    }
    s_bannerShown = true;
    const nlohmann::json script = Script(MediationAdFormat::Banner);
    // Each showing counts as a new ad: hiding and showing again gives a new default creative id
    // and pays revenue once more.
    MediationAdInfo ad = MakeAd(MediationAdFormat::Banner, adUnitId, script);
    F(MediationAdFormat::Banner).ad = ad;
    Record("show_banner", {{"network", ad.networkName}});
    if (s_presenter) {
        s_presenter->ShowBanner(ad.networkName);
    }
    if (ad.revenue != -1) {
        // The ad is captured by value, so the payment is reported even if the banner is hidden
        // before this runs.
        Later(0, [ad] { PayRevenue(MediationAdFormat::Banner, ad); });
    }
}

void AdMediationSdk::HideBanner(const std::string& adUnitId) {
    // Hiding leaves s_bannerCreated as it is, so the same banner can be shown again without
    // another CreateBanner.
    if (!s_bannerShown || adUnitId != s_bannerUnit) {
        Record("hide_banner", {{"ignored", true}});
        return;
    }
    s_bannerShown = false;
    Record("hide_banner");
    if (s_presenter) {
        s_presenter->HideBanner();
    }
}

bool AdMediationSdk::IsBannerShown() {
    return s_bannerShown;
}

void AdMediationSdk::SetPresenter(IMediationAdPresenter* presenter) {
    s_presenter = presenter;
}

std::string AdMediationSdk::RecordPath() {
    return detail::AnalyticsRecordPath(kService);
}

void AdMediationSdk::ResetForTests() {
    // Raised and not set back to 0: a reused number would let callbacks queued before the reset
    // run in the next test.
    ++s_generation;
    s_formats = {};
    s_initHandler = nullptr;
    s_configuration = {};
    s_keyValid = false;
    s_initialising = false;
    s_initialised = false;
    s_hasConsent = false;
    s_consentSet = false;
    s_ageRestricted = false;
    s_doNotSell = false;
    s_bannerCreated = false;
    s_bannerShown = false;
    s_bannerUnit.clear();
    // The presenter is let go without being told to close anything, so a test that has one on
    // screen clears it itself.
    s_presenter = nullptr;
    s_creatives = 0;
}

} // namespace platform
