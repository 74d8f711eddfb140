/*
 * Runs the consent platform's start-up as a chain of coroutines and keeps the outcome in static
 * state. Initialize loads the settings, InitializeUserCentrics turns the platform's callbacks into
 * a result polled once a frame, and StartUserCentrics then chooses between skipping, showing the
 * first layer and recording the consents already held. Answers from the first layer and from the
 * ready status meet in ApplyConsent, whose list IsServiceConsented searches. A generation number
 * ties each callback to the run that registered it.
 */
#include "services/UserCentricsCMPManager.h"

#include <memory>

#include "core/loca/LocalizationManager.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/Resources.h"
#include "engine/ui/Canvas.h"
#include "services/CmpFirstLayerScreen.h"
#include "services/GDPRManager.h"

#include <nlohmann/json.hpp>

namespace quillmoor::services {

namespace {

// Draws the platform's first layer with the game's own UI, on the consent canvas.
class FirstLayerPresenter final : public platform::ICmpFirstLayerPresenter {
public:
    void ShowFirstLayer(const std::vector<platform::CmpServiceConsent>& /*services*/,
                        std::function<void(platform::CmpUserInteraction)> onChoice) override {
        engine::Canvas* canvas = GDPRManager::GDPRCanvas();
        GDPRManager::SetGDPRCanvasToFirstCamera();
        CmpFirstLayerScreen* screen =
            canvas ? CmpFirstLayerFactory().CreateInstance(&canvas->GetTransform()) : nullptr;
        if (!screen) {
            engine::Log::Error("[UserCentricsCMPManager] the first layer could not be made");
            // The choice callback is called on failure too, so the caller gets an answer although
            // no screen exists to produce one.
            onChoice(platform::CmpUserInteraction::NoInteraction);
            return;
        }
        screen->Show(std::move(onChoice));
    }
};

// The platform is handed a plain pointer to this object, so it has static storage and outlives
// each task that registers it.
FirstLayerPresenter s_presenter;

// May return null; the callers check for that and then act as if no flag were stored.
engine::PreferenceStore* Store() {
    return engine::PreferenceStore::Current();
}

} // namespace

// [Settings]

bool CMPSettings::IsCMPCountry(const std::string& countryCode) const {
    // Both sides are normalised, so " de" matches a listed "DE". An empty code matches only a
    // blank entry in the list.
    const std::string wanted = engine::ToLower(engine::Trim(countryCode));
    for (const std::string& code : m_supportedCountryCodes) {
        if (engine::ToLower(engine::Trim(code)) == wanted) {
            return true;
        }
    }
    return false;
}

std::optional<CMPSettings> CMPSettings::Load() {
    std::optional<nlohmann::ordered_json> doc = engine::Resources::LoadJson(kResourcePath);
    if (!doc || !doc->is_object()) {
        engine::Log::Error("[UserCentricsCMPManager] the settings asset " + std::string(kResourcePath) +
                           " is missing or not an object");
        return std::nullopt;
    }
    CMPSettings settings;
    settings.m_usercentricsID = doc->value("m_usercentricsID", std::string());
    // If the list is absent or not an array it stays empty, and no country counts as listed;
    // start-up then takes the skip path unless the stored flag exists. Entries that are not text
    // are passed over.
    if (auto it = doc->find("m_supportedCountryCodes"); it != doc->end() && it->is_array()) {
        for (const auto& code : *it) {
            if (code.is_string()) {
                settings.m_supportedCountryCodes.push_back(code.get<std::string>());
            }
        }
    }
    return settings;
}

// [Start-up step]

engine::Task<void> UserCentricsCMPManager::Initialize(engine::CancellationToken ct) {
    s_settings = CMPSettings::Load();
    if (!s_settings) {
        co_return; // nothing to initialise the platform with: no decision, nothing forced
    }
    engine::Task<bool> init = InitializeUserCentrics(ct);
    // True means that the platform answered, not that it succeeded: its error callback also ends
    // the wait with true, and StartUserCentrics sorts the two cases out. False means cancelled or
    // timed out, and the second half is not run.
    const bool ok = co_await init;
    if (ok && !ct.IsCancellationRequested()) {
        engine::Task<void> start = StartUserCentrics(ct);
        co_await start;
    }
}

engine::Task<bool> UserCentricsCMPManager::InitializeUserCentrics(engine::CancellationToken ct) {
    platform::CmpOptions options;
    // Dereferenced without a check: Initialize must have loaded the settings before it starts this
    // coroutine.
    options.settingsId = s_settings->UserCentricsID();
    options.debugMode = false;
    options.consentMediation = true;
    options.disableSystemBackButton = true;
    options.hostObjectName = kHostObjectName;
    options.deviceCountry = LocalizationManager::DeviceRegionCode();
    platform::ConsentPlatform::Configure(options);

    {
        auto frame = engine::NextFrame();
        co_await frame;
    }
    if (ct.IsCancellationRequested()) {
        co_return false;
    }

    // Shared with both callbacks, because a late answer can arrive after this coroutine has
    // returned and its locals are gone.
    auto done = std::make_shared<bool>(false);
    const int generation = s_generation;
    platform::ConsentPlatform::Initialize(
        [done, generation](platform::CmpReadyStatus status) {
            // A late answer is dropped after a reset or a timeout. For example, a callback that
            // captured generation 0 finds 1 after one reset and returns. Without the timeout test,
            // a ready status could appear after the flow had already gone on without one.
            if (generation != s_generation || s_wasTimout) {
                return;
            }
            engine::Log::Info(engine::Format("[UserCentricsCMPManager] Usercentrics status received! "
                                             "shouldCollectConsent: {0}; bannerRequiredAtLocation: {1}; "
                                             "consents_cnt: {2}; countryCode: {3}; regionCode: {4}",
                                             status.shouldCollectConsent, status.bannerRequiredAtLocation,
                                             static_cast<int>(status.consents.size()), status.countryCode,
                                             status.regionCode));
            // Moved only after the log line above has read the fields.
            s_readyStatus = std::move(status);
            *done = true;
        },
        [done, generation](std::string message) {
            if (generation != s_generation || s_wasTimout) {
                return;
            }
            engine::Log::Info("[UserCentricsCMPManager] Usercentrics initialization error: " + message);
            s_isInitializationError = true;
            *done = true;
        });
    // Measured on the frame clock's real time, which follows the steps in fixed-step runs, so the limit
    // holds the same in tests as on a device.
    const double started = engine::Time::RealtimeSinceStartup();
    for (;;) {
        // Tested before the first wait, so an answer given during the Initialize call itself costs
        // no extra frame.
        if (*done) {
            co_return true;
        }
        auto frame = engine::NextFrame();
        co_await frame;
        if (ct.IsCancellationRequested()) {
            co_return false;
        }
        // An answer that arrives in the frame in which the limit is reached still counts: at 8.0
        // seconds with the flag set, this test fails and the next pass returns true.
        if (engine::Time::RealtimeSinceStartup() - started >= kInitTimeoutSeconds && !*done) {
            engine::Log::Info("[UserCentricsCMPManager] Usercentrics initialization time out!!!");
            s_wasTimout = true;
            co_return false;
        }
    }
}

engine::Task<void> UserCentricsCMPManager::StartUserCentrics(engine::CancellationToken ct) {
    // Tested before the ready status, since an error leaves that status empty too and would
    // otherwise be logged as a status that was not gained.
    if (s_isInitializationError) {
        engine::Log::Info("[UserCentricsCMPManager] CMP step skipped. Usercentrics intialization error!");
        co_return;
    }
    if (!s_readyStatus) {
        engine::Log::Info("[UserCentricsCMPManager] CMP ready status not gained!");
        co_return;
    }
    engine::PreferenceStore* store = Store();
    // Only the key's presence matters, not its number. A user who saw the layer in a listed
    // country and now starts in an unlisted one passes the check below and goes on to the
    // shouldCollectConsent decision.
    const bool flagStored = store && store->HasKey(SAVEDATA_USERCENTRIC_CMP_SHOWED);
    if (!flagStored && !s_settings->IsCMPCountry(s_readyStatus->countryCode)) {
        // The one place that sets this flag; a timeout, an error or a cancellation leaves it
        // false, so those outcomes are not treated as being outside the listed countries.
        s_forceSetFirebaseConsents = true;
        engine::Log::Info("[UserCentricsCMPManager] Skip CMP step! User region is not in CMP regions: " +
                          s_readyStatus->countryCode);
        co_return;
    }
    if (s_readyStatus->shouldCollectConsent) {
        if (store) {
            // Stored and saved before the layer appears, so the flag remains even if the
            // application is closed while the user is still choosing.
            store->SetInt(SAVEDATA_USERCENTRIC_CMP_SHOWED, 1);
            store->Save();
        }
        engine::Task<void> show = ShowFirstLayerAndWait(ct);
        co_await show;
        co_return;
    }
    // No question is needed, so the consents that came with the ready status are recorded as they
    // are.
    ApplyConsent(s_readyStatus->consents);
}

engine::Task<void> UserCentricsCMPManager::ShowCMPFromSettings(engine::CancellationToken ct) {
    engine::Log::Info("[UserCentricsCMPManager] Show CMP from settings");
    engine::Task<void> show = ShowFirstLayerAndWait(ct);
    co_await show;
}

engine::Task<void> UserCentricsCMPManager::ShowFirstLayerAndWait(engine::CancellationToken ct) {
    platform::ConsentPlatform::SetFirstLayerPresenter(&s_presenter);
    // Held jointly with the callback: after a cancellation, a late answer is written to this
    // object, which nobody reads any more, and is not recorded.
    auto response = std::make_shared<std::optional<platform::CmpUserResponse>>();
    const int generation = s_generation;
    platform::ConsentPlatform::ShowFirstLayer([response, generation](platform::CmpUserResponse r) {
        if (generation == s_generation) {
            *response = std::move(r);
        }
    });
    engine::Log::Info("[UserCentricsCMPManager] Waiting for CMP consent.");
    // There is no time limit here, as the user may take as long as they like; the wait ends with
    // an answer or a cancellation. If both come in the same frame, the cancellation wins and
    // nothing is recorded.
    while (!response->has_value()) {
        auto frame = engine::NextFrame();
        co_await frame;
        if (ct.IsCancellationRequested()) {
            co_return;
        }
    }
    engine::Log::Info("[UserCentricsCMPManager] Waiting for CMP consent is done.");
    ApplyConsent((*response)->consents);
}

void UserCentricsCMPManager::ApplyConsent(const std::vector<platform::CmpServiceConsent>& consents) {
    engine::Log::Info(engine::Format("[UserCentricsCMPManager] CMP consents received {0}",
                                     static_cast<int>(consents.size())));
    // Appended rather than merged, so a service can occur several times, once for each answer
    // received.
    s_cmpConsents.insert(s_cmpConsents.end(), consents.begin(), consents.end());
}

bool UserCentricsCMPManager::CanShowPrivacyOptionsForm() {
    // After a timeout or an initialization error in the first start there is no ready status, so
    // the form is not offered.
    if (!s_readyStatus || s_readyStatus->consents.empty() || !s_settings) {
        return false;
    }
    engine::PreferenceStore* store = Store();
    return s_settings->IsCMPCountry(s_readyStatus->countryCode) ||
           (store && store->HasKey(SAVEDATA_USERCENTRIC_CMP_SHOWED));
}

bool UserCentricsCMPManager::IsServiceConsented(const std::string& templateId) {
    // Searched from the end so that the newest answer wins: with true and then false recorded for
    // one service, the result is false.
    for (auto it = s_cmpConsents.rbegin(); it != s_cmpConsents.rend(); ++it) {
        if (it->templateId == templateId) {
            return it->status;
        }
    }
    return false;
}

void UserCentricsCMPManager::ResetForTests() {
    // Counted up rather than set to zero, so that callbacks from earlier runs no longer match.
    ++s_generation;
    s_settings.reset();
    s_readyStatus.reset();
    s_isInitializationError = false;
    s_wasTimout = false;
    s_forceSetFirebaseConsents = false;
    s_cmpConsents.clear();
    platform::ConsentPlatform::SetFirstLayerPresenter(nullptr);
}

} // namespace quillmoor::services
