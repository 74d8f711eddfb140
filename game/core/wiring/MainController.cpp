#include "core/wiring/MainController.h"

#include <memory>

#include "ads/AdsManager.h"
#include "ads/AdsTestDriver.h"
#include "ads/OffersTestDriver.h"
#include "ads/UnlockedRegularLevelsManager.h"
#include "content/LevelStatusManager.h"
#include "content/contracts/IDLCLoader.h"
#include "content/contracts/TextureLoadRequest.h"
#include "core/saves/Saves.h"
#include "core/state/GlobalGameData.h"
#include "core/util/FPSCounterLight.h"
#include "core/util/ServiceLocator.h"
#include "core/wiring/TestGateDriver.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "features/achievements/AchievesManager.h"
#include "features/achievements/AchievesTestDriver.h"
#include "features/dc/DailyChallengesDataManager.h"
#include "features/dc/DailyChallengesGameController.h"
#include "features/dq/DailyQuestsManager.h"
#include "features/dq/DailyTestDriver.h"
#include "gameplay/GamePlayController.h"
#include "gameplay/GamePlaySaveManager.h"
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
    if (!m_gamePlayController) {
        m_gamePlayController = quillmoor::gameplay::GamePlayController::Instance();
    }
    // The daily flows play through the gameplay controller's daily entry points; the daily test driver
    // scripts its stand-in instead.
    quillmoor::gameplay::IDailyGamePlayController* dailyPlay =
        DailyTestDriver::Requested() ? nullptr : m_gamePlayController;
    dq::DailyQuestsManager::Init(dailyPlay);
    dc::DailyChallengesGameController::Init(dailyPlay);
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
    // A test driver's run plays what it asks for, never the first start's level 1.
    const bool testDriver = TestGateDriver::Requested() || DailyTestDriver::Requested() ||
                            AdsTestDriver::Requested() || AchievesTestDriver::Requested() ||
                            OffersTestDriver::Requested();
    TestGateDriver::RunIfRequested(m_dlcLoader);
    DailyTestDriver::RunIfRequested();
    AdsTestDriver::RunIfRequested();
    AchievesTestDriver::RunIfRequested();
    OffersTestDriver::RunIfRequested();
    if ((GlobalGameData::IsQuitAtFirstTutorialLevelLocked() || isInstallSession) && gameLoopsCnt == 0 &&
        GlobalGameData::AchievedLevel() == 1 && m_gamePlayController && !testDriver) {
        co_await FirstStartCoroutine();
    }
    // The library's own step lifts the fader once it has built; until the library exists the menu behind it
    // is empty, and the fader lifts as it then will: a second after, over one second.
    co_await engine::Wait::Seconds(1);
    UIManager::HideFader(nullptr);
}

engine::Routine MainController::FirstStartCoroutine() {
    using quillmoor::gameplay::FinishResults;
    constexpr LevelTypes kType = LevelTypes::Regular;
    GlobalGameData::SetSelectedLevel(1);
    LevelDiffPtr levelDiff = GlobalGameData::LevelDifficulty();
    if (!levelDiff) {
        engine::Log::Error("[MainController::FirstStartCoroutine] no record of level 1; the menu follows");
        co_return;
    }
    const std::string scene = levelDiff->GetSceneName();
    const size_t underscore = scene.rfind('_');
    auto preview = std::make_shared<std::shared_ptr<engine::Sprite>>();
    auto previewLoaded = std::make_shared<bool>(false);
    auto request = std::make_shared<quillmoor::content::TextureLoadRequest>();
    request->IsActive = true;
    request->Level = 1;
    request->Path = "images/previews/" +
                    (underscore == std::string::npos ? scene : scene.substr(underscore + 1)) + "_hidden";
    request->CompleteCallback = [preview, previewLoaded](std::shared_ptr<engine::Sprite> sprite) {
        *preview = std::move(sprite);
        *previewLoaded = true;
    };
    if (m_dlcLoader) {
        m_dlcLoader->TryLoadPreviewHiddenImage(1, kType, request);
    } else {
        *previewLoaded = true;
    }
    // Bounded: a preview that never comes must not keep a new player from the first level.
    const double deadline = engine::Time::UnscaledTime() + kFirstStartPreviewWaitSeconds;
    while (!*previewLoaded && engine::Time::UnscaledTime() < deadline) {
        co_await engine::Wait::NextFrame();
    }
    if (!*previewLoaded) {
        engine::Log::Warning(
            "[MainController::FirstStartCoroutine] level 1's preview did not come; starting without it");
        request->IsActive = false;
    }
    engine::Log::Info("[MainController::InitializeCoroutine] Play");
    const bool needRestore =
        quillmoor::gameplay::GamePlaySaveManager::ExistsSaveData(kType, levelDiff->lvl, scene);
    GlobalGameData::SelectedSceneName = scene;
    auto faded = std::make_shared<bool>(false);
    UIManager::ShowFaderNow(1, [faded] { *faded = true; });
    while (!*faded) {
        co_await engine::Wait::NextFrame();
    }
    auto loaded = std::make_shared<int>(-1);
    m_gamePlayController->InitForGame(needRestore, kType, kType, levelDiff, *preview,
                                      [loaded](bool ok) { *loaded = ok ? 1 : 0; });
    while (*loaded < 0) {
        co_await engine::Wait::NextFrame();
    }
    if (*loaded == 0) {
        engine::Log::Error(
            "[MainController::FirstStartCoroutine] level 1 could not be loaded; the menu follows");
        co_return;
    }
    UIManager::ActivateGameMode(true);
    auto faderHidden = std::make_shared<bool>(false);
    UIManager::HideFader([faderHidden] { *faderHidden = true; });
    while (!*faderHidden) {
        co_await engine::Wait::NextFrame();
    }
    GlobalGameData::SetIsInGamePlayNow(true);
    m_levelDone = false;
    engine::Handle<MainController> self(this);
    m_gamePlayController->StartGame([self](FinishResults result) {
        if (MainController* main = self.Get()) {
            main->m_levelDone = true;
            engine::Log::Info(std::string("[MainController::InitializeCoroutine] level ended: ") +
                              (result == FinishResults::Success ? "Success" : "Exit"));
        }
    });
    // The count already holds this level (StartGame counted it), as the level's finish event sends it.
    const bool replay = quillmoor::content::LevelStatusManager::GetStatusForLevel(kType, levelDiff->lvl) ==
                        quillmoor::content::LevelStatusManager::Status::Completed;
    const bool rewarded = quillmoor::ads::UnlockedRegularLevelsManager::GetUnlockType(levelDiff->lvl) ==
                          quillmoor::ads::UnlockRegularLevelTypes::ads;
    quillmoor::services::GameEventsAnalyticsManager::SendEvent__level_start(
        levelDiff->lvl, GlobalGameData::PlayedLevelsCount(), scene, replay, kType, kType,
        rewarded ? UnlockLevelTypes::rewarded : UnlockLevelTypes::none);
    Saves::SetInt("savedata_gameplay_showed", 1);
    Saves::Save();
    while (!m_levelDone) {
        co_await engine::Wait::NextFrame();
    }
    GlobalGameData::SetIsInGamePlayNow(false);
    ++gameLoopsCnt;
}
