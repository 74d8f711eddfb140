/*
 * Starts the attribution SDK and carries ad revenue to it and conversion callbacks back from it.
 * Awake settles which instance is in charge; InitService then runs StartRoutine, which starts the
 * SDK and announces it through s_isInited and OnInitEvent. LogAdRevenue is static and goes to the
 * SDK directly, asking for neither the instance nor the flag. The listener callbacks only write to
 * the log.
 */
#include "services/AppsflyerController.h"

#include "core/state/GlobalGameData.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "services/GameEventsAnalyticsManager.h"
#include "services/ServiceStart.h"
#include "services/ServicesSettings.h"

namespace quillmoor::services {

namespace {
// Claimed by the first Awake and released in OnDestroy by the same object, so a later controller
// can take over once the first has gone.
engine::Handle<AppsflyerController> s_instance;
constexpr platform::AttributionMediationNetwork kMediation =
    platform::AttributionMediationNetwork::ApplovinMax;
} // namespace

AppsflyerController* AppsflyerController::Instance() {
    return s_instance.Get();
}

void AppsflyerController::Awake() {
    if (AppsflyerController* current = Instance(); current && current != this) {
        engine::Object::Destroy(GetGameObject());
        return;
    }
    s_instance = this;
    GetGameObject()->DontDestroyOnLoad();
    // Read after the duplicate check, so only the controller in charge holds the value that
    // StartRoutine uses.
    mIsInstallSession = GlobalGameData::IsInstallSession();
}

void AppsflyerController::OnDestroy() {
    // A duplicate destroyed from Awake also comes through here; without this test it would unhook
    // the listener of the controller still in charge.
    if (s_instance.Get() == this) {
        s_instance.Reset();
        platform::AttributionSdk::SetListener(nullptr); // the listener goes with the controller
    }
}

engine::Task<void> AppsflyerController::InitService(engine::CancellationToken token) {
    return RunStartRoutine(
        this, [this](std::function<void()> complete) { return StartRoutine(std::move(complete)); },
        std::move(token));
}

engine::Routine AppsflyerController::StartRoutine(std::function<void()> complete) {
    const ServicesSettings& settings = ServicesSettings::Get();
    platform::AttributionSdk::SetIsDebug(false);
    // InitSDK comes before StartSDK because it supplies the key, the application id and this
    // object as listener.
    platform::AttributionSdk::InitSDK(settings.attributionDevKey, settings.applicationId, this);
    platform::AttributionSdk::StartSDK();
    platform::AttributionSdk::StartAdRevenue();
    engine::Log::Info("[AppsflyerController] startSDK");
    if (mIsInstallSession) {
        GameEventsAnalyticsManager::SendEvent__bi_install(platform::AttributionSdk::GetDeviceId());
    }
    // The flag is set before the event is raised. CustomEventSender_Appsflyer::Init subscribes
    // only while the flag is false, so a sender initialised during or after the raise sees a
    // started SDK and does not wait for an event that has passed.
    s_isInited = true;
    OnInitEvent.Raise(true);
    if (complete) {
        complete();
    }
    // Nothing is awaited, but this statement makes the function a coroutine, which is how it
    // yields its Routine.
    co_return;
}

void AppsflyerController::LogAdRevenue(const std::string& mediationNetworkName, double revenue,
                                       const std::string& currency, const std::string& adUnitIdentifier,
                                       const std::string& location) {
    const platform::SdkParams extra{
        {"af_quantity", std::string("1")}, {"adUnitIdentifier", adUnitIdentifier}, {"location", location}};
    platform::AttributionSdk::LogAdRevenue(mediationNetworkName, kMediation, revenue, currency, extra);
    engine::Log::Info(engine::Format("[AppsflyerController::LogAdRevenue] mediationNetworkName:{0}; "
                                     "mediationNetworkType:{1}; revenue:{2}; currency:{3};",
                                     mediationNetworkName, platform::ToString(kMediation), revenue,
                                     currency));
}

void AppsflyerController::onConversionDataSuccess(const std::string& data) {
    engine::Log::Info("[AppsflyerController::onConversionDataSuccess] data:" + data);
}

void AppsflyerController::onConversionDataFail(const std::string& error) {
    engine::Log::Info("[AppsflyerController::onConversionDataFail] error:" + error);
}

void AppsflyerController::onAppOpenAttribution(const std::string& data) {
    engine::Log::Info("[AppsflyerController::onAppOpenAttribution] data:" + data);
}

void AppsflyerController::onAppOpenAttributionFailure(const std::string& error) {
    engine::Log::Info("[AppsflyerController::onAppOpenAttributionFailure] error:" + error);
}

void AppsflyerController::ResetForTests() {
    // These statics outlive any controller object, so a test has to clear them explicitly.
    s_isInited = false;
    OnInitEvent.Clear();
}

} // namespace quillmoor::services
