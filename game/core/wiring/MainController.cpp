#include "core/wiring/MainController.h"

#include <memory>

#include "ads/AdsManager.h"
#include "ads/OffersTestDriver.h"
#include "content/LevelStatusManager.h"
#include "content/contracts/IDLCLoader.h"
#include "core/saves/Saves.h"
#include "core/state/GlobalGameData.h"
#include "core/util/FPSCounterLight.h"
#include "core/util/ServiceLocator.h"
#include "core/wiring/TestGateDriver.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "features/achievements/AchievesManager.h"
#include "features/dc/DailyChallengesDataManager.h"
#include "features/dc/DailyChallengesGameController.h"
#include "features/dq/DailyQuestsManager.h"
#include "features/dq/DailyTestDriver.h"
#include "services/GameEventsAnalyticsManager.h"
#include "ui/PreloaderScreen.h"
#include "ui/UIManager.h"

using quillmoor::ui::UIManager;

MainController::MainController()
    : m_lastUnfocusTime(engine::Clock::UtcNow().AddMinutes(-kInitialUnfocusAgeMinutes)) {}

void MainController::Start() {
    IncrementSession();
    StartCoroutine(InitializeCoroutine());
}

void MainController::IncrementSession() {
    engine::DateTime now = engine::Clock::UtcNow();
    if ((now - m_lastUnfocusTime).TotalMinutes() < kNewSessionMinutes) {
        return;
    }
    int count = Saves::GetInt(kSessionsCounterKey, 0);
    Saves::SetInt(kSessionsCounterKey, count + 1);
    Saves::Save();
    engine::Log::Info("new Session!!! SessionCounts:" + engine::ToText(count));
    m_lastUnfocusTime = now;
    m_mWinCntForRateGameShow = 0;
}

void MainController::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        return;
    }
    m_lastUnfocusTime = engine::Clock::UtcNow();
    if (!quillmoor::ads::AdsManager::NowShow) {
        quillmoor::services::GameEventsAnalyticsManager::SendEvent__session(
            static_cast<float>(FPSCounterLight::SessionFPS()), m_mWinCntForRateGameShow);
    }
}

engine::Routine MainController::InitializeCoroutine() {
    using namespace quillmoor::modules;
    engine::Log::Info("[MainController::InitializeCoroutine]");
    gameLoopsCnt = 0;
    isInstallSession = GlobalGameData::IsInstallSession();

    UIManager::ShowFaderNow();
    // The second initialisation of the process: it re-rolls the cohort when the configuration manager's
    // one-shot request is still pending (always so on the first launch after installation).
    GlobalGameData::Initialize();
    quillmoor::ads::AdsManager::CheckInterstitialIntervalAtStartSession();
    achieves::AchievesManager::Reset();
    dc::DailyChallengesDataManager::Reset();
    quillmoor::content::LevelStatusManager::Reset();
    achieves::AchievesManager::TriggerCheckRetention();
    if (!m_dlcLoader) {
        m_dlcLoader = ServiceLocator::GetService<quillmoor::content::IDLCLoader>();
    }
    dc::DailyChallengesDataManager::Init();
    dc::DailyChallengesDataManager::CheckColdStart();
    // The daily flows play through the gameplay controller's daily entry points; until the controller offers
    // them they play on their stand-in.
    dq::DailyQuestsManager::Init(nullptr);
    dc::DailyChallengesGameController::Init(nullptr);
    if (isInstallSession) {
        quillmoor::services::GameEventsAnalyticsManager::SendEvent_user_props_debug();
    }

    auto barDone = std::make_shared<bool>(false);
    UIManager::GamePrestartScreenSetProgress(kPrestartFinalFrom, kPrestartFinalTo, kPrestartFinalSeconds,
                                             [barDone] { *barDone = true; });
    auto barReady = [barDone] { return *barDone; };
    engine::RoutineWait barWait = engine::Wait::Until(barReady);
    co_await std::move(barWait);

    GlobalGameData::RestoreGameMode = false;
    needGoNextLevel = false;

    // The head of the first pass, as far as it exists: game mode off, the splash hidden, the preloader
    // hidden.
    UIManager::ActivateGameMode(false);
    auto splashHidden = std::make_shared<bool>(false);
    UIManager::HideGamePrestartScreen([splashHidden] { *splashHidden = true; });
    auto splashGone = [splashHidden] { return *splashHidden; };
    engine::RoutineWait splashWait = engine::Wait::Until(splashGone);
    co_await std::move(splashWait);
    if (quillmoor::ui::PreloaderScreen* preloader = UIManager::GetPreloaderScreen()) {
        preloader->Hide(nullptr);
    }
    m_startUpClosed = true;
    engine::Log::Info("[MainController::InitializeCoroutine] start-up closed; waiting for the level library");
    TestGateDriver::RunIfRequested(m_dlcLoader);
    DailyTestDriver::RunIfRequested();
    OffersTestDriver::RunIfRequested();
    // The library's own step lifts the fader once it has built; until the library exists the menu behind it
    // is empty, and the fader lifts as it then will: a second after, over one second.
    co_await engine::Wait::Seconds(1);
    UIManager::HideFader(nullptr);
}
