/*
 * Runs the game as one coroutine: start-up once, then a loop whose passes choose a level, load it,
 * play or view it and deal with the result. Screens, ads and the level player answer through
 * callbacks that set shared flags, and the coroutine waits on those flags frame by frame. Each
 * pass has its own Selection, filled by the first start, by the next-level choice or by the
 * library's callback. needGoNextLevel and gameLoopsCnt carry the outcome of one pass to the next.
 * The order of steps within a pass matters: the picture is covered before content is swapped, and
 * results are stored before the flags that announce them.
 */
#include "core/wiring/MainController.h"

#include <memory>
#include <string>

#include "ads/AdsManager.h"
#include "ads/AdsTestDriver.h"
#include "ads/RemoveAdsPopupController.h"
#include "ads/UnlockedRareLevelsManager.h"
#include "ads/UnlockedRegularLevelsManager.h"
#include "content/LevelStatusManager.h"
#include "content/contracts/IDLCLoader.h"
#include "core/saves/Saves.h"
#include "core/state/GlobalGameData.h"
#include "core/util/FPSCounterLight.h"
#include "core/util/ServiceLocator.h"
#include "core/wiring/MainLoopGamePlay.h"
#include "core/wiring/TestGateDriver.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/UnusedAssets.h"
#include "features/achievements/AchievesManager.h"
#include "features/achievements/AchievesTestDriver.h"
#include "features/contracts/IDQPanelChangeValuesAnimateStarter.h"
#include "features/crosspromo/CrossPromoPopupController.h"
#include "features/crosspromo/CrossPromoTestDriver.h"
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
using ChooseLevelScreenLevelPreviewStatuses = quillmoor::ui::ChooseLevelScreenLevelPreviewStatuses;
using quillmoor::gameplay::FinishResults;
using PreviewStatus = ChooseLevelScreenLevelPreviewStatuses;

namespace {

// A flag that a completion callback sets and the loop waits on, frame by frame.
using Flag = std::shared_ptr<bool>;
// The flag is shared rather than a local variable because a callback can outlive the block that
// waits on it; a late call then still writes to live memory.
Flag NewFlag() {
    return std::make_shared<bool>(false);
}
// The callback holds its own reference to the flag. Calling it a second time changes nothing.
std::function<void()> Setter(const Flag& flag) {
    return [flag] { *flag = true; };
}
// The predicate copies the pointer, so a temporary may be passed, as in UntilSet(cover()). There
// is no time limit: whoever is given the flag's Setter has to call it on every path, or the loop
// stays at this wait.
engine::RoutineWait UntilSet(const Flag& flag) {
    return engine::Wait::Until([flag] { return *flag; });
}

// Releases the engine's resources nothing uses any more; the flag is set when that has finished.
Flag UnloadResources() {
    Flag done = NewFlag();
    // The flag is set without looking at the exception, so an unload that ends in an error does
    // not hold the loop up.
    engine::UnloadUnusedAssets().Forget([done](std::exception_ptr) { *done = true; });
    return done;
}

// For the log only; any value other than View reads as "Play".
const char* ActionName(ChooseLevelScreenLevelPreviewClickAction action) {
    return action == ChooseLevelScreenLevelPreviewClickAction::View ? "View" : "Play";
}

} // namespace

// The last unfocus time starts kInitialUnfocusAgeMinutes in the past. With the present time
// instead, the check in IncrementSession would measure an age near zero at launch and return
// without counting a session.
MainController::MainController()
    : m_lastUnfocusTime(engine::Clock::UtcNow().AddMinutes(-kInitialUnfocusAgeMinutes)) {}

MainController::~MainController() = default;

// The session is counted first, so the win counter that it resets is settled before the first pass
// of the loop can add to it.
void MainController::Start() {
    IncrementSession();
    StartCoroutine(InitializeCoroutine());
}

// A session is new when at least kNewSessionMinutes have passed since the last unfocus; a gap of
// exactly that length already counts. A shorter one leaves the counter, the time and the wins as
// they are.
void MainController::IncrementSession() {
    engine::DateTime now = engine::Clock::UtcNow();
    if ((now - m_lastUnfocusTime).TotalMinutes() < kNewSessionMinutes) {
        return;
    }
    // A missing key reads as 0, so the very first session stores 1.
    int count = Saves::GetInt(kSessionsCounterKey, 0);
    Saves::SetInt(kSessionsCounterKey, count + 1);
    Saves::Save();
    engine::Log::Info("new Session!!! SessionCounts:" + engine::ToText(count));
    // Moving the time to now makes another call within kNewSessionMinutes return early, so one
    // session is not counted twice.
    m_lastUnfocusTime = now;
    m_mWinCntForRateGameShow = 0;
}

// Only the loss of focus matters here. The time is stamped in every such case, but the session
// event is held back while an advertisement is showing, since that can take the focus without the
// player leaving.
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

// Locals such as sel live in the coroutine's frame and survive each co_await, while state that a
// callback must reach is held in members or in shared objects. A `continue` in the loop abandons
// the pass before its results and leaves gameLoopsCnt as it was.
engine::Routine MainController::InitializeCoroutine() {
    using namespace quillmoor::modules;
    using quillmoor::ads::AdsManager;
    using quillmoor::ads::PlacementId;
    using quillmoor::content::LevelStatusManager;
    using quillmoor::services::GameEventsAnalyticsManager;
    engine::Log::Info("[MainController::InitializeCoroutine]");
    // Stage [D] is open only while this is 0, that is, until one pass has reached its results.
    gameLoopsCnt = 0;
    isInstallSession = GlobalGameData::IsInstallSession();

    UIManager::ShowFaderNow();
    // The second initialisation of the process: it re-rolls the cohort when the configuration manager's
    // one-shot request is still pending (always so on the first launch after installation).
    GlobalGameData::Initialize();
    AdsManager::CheckInterstitialIntervalAtStartSession();
    // The static managers are reset here, ahead of the trigger, Init and CheckColdStart calls
    // below, so that those work on the reset state.
    achieves::AchievesManager::Reset();
    dc::DailyChallengesDataManager::Reset();
    LevelStatusManager::Reset();
    achieves::AchievesManager::TriggerCheckRetention();
    // A loader that is already set is kept. It can still be null after the lookup, and the stages
    // that use it test for that and go on as if the content were present.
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
        GameEventsAnalyticsManager::SendEvent_user_props_debug();
    }

    {
        // The last stretch of the start screen's bar. No test driver and no pass of the loop
        // starts before its callback has come.
        Flag barDone = NewFlag();
        UIManager::GamePrestartScreenSetProgress(kPrestartFinalFrom, kPrestartFinalTo, kPrestartFinalSeconds,
                                                 Setter(barDone));
        engine::RoutineWait wait = UntilSet(barDone);
        co_await std::move(wait);
    }

    GlobalGameData::RestoreGameMode = false;
    // Stage [E] tests this at the head of a pass. It has to be false here, because no
    // level-complete screen has yet put a next level into the global state.
    needGoNextLevel = false;
    // A test driver's run plays what it asks for: the loop only closes the start-up for it.
    const bool testDriver = TestGateDriver::Requested() || AdsTestDriver::Requested() ||
                            AchievesTestDriver::Requested() || DailyTestDriver::Requested() ||
                            CrossPromoTestDriver::Requested();
    TestGateDriver::RunIfRequested(m_dlcLoader);
    DailyTestDriver::RunIfRequested();
    AdsTestDriver::RunIfRequested();
    AchievesTestDriver::RunIfRequested();
    CrossPromoTestDriver::RunIfRequested();
    // The coroutine ends inside this branch: it makes no Selection and shows no library, so the
    // driver has the screen to itself once the splash, the preloader and the fader are gone.
    if (testDriver) {
        UIManager::ActivateGameMode(false);
        Flag splashHidden = NewFlag();
        UIManager::HideGamePrestartScreen(Setter(splashHidden));
        engine::RoutineWait wait = UntilSet(splashHidden);
        co_await std::move(wait);
        if (quillmoor::ui::PreloaderScreen* preloader = UIManager::GetPreloaderScreen()) {
            preloader->Hide(nullptr);
        }
        m_startUpClosed = true;
        engine::Log::Info("[MainController::InitializeCoroutine] start-up closed; a test driver runs");
        co_await engine::Wait::Seconds(1);
        UIManager::HideFader(nullptr);
        co_return;
    }

    while (true) {
        // [C] The head of the pass.
        m_sel = std::make_shared<Selection>();
        std::shared_ptr<Selection> sel = m_sel;
        UIManager::ActivateGameMode(false);
        {
            // A completion that came during the call costs no frame.
            Flag unloaded = NewFlag();
            Player().UnloadUnUsed(Setter(unloaded));
            if (!*unloaded) {
                engine::RoutineWait wait = UntilSet(unloaded);
                co_await std::move(wait);
            }
        }
        {
            Flag splashHidden = NewFlag();
            UIManager::HideGamePrestartScreen(Setter(splashHidden));
            engine::RoutineWait wait = UntilSet(splashHidden);
            co_await std::move(wait);
        }
        if (quillmoor::ui::PreloaderScreen* preloader = UIManager::GetPreloaderScreen()) {
            preloader->Hide(nullptr);
        }
        // Logged on the first pass only, as the flag is not cleared again in this loop.
        if (!m_startUpClosed) {
            m_startUpClosed = true;
            engine::Log::Info("[MainController::InitializeCoroutine] start-up closed");
        }

        // Becomes false only when the content gate refuses in [E]. The pass then ends with
        // `continue`, and since needGoNextLevel is already cleared and gameLoopsCnt is above 0,
        // the next pass goes to the library.
        bool enter = true;
        // All three parts must hold. A player whose achieved level has passed 1 gets the library
        // even in the install session, and so does one who has already been through a level in
        // this run.
        if ((GlobalGameData::IsQuitAtFirstTutorialLevelLocked() || isInstallSession) && gameLoopsCnt == 0 &&
            GlobalGameData::AchievedLevel() == 1) {
            // [D] First start: level 1 with its hidden preview, without the library; its content ships
            // with the application, so neither the content gate nor the offline lock applies.
            engine::Log::Info("[MainController::InitializeCoroutine] first start: level 1");
            // Nothing has been picked yet, so level, type and action are the initial values of the
            // Selection.
            GlobalGameData::SetSelectedLevel(sel->level);
            Flag previewLoaded = NewFlag();
            auto request = std::make_shared<quillmoor::content::TextureLoadRequest>();
            request->IsActive = true;
            request->Level = sel->level;
            std::string scene;
            if (LevelDiffPtr diff = GlobalGameData::LevelDifficulty()) {
                scene = diff->GetSceneName();
            }
            // The file name is what follows the last underscore of the scene name. For
            // "name_level_1" the cut is at index 10, the rest is "1" and the path becomes
            // "images/previews/1_hidden". A name without an underscore is used whole.
            const size_t cut = scene.rfind('_');
            request->Path =
                "images/previews/" + (cut == std::string::npos ? scene : scene.substr(cut + 1)) + "_hidden";
            // Holds sel and the flag by value, so an answer after the deadline still finds both
            // alive. It does not capture the request itself, which would make the request own
            // itself and never be freed. A null sprite ends the wait as well.
            request->CompleteCallback = [sel, previewLoaded](std::shared_ptr<engine::Sprite> sprite) {
                sel->previewSprite = std::move(sprite);
                *previewLoaded = true;
            };
            if (m_dlcLoader) {
                m_dlcLoader->TryLoadPreviewHiddenImage(sel->level, sel->type, request);
            } else {
                *previewLoaded = true; // nothing could ever answer
            }
            // Bounded: a preview that never comes must not keep a new player from the first level.
            const double deadline = engine::Time::UnscaledTime() + kFirstStartPreviewWaitSeconds;
            // Polled by hand instead of with UntilSet, because this wait needs a second way out
            // when the deadline passes.
            while (!*previewLoaded && engine::Time::UnscaledTime() < deadline) {
                co_await engine::Wait::NextFrame();
            }
            if (!*previewLoaded) {
                engine::Log::Warning("[MainController::InitializeCoroutine] level 1's preview did not come; "
                                     "starting without it");
                // The level goes on without its picture, so InitForGame can receive a null preview
                // sprite.
                request->IsActive = false;
            }
            sel->levelSelectDone = true;
        } else if (needGoNextLevel) {
            // [E] The level the level-complete screen put into the global state.
            needGoNextLevel = false;
            // The pending flag is cleared before the gate is asked, so a refusal leads back to the
            // library and not to the same level over and over.
            sel->level = GlobalGameData::SelectedLevel();
            sel->type = GlobalGameData::SelectedLevelType;
            // The section of the level events: the section the player was in (the level-complete screen
            // offers further levels of that section).
            sel->section = GlobalGameData::SelectedSectionType;
            sel->clickAction = ChooseLevelScreenLevelPreviewClickAction::Play;
            sel->levelSelectDone = true;
            // The answer starts as Close, so only an explicit Ok lets the player in.
            auto gate = std::make_shared<quillmoor::ui::NeedLoadLevelScreenOkClickType>(
                quillmoor::ui::NeedLoadLevelScreenOkClickType::Close);
            Flag gateDone = NewFlag();
            // Without a loader there is nobody to ask: the gate opens at once and the wait below
            // finds its flag already set.
            if (m_dlcLoader) {
                m_dlcLoader->CheckNeedLoadSceneLogic(
                    sel->level, sel->type, [gate, gateDone](quillmoor::ui::NeedLoadLevelScreenOkClickType r) {
                        *gate = r;
                        *gateDone = true;
                    });
            } else {
                *gate = quillmoor::ui::NeedLoadLevelScreenOkClickType::Ok;
                *gateDone = true;
            }
            engine::RoutineWait wait = UntilSet(gateDone);
            co_await std::move(wait);
            if (*gate != quillmoor::ui::NeedLoadLevelScreenOkClickType::Ok) {
                enter = false; // back to the head, which shows the library
            } else {
                Flag lockDone = NewFlag();
                UIManager::ShowNeedLoadLevelScreenFake(Setter(lockDone));
                engine::RoutineWait lockWait = UntilSet(lockDone);
                co_await std::move(lockWait);
            }
        } else {
            // [F] The level library.
            AdsManager::HideBannerAd();
            Flag libraryReady = NewFlag();
            // The library can call back after this controller is gone; the handle then gives null
            // and the pick is dropped. With a plain `this` the call would reach a destroyed
            // object.
            engine::Handle<MainController> self(this);
            UIManager::ShowChooseLevelScreen(GlobalGameData::AchievedLevel(), Setter(libraryReady),
                                             [self](int level, LevelTypes type, LevelTypes section,
                                                    ChooseLevelScreenLevelPreviewClickAction action,
                                                    std::shared_ptr<engine::Sprite> sprite) {
                                                 if (MainController* mc = self.Get()) {
                                                     mc->OnLevelSelected(level, type, section, action,
                                                                         std::move(sprite));
                                                 }
                                             });
            {
                // The library is built while the fader may still cover it, which is why the fader
                // is taken down only after this wait.
                engine::RoutineWait wait = UntilSet(libraryReady);
                co_await std::move(wait);
            }
            co_await engine::Wait::Seconds(kAfterLibraryInitSeconds);
            {
                Flag faderHidden = NewFlag();
                UIManager::HideFader(Setter(faderHidden));
                engine::RoutineWait wait = UntilSet(faderHidden);
                co_await std::move(wait);
            }
            {
                Flag removeAdsDone = NewFlag();
                // The library is not started until this callback has come, so it is needed even
                // when no popup is shown.
                quillmoor::ads::RemoveAdsPopupController::CheckAutoShow(Setter(removeAdsDone));
                engine::RoutineWait wait = UntilSet(removeAdsDone);
                co_await std::move(wait);
            }
            UIManager::StartChooseLevelScreen();
            engine::Log::Info("[MainController::InitializeCoroutine] the level library waits for a pick");
            while (true) {
                // True just while the loop is ready to take a pick; it is lowered before the gate
                // is asked. A pick that came earlier has already set levelSelectDone, and the wait
                // then ends at once.
                m_waitingForSelection = true;
                {
                    engine::RoutineWait wait = engine::Wait::Until([sel] { return sel->levelSelectDone; });
                    co_await std::move(wait);
                }
                m_waitingForSelection = false;
                // A daily quests pick goes past the content gate, because [G] hands it to
                // DailyQuestsManager::Play and does not load sel->level.
                if (sel->type == LevelTypes::DailyQuests) {
                    break;
                }
                // Made anew for each pick, so the answer to a refused pick cannot open the gate
                // for the next one.
                auto gate = std::make_shared<quillmoor::ui::NeedLoadLevelScreenOkClickType>(
                    quillmoor::ui::NeedLoadLevelScreenOkClickType::Close);
                Flag gateDone = NewFlag();
                if (m_dlcLoader) {
                    m_dlcLoader->CheckNeedLoadSceneLogic(
                        sel->level, sel->type,
                        [gate, gateDone](quillmoor::ui::NeedLoadLevelScreenOkClickType r) {
                            *gate = r;
                            *gateDone = true;
                        });
                } else {
                    *gate = quillmoor::ui::NeedLoadLevelScreenOkClickType::Ok;
                    *gateDone = true;
                }
                engine::RoutineWait wait = UntilSet(gateDone);
                co_await std::move(wait);
                if (*gate == quillmoor::ui::NeedLoadLevelScreenOkClickType::Ok) {
                    break;
                }
                // Without this the wait at the top would end immediately and ask the gate about
                // the same pick again.
                sel->levelSelectDone = false; // the library stays; the next pick is taken
            }
            // Reached with an open gate or with a daily quests pick.
            Flag lockDone = NewFlag();
            UIManager::ShowNeedLoadLevelScreenFake(Setter(lockDone));
            engine::RoutineWait lockWait = UntilSet(lockDone);
            co_await std::move(lockWait);
        }
        if (!enter) {
            continue;
        }

        // [G] Entering the level.
        engine::Log::Info(std::string("[MainController::InitializeCoroutine] ") +
                          ActionName(sel->clickAction) + " level " + engine::ToText(sel->level) + " of " +
                          ToString(sel->type));
        if (sel->type == LevelTypes::DailyQuests) {
            // The quests run their own play and this pass ends with them. needGoNextLevel is false
            // here, so the next pass does not take [E].
            Flag played = NewFlag();
            dq::DailyQuestsManager::Play(Setter(played));
            engine::RoutineWait wait = UntilSet(played);
            co_await std::move(wait);
            continue; // not counted
        }
        // OnLevelSelected has stored the type and the section globally but not the level. It has
        // to be set before the next call, which takes no argument and relies on the global
        // selection.
        GlobalGameData::SetSelectedLevel(sel->level);
        // May be null. The code below then uses an empty scene name and sel->level in place of
        // levelDiff->lvl.
        levelDiff = GlobalGameData::LevelDifficulty();
        const std::string sceneName = levelDiff ? levelDiff->GetSceneName() : std::string();
        quillmoor::gameplay::IGamePlaySaveData* saves = quillmoor::gameplay::IGamePlaySaveData::Current();
        // A level is resumed only when a save exists for the same type, level and scene; without a
        // save store it starts afresh.
        needRestore =
            saves && saves->ExistsSaveData(sel->type, sel->level, levelDiff ? levelDiff->scene : "");
        GlobalGameData::SelectedSceneName = sceneName;
        // Raised before loading, so listeners also hear of a level that then fails to load.
        if (sel->type != LevelTypes::Regular) {
            OnAdditionalLevelStartedEvent.Raise(sel->level, sel->type);
        }
        {
            // The picture must be fully covered before the library is hidden and the level is
            // built, or the player would see the swap.
            Flag faderShown = NewFlag();
            UIManager::ShowFaderNow(kLevelFaderSpinnerDelay, Setter(faderShown));
            engine::RoutineWait wait = UntilSet(faderShown);
            co_await std::move(wait);
        }
        {
            Flag unloaded = UnloadResources();
            engine::RoutineWait wait = UntilSet(unloaded);
            co_await std::move(wait);
            co_await engine::Wait::NextFrame();
        }
        UIManager::HideChooseLevelScreen();
        AdsManager::ShowBannerAd();
        {
            // Two facts are kept apart: `ready` says that an answer came, `loaded` says whether it
            // was good. One flag could not tell a failure from an answer still to come.
            Flag ready = NewFlag();
            auto loaded = std::make_shared<bool>(false);
            auto onLoaded = [ready, loaded](bool ok) {
                *loaded = ok;
                *ready = true;
            };
            // A view shows the finished scene, so it takes neither the restore flag nor the
            // preview sprite.
            if (sel->clickAction == ChooseLevelScreenLevelPreviewClickAction::View) {
                Player().InitForFinishPreview(sel->type, sel->section, levelDiff, onLoaded);
            } else {
                Player().InitForGame(needRestore, sel->type, sel->section, levelDiff, sel->previewSprite,
                                     onLoaded);
            }
            engine::RoutineWait wait = UntilSet(ready);
            co_await std::move(wait);
            // The restore request is used up by this load, whether or not it succeeded.
            needRestore = false;
            if (!*loaded) {
                // A level that cannot be built is left before it starts: the library follows.
                engine::Log::Error("[MainController::InitializeCoroutine] level " +
                                   engine::ToText(sel->level) + " could not be loaded; the menu follows");
                continue;
            }
        }
        UIManager::ActivateGameMode(true);
        sel->gameDone = false;
        sel->endRes = FinishResults::RestartByPause;
        // Set only once the level has been built, and lowered as soon as its result is in.
        m_levelRunning = true;
        if (sel->clickAction == ChooseLevelScreenLevelPreviewClickAction::Play) {
            {
                Flag faderHidden = NewFlag();
                UIManager::HideFader(Setter(faderHidden));
                engine::RoutineWait wait = UntilSet(faderHidden);
                co_await std::move(wait);
            }
            // The advertisement comes before StartGame, so the level is not running beneath it.
            // How it ended is ignored: the level starts in any case, and at once when no
            // advertisement is ready.
            if (AdsManager::AdIsReady(PlacementId::start_level_start, false)) {
                Flag adDone = NewFlag();
                AdsManager::ShowAd(PlacementId::start_level_start,
                                   [adDone](quillmoor::ads::AdShowResTypes) { *adDone = true; });
                engine::RoutineWait wait = UntilSet(adDone);
                co_await std::move(wait);
            }
            GlobalGameData::SetIsInGamePlayNow(true);
            Player().StartGame([sel](FinishResults result) {
                // The result is written before the flag, so the wait on gameDone never ends with a
                // stale endRes. Capturing sel ties the answer to this pass.
                sel->endRes = result;
                sel->gameDone = true;
            });
            ::UnlockLevelTypes unlock = ::UnlockLevelTypes::none;
            const int lvl = levelDiff ? levelDiff->lvl : sel->level;
            // Only regular and rare levels are looked up. The event carries `rewarded` when their
            // record says `ads`; every other route and level type is sent as `none`.
            if (sel->type == LevelTypes::Regular &&
                quillmoor::ads::UnlockedRegularLevelsManager::GetUnlockType(lvl) ==
                    quillmoor::ads::UnlockRegularLevelTypes::ads) {
                unlock = ::UnlockLevelTypes::rewarded;
            } else if (sel->type == LevelTypes::Rare &&
                       quillmoor::ads::UnlockedRareLevelsManager::GetUnlockType(lvl) ==
                           quillmoor::ads::UnlockRareLevelTypes::ads) {
                unlock = ::UnlockLevelTypes::rewarded;
            }
            GameEventsAnalyticsManager::SendEvent__level_start(
                // The count already holds this level (StartGame counted it), as the finish event sends it.
                lvl, GlobalGameData::PlayedLevelsCount(), sceneName,
                LevelStatusManager::GetStatusForLevel(sel->type, sel->level) == PreviewStatus::Completed,
                sel->type, sel->section, unlock);
        } else {
            // Started while the fader is still up, so the animation is under way when the picture
            // appears. No callback is passed; the panel comes after a fixed time instead.
            Player().StartGameEndAnimOnly(nullptr);
            {
                Flag faderHidden = NewFlag();
                UIManager::HideFader(Setter(faderHidden));
                engine::RoutineWait wait = UntilSet(faderHidden);
                co_await std::move(wait);
            }
            co_await engine::Wait::Seconds(kViewBeforePanelSeconds);
            // Cleared before the panel is shown. A choice left from an earlier level would
            // otherwise end the wait below at once, and clearing after the call could wipe an
            // immediate answer.
            m_choiceDone = false;
            m_choice = NextLevelScreenResult::Home;
            engine::Handle<MainController> self(this);
            UIManager::ShowNextLevelState(
                true, false,
                [self](NextLevelScreenResult result, dq::IDQPanelChangeValuesAnimateStarter* starter) {
                    if (MainController* mc = self.Get()) {
                        mc->OnNextLevelState(result, starter);
                    }
                });
            {
                // The handle is resolved anew at each check, so no member is read through a dead
                // pointer. Only a final choice ends this wait, as Continue sets another flag.
                engine::RoutineWait wait = engine::Wait::Until([self] {
                    MainController* mc = self.Get();
                    return mc && mc->m_choiceDone;
                });
                co_await std::move(wait);
            }
            needGoNextLevel = m_choice == NextLevelScreenResult::Next;
            {
                Flag exited = NewFlag();
                Player().ExitSceneAnim(kViewExitSeconds, Setter(exited));
                engine::RoutineWait wait = UntilSet(exited);
                co_await std::move(wait);
            }
            // A viewed level ends as Exit, so it is neither marked completed nor counted as a win.
            // The flag is set by hand because StartGame was not called and no callback would do
            // it.
            sel->endRes = FinishResults::Exit;
            sel->gameDone = true;
        }
        // Play and view both pass here: a played level is still running at this point as a rule, a
        // viewed one is already over.
        Saves::SetInt(kGameplayShowedKey, 1);
        Saves::Save();
        GameEventsAnalyticsManager::SendEvent__game_start_level();
        {
            engine::RoutineWait wait = engine::Wait::Until([sel] { return sel->gameDone; });
            co_await std::move(wait);
        }
        m_levelRunning = false;
        GlobalGameData::SetIsInGamePlayNow(false);

        // [Results]
        engine::Log::Info("[MainController::InitializeCoroutine] level " + engine::ToText(sel->level) +
                          " ended: " + engine::ToText(static_cast<int>(sel->endRes)));
        // Raises the fader and returns its flag without waiting; the caller waits on it before
        // taking anything down.
        const auto cover = [] {
            Flag covered = NewFlag();
            UIManager::ShowFader(kCoverSeconds, kCoverSpinnerDelay, Setter(covered));
            return covered;
        };
        switch (sel->endRes) {
        case FinishResults::Exit: {
            {
                engine::RoutineWait wait = UntilSet(cover());
                co_await std::move(wait);
            }
            {
                // The player lets go of the level first and the engine's release follows, since
                // that release frees only what nothing uses any more.
                Flag unloaded = NewFlag();
                Player().UnloadUnUsed(Setter(unloaded));
                engine::RoutineWait wait = UntilSet(unloaded);
                co_await std::move(wait);
            }
            engine::RoutineWait wait = UntilSet(UnloadResources());
            co_await std::move(wait);
            co_await engine::Wait::NextFrame();
            break;
        }
        case FinishResults::Success: {
            const int lvl = levelDiff ? levelDiff->lvl : sel->level;
            // Has to be read before the next line, which makes the status Completed and would hide
            // whether this was the first win.
            const PreviewStatus before = LevelStatusManager::GetStatusForLevel(sel->type, lvl);
            LevelStatusManager::SetNewStatusForLevel(sel->type, lvl, PreviewStatus::Completed);
            GameEventsAnalyticsManager::SendEvent__game_complete_level();
            ++m_mWinCntForRateGameShow;
            ++GlobalGameData::LevelsPerSessionFinished;
            if (sel->type == LevelTypes::Regular) {
                // Only a level that was Active counts for the achievement, so replaying a
                // completed one does not raise the total.
                if (before == PreviewStatus::Active) {
                    achieves::AchievesManager::TriggerRegularLevelsTotal();
                }
                // Progress moves only when the furthest level was won; replaying an older one
                // leaves it alone. If level 5 is the furthest and level 6 was completed earlier,
                // steps of one lead from 5 to 6 and on to 7, where the loop stops unless 7 is
                // completed too.
                if (GlobalGameData::SelectedLevel() == GlobalGameData::AchievedLevel()) {
                    // Past every regular level already completed (one opened out of turn, say).
                    for (int guard = 0; guard < GlobalGameData::kMaxAchievedLevel &&
                                        LevelStatusManager::GetStatusForLevel(
                                            LevelTypes::Regular, GlobalGameData::AchievedLevel()) ==
                                            PreviewStatus::Completed;
                         ++guard) {
                        // When LevelIncrease no longer changes the number, as at an upper limit,
                        // the loop ends here instead of running through the remaining guard steps.
                        const int was = GlobalGameData::AchievedLevel();
                        GlobalGameData::LevelIncrease();
                        if (GlobalGameData::AchievedLevel() == was) {
                            break;
                        }
                    }
                }
            }
            // The counter starts over each time the screen is shown: with a limit of 3 it comes
            // after the third win and again after the sixth, as long as no new session resets the
            // count in between.
            if (m_mWinCntForRateGameShow >= GlobalGameData::RatePopupShowAfterWinCntForSession()) {
                m_mWinCntForRateGameShow = 0;
                Flag closed = NewFlag();
                UIManager::ShowRateScreen(Setter(closed));
                engine::RoutineWait wait = UntilSet(closed);
                co_await std::move(wait);
            }
            co_await engine::Wait::Seconds(kWinBeforePanelSeconds);
            // One interstitial place per win: an advertisement if one is ready, otherwise the
            // cross-promotion popup. Either way the flag is set whatever the answer, so the loop
            // goes on.
            const auto placeInterstitial = [] {
                Flag done = NewFlag();
                if (AdsManager::AdIsReady(PlacementId::game_next_level, false)) {
                    AdsManager::ShowAd(PlacementId::game_next_level,
                                       [done](quillmoor::ads::AdShowResTypes) { *done = true; });
                } else {
                    crosspromo::CrossPromoPopupController::ShowPopupGameNextLevel(
                        PlacementId::game_next_level, [done](bool) { *done = true; });
                }
                return done;
            };
            // Read once and kept, because it is tested both before and after the panel. If the
            // setting changed in between, a second read could show the interstitial twice or not
            // at all.
            const bool before_ = GlobalGameData::Interstitial_GameNextLevel_ShowBeforeNextBtn();
            if (before_) {
                engine::RoutineWait wait = UntilSet(placeInterstitial());
                co_await std::move(wait);
            }
            // All the panel's answers are cleared before it is shown, including the starter, which
            // arrives together with an answer.
            m_continueDone = false;
            m_choiceDone = false;
            m_choice = NextLevelScreenResult::Home;
            m_starter = nullptr;
            engine::Handle<MainController> self(this);
            UIManager::ShowNextLevelState(
                false, false,
                [self](NextLevelScreenResult result, dq::IDQPanelChangeValuesAnimateStarter* starter) {
                    if (MainController* mc = self.Get()) {
                        mc->OnNextLevelState(result, starter);
                    }
                });
            // The second form of the panel never answers Continue: its final choice ends this wait too.
            {
                engine::RoutineWait wait = engine::Wait::Until([self] {
                    MainController* mc = self.Get();
                    return mc && (mc->m_continueDone || mc->m_choiceDone);
                });
                co_await std::move(wait);
            }
            if (!before_) {
                engine::RoutineWait wait = UntilSet(placeInterstitial());
                co_await std::move(wait);
            }
            // Skipped when the final choice has already come. The callback tests the same thing
            // again, since the choice can be made between this request and its answer.
            if (!m_choiceDone) {
                Player().ShowDQNextState([self] {
                    MainController* mc = self.Get();
                    // Only a panel still waiting for the choice is there to animate.
                    if (mc && !mc->m_choiceDone && mc->m_starter) {
                        mc->m_starter->StartDQPanelChangeAnimation();
                    }
                });
            }
            {
                engine::RoutineWait wait = engine::Wait::Until([self] {
                    MainController* mc = self.Get();
                    return mc && mc->m_choiceDone;
                });
                co_await std::move(wait);
            }
            // The starter is a plain pointer that this class does not own, so it is dropped as
            // soon as the panel has its final choice.
            m_starter = nullptr;
            // The finished level is taken down completely behind the fader before the quest plays
            // its own content.
            if (m_choice == NextLevelScreenResult::StartPlayDailyQuest) {
                {
                    engine::RoutineWait wait = UntilSet(cover());
                    co_await std::move(wait);
                }
                {
                    Flag unloaded = NewFlag();
                    Player().UnloadUnUsed(Setter(unloaded));
                    engine::RoutineWait wait = UntilSet(unloaded);
                    co_await std::move(wait);
                }
                {
                    engine::RoutineWait wait = UntilSet(UnloadResources());
                    co_await std::move(wait);
                    co_await engine::Wait::NextFrame();
                }
                Flag played = NewFlag();
                dq::DailyQuestsManager::Play(Setter(played));
                engine::RoutineWait wait = UntilSet(played);
                co_await std::move(wait);
                // The player chose a quest and not a next level, so the next pass must not take
                // the global selection for one.
                needGoNextLevel = false;
            } else {
                needGoNextLevel = m_choice == NextLevelScreenResult::Next;
                {
                    // The exit animation takes the place of the fader here. The player's own
                    // UnloadUnUsed is not called in this branch; the head of the next pass does
                    // that.
                    Flag exited = NewFlag();
                    Player().ExitSceneAnim(kWinExitSeconds, Setter(exited));
                    engine::RoutineWait wait = UntilSet(exited);
                    co_await std::move(wait);
                }
                engine::RoutineWait wait = UntilSet(UnloadResources());
                co_await std::move(wait);
                co_await engine::Wait::NextFrame();
            }
            break;
        }
        // Takes every result other than Exit and Success, RestartByPause among them. Level status
        // and win count stay untouched, and as needGoNextLevel is false by now, the library comes
        // next.
        default: {
            GameEventsAnalyticsManager::SendEvent__game_fail_level();
            {
                engine::RoutineWait wait = UntilSet(cover());
                co_await std::move(wait);
            }
            engine::RoutineWait wait = UntilSet(UnloadResources());
            co_await std::move(wait);
            co_await engine::Wait::NextFrame();
            break;
        }
        }
        // Counts only passes that got through their results; a refused gate, a daily quests pick
        // or a failed load leaves by `continue` before this.
        ++gameLoopsCnt;
    }
}

// Called by the library with the player's pick. It writes into the Selection of the current pass,
// so the loop must have made one before the library is shown. The flag is set last, when all
// fields are in place. The global type and section are stored too, and [E] reads them for a
// following level.
void MainController::OnLevelSelected(int level, LevelTypes type, LevelTypes section,
                                     ChooseLevelScreenLevelPreviewClickAction action,
                                     std::shared_ptr<engine::Sprite> sprite) {
    m_sel->level = level;
    m_sel->type = type;
    m_sel->section = section;
    m_sel->clickAction = action;
    m_sel->previewSprite = std::move(sprite);
    GlobalGameData::SelectedLevelType = type;
    GlobalGameData::SelectedSectionType = section;
    m_sel->levelSelectDone = true;
}

// The panel can answer twice, first Continue and then the final choice. Continue sets only its own
// flag and leaves m_choice alone, so the loop can place the interstitial between the two answers.
// The starter is taken from each answer, replacing the one before.
void MainController::OnNextLevelState(NextLevelScreenResult result,
                                      quillmoor::modules::dq::IDQPanelChangeValuesAnimateStarter* starter) {
    m_starter = starter;
    if (result == NextLevelScreenResult::ContinueClick) {
        m_continueDone = true;
        return;
    }
    m_choice = result;
    m_choiceDone = true;
}

IMainLoopGamePlay& MainController::Player() {
    if (!m_levelPlayer && m_gamePlayController) {
        m_controllerPlayer = std::make_unique<GamePlayControllerLevelPlayer>(*m_gamePlayController);
        m_levelPlayer = m_controllerPlayer.get();
    }
    if (!m_levelPlayer) {
        auto* standIn = GetGameObject()->AddComponent<StandInMainLoopGamePlay>();
        m_levelPlayer = standIn;
    }
    return *m_levelPlayer;
}
