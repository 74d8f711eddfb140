/*
 * Brings the application up from one scene object: the engine callbacks set up the engine and the
 * log listener, then Start launches a detached coroutine, Init, which links the services and
 * awaits InitServices for the ordered steps. The coroutines are static and hold a handle plus the
 * destruction token, because the object can vanish while they are suspended. Cancellation makes a
 * step return normally, while a missing service throws, so Init checks the token itself and is the
 * one place where failures are caught and logged.
 */
#include "core/wiring/RootServices.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "ads/AdsManager.h"
#include "content/contracts/IDLCLoader.h"
#include "core/input/UserActionsRegistrator.h"
#include "core/loca/LocalizationManager.h"
#include "core/saves/SavesManager.h"
#include "core/startup/IGameServices.h"
#include "core/startup/IServicesInitOrderManager.h"
#include "core/state/ConfigsManager.h"
#include "core/state/GameInfo.h"
#include "core/state/GlobalGameData.h"
#include "core/util/DeviceInfo.h"
#include "core/util/ServiceLocator.h"
#include "engine/base/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "platform/Vibrator.h"
#include "services/ConsentFlowManager.h"
#include "services/CustomEventsHandlerManager.h"
#include "services/GameEventsAnalyticsManager.h"
#include "services/YandexAppMetrciaManager.h"
#include "ui/UIManager.h"

using quillmoor::services::GameEventsAnalyticsManager;

namespace {
// A start-up step that cannot run because the scene lacks what it needs.
[[noreturn]] void MissingService(const char* what) {
    // Called from Init and InitServices, so the exception ends in Init's catch block, which logs
    // it and returns before the main scene is requested.
    throw std::runtime_error(std::string("[RootServices::Init] the services root has no ") + what);
}
} // namespace

// Must finish before Start, whose first event reads the device and selected language from
// LocalizationManager. The object is kept across scene loads because the start-up itself ends by
// loading another scene.
void RootServices::Awake() {
    GetGameObject()->DontDestroyOnLoad();
    engine::Time::SetTargetFrameRate(kTargetFrameRate);
    engine::Tweens::SetCapacity(kTweenCapacity, kSequenceCapacity);
    engine::Input::SetMultiTouchEnabled(false);
    platform::Vibrator::Init();
    LocalizationManager::Init();
    engine::Log::Info("[RootServices::awake]");
}

void RootServices::OnEnable() {
    // Zero stands for "not registered", so repeated enabling adds no second listener and an
    // exception is not reported twice.
    if (m_logListener == 0) {
        m_logListener = engine::Log::AddListener(&RootServices::LogCallback);
    }
}

void RootServices::OnDisable() {
    if (m_logListener != 0) {
        engine::Log::RemoveListener(m_logListener);
        // Cleared so that the next OnEnable registers again.
        m_logListener = 0;
    }
}

void RootServices::LogCallback(std::string_view condition, std::string_view /*stackTrace*/,
                               engine::LogType type) {
    // Other log types leave here before the message is copied or the tap data is collected, which
    // keeps ordinary log lines cheap.
    if (type != engine::LogType::Exception) {
        return;
    }
    // Both calls are safe from any thread; the event itself is sent at most once per process.
    GameEventsAnalyticsManager::SendEvent__exception(std::string(condition),
                                                     UserActionsRegistrator::GetJsonData());
}

void RootServices::Start() {
    GameEventsAnalyticsManager::SendEvent__game_started(
        LocalizationManager::DeviceLanguageCode(), LocalizationManager::DeviceRegionCode(),
        LocalizationManager::DeviceScriptCode(), LocalizationManager::SelectedLanguageFileName());
    engine::Log::Info("[RootServices::start]");
    // Nothing awaits this task, so its result is not seen by a caller; Init therefore has to deal
    // with its own failures. It gets a handle instead of the raw pointer, since it goes on after
    // Start has returned.
    engine::Task<void> init = Init(engine::Handle<RootServices>(this), DestroyCancellationToken());
    std::move(init).Forget();
}

// Passed to the ordered initializer as its progress callback. With curProgress 0.2 and
// nextProgress 0.6 the bar gets 0.5 + 0.45 * 0.2 = 0.59 as its current value and 0.77 as its next
// one.
void RootServices::ShowServicesProgress(float curProgress, float nextProgress) {
    float cur = kServicesProgressFrom + kServicesProgressSpan * curProgress;
    // A next value of zero or less is handed on unchanged; mapping it would turn 0 into 0.5, a
    // real position on the bar.
    float next =
        nextProgress > 0 ? kServicesProgressFrom + kServicesProgressSpan * nextProgress : nextProgress;
    quillmoor::ui::UIManager::GamePrestartScreenSetProgress(cur, next, kServicesProgressStepSeconds, nullptr);
}

engine::Task<void> RootServices::Init(engine::Handle<RootServices> self, engine::CancellationToken token) {
    engine::Log::Info("[RootServices::start init]");
    try {
        RootServices* root = self.Get();
        if (!root || token.IsCancellationRequested()) {
            co_return;
        }
        // Wiring, before any service starts.
        auto* analytics = root->FindChild<GameEventsAnalyticsManager>();
        auto* backend = root->FindChild<quillmoor::services::YandexAppMetrciaManager>();
        auto* adsManager = root->FindChild<quillmoor::ads::AdsManager>();
        auto* milestones = root->FindChild<quillmoor::services::CustomEventsHandlerManager>();
        auto* configs = root->FindChild<ConfigsManager>();
        if (analytics && backend) {
            analytics->SetupDI({backend});
        }
        if (milestones) {
            milestones->mAdsWatchDispatcher = adsManager;
        }
        // The links above are optional, but the configuration manager is not: it is used right
        // below and InitServices cannot go on without it.
        if (!configs) {
            MissingService("ConfigsManager");
        }
        configs->SetupDI(adsManager);
        // Both are only stored here. If one is absent the error comes when its step is reached, so
        // a missing IGameServices shows up after the consent flow and the configuration have
        // already run.
        root->m_servicesInitOrderManager = root->FindChild<IServicesInitOrderManager>();
        root->m_gameServices = root->FindChild<IGameServices>();

        // Has to precede InitServices, which fetches the configuration manager back through the
        // locator by this interface type.
        ServiceLocator::RegisterService<IConfigsManager>(configs);
        ServiceLocator::RegisterService<quillmoor::content::IDLCLoader>(
            root->FindChild<quillmoor::content::IDLCLoader>());

        auto services = InitServices(self, token);
        co_await services;
    } catch (const engine::OperationCanceledException&) {
        // A cancellation while the token is still live did not come from the root's destruction,
        // so it is logged as a failure; the other case ends silently.
        if (!token.IsCancellationRequested()) {
            engine::Log::Exception("[RootServices::Init] the start-up was cancelled from inside");
        }
        co_return;
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("[RootServices::Init] start-up failed: ") + e.what());
        co_return;
    }
    // InitServices also returns normally when it stops on a cancelled token. Without this check a
    // root that is being destroyed would still load the main scene.
    if (token.IsCancellationRequested()) {
        co_return;
    }
    engine::Log::Info("[RootServices::end init]");
    engine::SceneManager::LoadSceneAsync(kMainScene);
}

engine::Task<void> RootServices::InitServices(engine::Handle<RootServices> self,
                                              engine::CancellationToken token) {
    engine::Log::Info("[RootServices::InitServices] 0");
    {
        // No time limit of its own: while the notice or the consent dialog is on screen the start-up waits
        // for the player, and the platform's own initialisation is bounded inside the flow.
        engine::Task<void> consent = quillmoor::services::ConsentFlowManager::Init(token);
        co_await consent;
    }
    // Every await may outlast the root, so the token is tested after each one before the next step
    // touches anything. The same test follows the later waits.
    if (token.IsCancellationRequested()) {
        co_return;
    }

    engine::Log::Info("[RootServices::InitServices] 1");
    // Placed after the consent step, so the device data is not sent while the player's answer is
    // pending.
    if (GlobalGameData::IsInstallSession()) {
        SendTechData();
    }

    engine::Log::Info("[RootServices::InitServices] 2");
    {
        // The handle is resolved afresh in this step; a raw pointer taken before an await could be
        // stale by now.
        RootServices* root = self.Get();
        IServicesInitOrderManager* ordered = root ? root->m_servicesInitOrderManager.Get() : nullptr;
        if (!ordered) {
            MissingService("IServicesInitOrderManager");
        }
        // Shared with the callback, which may outlive this coroutine: on cancellation the loop
        // returns while the initializer can still hold the lambda. If the callback fires during
        // the call, the loop waits no frame at all.
        auto done = std::make_shared<bool>(false);
        ordered->InitServices(&RootServices::ShowServicesProgress, [done] { *done = true; });
        while (!*done) {
            auto frame = engine::NextFrame();
            co_await frame;
            if (token.IsCancellationRequested()) {
                co_return;
            }
        }
    }

    engine::Log::Info("[RootServices::InitServices] 3");
    {
        IConfigsManager* configs = ServiceLocator::GetService<IConfigsManager>();
        if (!configs) {
            MissingService("registered IConfigsManager");
        }
        // The order matters: the configurations are initialised first, then the manager is given
        // to GlobalGameData, and Initialize runs last with both in place.
        configs->InitConfigs();
        GlobalGameData::SetConfigManager(configs);
        GlobalGameData::Initialize();
    }

    engine::Log::Info("[RootServices::InitServices] 4");
    {
        // Its success or failure does not change the start-up.
        engine::Task<void> saves = SavesManager::Init(token);
        std::move(saves).Forget();
    }

    engine::Log::Info("[RootServices::InitServices] 5");
    {
        RootServices* root = self.Get();
        IGameServices* gameServices = root ? root->m_gameServices.Get() : nullptr;
        if (!gameServices) {
            // A cancelled token accounts for a root that is gone, so this ends quietly; with a
            // live token the service is really missing and the start-up fails.
            if (token.IsCancellationRequested()) {
                co_return;
            }
            MissingService("IGameServices");
        }
        engine::Task<void> started = gameServices->Init(token);
        co_await started;
        if (token.IsCancellationRequested()) {
            co_return;
        }
    }
    engine::Log::Info("[RootServices::InitServices] 6");
}

void RootServices::SendTechData() {
    DeviceInfo info = DeviceInfo::Read();
    // The screen size travels as one text, for example "1080x2400" for a width of 1080 and a
    // height of 2400.
    GameEventsAnalyticsManager::SendEvent__tech_data(
        info.ramMb, info.gpuName, info.cpuName, info.cpuCores, info.cpuFreqMhz,
        engine::Format("{0}x{1}", info.screenWidth, info.screenHeight), engine::ToText(info.screenDpi));
}
