/*
 * Runs one daily-challenge session as a single coroutine, from the calendar through loading, play
 * and result screens back to the calendar. StartPlay admits one session at a time, and PlayRoutine
 * goes through its phases in order, waiting at each asynchronous step on a shared Signal or Reply
 * that the step's callback fills. A day already finished takes a preview branch instead of play;
 * both branches put a result into endRes, which selects the finish handling. The fader covers the
 * screen during loading, and each path that gives up early lifts it again. The routine does not
 * save the day's progress itself; after a success it reads the counts from
 * DailyChallengesDataManager.
 */
#include "features/dc/DailyChallengesGameController.h"

#include <cmath>
#include <memory>

#include "core/loca/LocalizationManager.h"
#include "core/state/GlobalGameData.h"
#include "core/util/Coroutiner.h"
#include "engine/base/DateTime.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/content/BundleAsset.h"
#include "features/achievements/AchievesManager.h"
#include "features/contracts/IDQPanelChangeValuesAnimateStarter.h"
#include "features/contracts/IDailyQuestsPlay.h"
#include "features/dc/DailyChallengesDataManager.h"
#include "features/dc/DailyFlowSteps.h"
#include "features/dc/DailyGamePlayStandIn.h"
#include "gameplay/contracts/IDailyGamePlayController.h"
#include "gameplay/contracts/IGamePlaySaveData.h"
#include "services/GameEventsAnalyticsManager.h"

namespace quillmoor::modules::dc {

namespace {

using gameplay::FinishResults;
using ui::NextLevelScreenResult;

// Raised by StartPlay and lowered by SessionGuard, or by PlayRoutine just before it starts the
// next day itself.
bool s_gameStarted = false;
uint64_t s_session = 0; // the running session; a newer one owns the guard

// Clears the guard however the session's routine ends, unless a newer session took it over.
struct SessionGuard {
    uint64_t session;
    ~SessionGuard() {
        // When session 1 starts session 2 as its last step, s_session is already 2 as session 1's
        // guard is destroyed. The numbers differ, so the flag of the running session stays up.
        if (s_session == session) {
            s_gameStarted = false;
        }
    }
};

// PlayRoutine calls this once and keeps the reference, so an Init during a session takes effect
// from the next one.
gameplay::IDailyGamePlayController& GamePlay() {
    gameplay::IDailyGamePlayController* controller = DailyChallengesGameController::s_gamePlayController;
    return controller ? *controller : DailyGamePlayStandIn::Instance();
}

bool ExistsSaveData(LevelTypes type, int level, const std::string& scene) {
    gameplay::IGamePlaySaveData* store = gameplay::IGamePlaySaveData::Current();
    // With no store there is nothing to restore, and the level starts afresh.
    return store && store->ExistsSaveData(type, level, scene);
}

} // namespace

void DailyChallengesGameController::Init(gameplay::IDailyGamePlayController* gamePlayController) {
    s_gamePlayController = gamePlayController;
}

bool DailyChallengesGameController::IsRunning() {
    return s_gameStarted;
}

void DailyChallengesGameController::StartPlay(int year, int month, int day) {
    // A second request during a session is dropped without a message, for example a double tap on
    // a day.
    if (s_gameStarted) {
        return;
    }
    s_gameStarted = true;
    // Has to be raised before the routine's body runs, because the body copies the number into its
    // guard.
    ++s_session;
    Coroutiner::StartCoroutine(PlayRoutine(year, month, day));
}

engine::Routine DailyChallengesGameController::PlayRoutine(int year, int month, int day) {
    // Lives in the coroutine frame, so it runs at each co_return as well as when the frame is
    // destroyed early.
    SessionGuard guard{s_session};
    DailyFlowServices& ui = DailyFlowServices::Current();
    gameplay::IDailyGamePlayController& gamePlay = GamePlay();
    engine::Log::Info(engine::Format("[DailyChallengesGameController] play {0}_{1}_{2}", year, month, day));

    // Preparation.
    {
        // The pattern used for the waits below: the callback and the routine share ownership of
        // the signal, so it stays valid for whichever of them finishes last.
        auto shown = std::make_shared<Signal>();
        ui.ShowFader(kFaderSeconds, kPreloaderDelaySeconds, Raise(shown));
        engine::RoutineWait wait = Arrived(shown);
        co_await std::move(wait);
    }
    // A snapshot from before play. Both later tests of Progress use it, so the way the day was
    // initialised and the branch that runs it agree even if the record changes in between.
    const DailyChallengesDataManager::DayInfo dayInfo =
        DailyChallengesDataManager::GetDayInfo(year, month, day);
    // Done before anything can fail, so the calendar remembers this day even when the player gives
    // up on the download.
    DailyChallengesDataManager::SelectDay(year, month, day);
    DcLevelData data;
    // Empty data ends the session if the device is online, because asking for a connection would
    // not help. Offline, the player may retry, and each round uses a new reply object so that no
    // old answer is mistaken for the new one.
    while (true) {
        auto answer = std::make_shared<Reply<DcLevelData>>();
        DailyChallengesDataManager::GetLevelData(year, month, day,
                                                 [answer](DcLevelData d) { answer->Set(std::move(d)); });
        engine::RoutineWait wait = Arrived(answer);
        co_await std::move(wait);
        data = answer->value;
        if (!data.Empty()) {
            break;
        }
        auto online = std::make_shared<Reply<bool>>();
        ui.CheckInternetConnectionImmediate([online](bool connected) {
            // Only the first answer counts; a later callback must not change a value the routine
            // has already acted on.
            if (!online->done) {
                online->Set(connected);
            }
        });
        engine::RoutineWait checked = Arrived(online);
        co_await std::move(checked);
        if (online->value) {
            ui.ShowInfoPopupScreen(LocalizationManager::GetLoca(kNoConfigTitleKey),
                                   LocalizationManager::GetLoca(kNoConfigDescrKey), nullptr);
            ui.HideFader(nullptr);
            co_return;
        }
        auto retry = std::make_shared<Reply<bool>>();
        engine::Routine ask = AskToDownload(ui, retry);
        co_await std::move(ask);
        if (!retry->value) {
            ui.HideFader(nullptr);
            co_return;
        }
    }
    auto levelDiff = std::make_shared<LevelDiff>();
    levelDiff->lvl = 0;
    levelDiff->lvlorig = 0;
    levelDiff->scene = data.SceneName;
    // Written only once the data is there, so a session given up above leaves the previous
    // selection alone. It must precede the gameplay start below, which passes SelectedLevelType
    // on.
    GlobalGameData::SelectedLevelType = LevelTypes::DailyChallenges;
    GlobalGameData::SelectedSceneName = data.SceneName;
    GlobalGameData::SelectedDCYear = year;
    GlobalGameData::SelectedDCMonth = month;
    GlobalGameData::SelectedDCDay = day;
    // Daily levels share level number 0, so it is the scene name that tells their saves apart.
    const bool needRestore = ExistsSaveData(LevelTypes::DailyChallenges, 0, data.SceneName);

    // Download.
    std::shared_ptr<engine::BundleAsset> scene;
    // A null asset means the download failed. The loop ends with a scene or with the player
    // declining.
    while (true) {
        auto downloaded = std::make_shared<Reply<std::shared_ptr<engine::BundleAsset>>>();
        engine::Routine download = DownloadScene(ui, data.ScenePath, downloaded);
        co_await std::move(download);
        scene = downloaded->value;
        if (scene) {
            break;
        }
        auto retry = std::make_shared<Reply<bool>>();
        engine::Routine ask = AskToDownload(ui, retry);
        co_await std::move(ask);
        if (!retry->value) {
            ui.HideFader(nullptr);
            co_return;
        }
    }
    {
        engine::Routine release = ReleaseUnusedAndAFrame(ui);
        co_await std::move(release);
    }

    // Start.
    ui.HideDailyChallengesScreen();
    // The screens go only after the scene has arrived. Until then, giving up needs no more than
    // lifting the fader to show the calendar again.
    ui.HideChooseLevelScreenImmediate();
    ui.ShowBannerAd();
    {
        auto ready = std::make_shared<Signal>();
        // Only an unfinished day is told whether to restore a saved game; a finished one is set up
        // for its end preview.
        if (dayInfo.Progress < 1) {
            gamePlay.InitForGameDC(year, month, day, scene, needRestore, GlobalGameData::SelectedLevelType,
                                   LevelTypes::DailyChallenges, levelDiff, Raise(ready));
        } else {
            gamePlay.InitForFinishPreviewDC(year, month, day, scene, GlobalGameData::SelectedLevelType,
                                            LevelTypes::DailyChallenges, levelDiff, Raise(ready));
        }
        engine::RoutineWait wait = Arrived(ready);
        co_await std::move(wait);
    }
    int completedDays = 0;
    int allDays = 0;
    DailyChallengesDataManager::GetCompletedDaysInMonth(year, month, completedDays, allDays);
    ui.ActivateGameMode(true);
    auto endRes = std::make_shared<Reply<FinishResults>>();
    endRes->value = FinishResults::RestartByPause;
    bool isCompleted = true;
    bool debugStartNextImmediate = false;

    if (dayInfo.Progress >= 1) {
        // The finished picture of a day already completed.
        gamePlay.StartGameEndAnimOnly(nullptr);
        {
            auto hidden = std::make_shared<Signal>();
            ui.HideFader(Raise(hidden));
            engine::RoutineWait wait = Arrived(hidden);
            co_await std::move(wait);
        }
        co_await engine::Wait::Seconds(kAfterWinSeconds);
        auto answers = std::make_shared<NextLevelAnswers>();
        ui.ShowNextLevelStateOrig(answers->Callback(answers));
        // Waits for `finished` alone, as this branch has no step to run when the player merely
        // continues.
        engine::RoutineWait finished = engine::Wait::Until([answers] { return answers->finished; });
        co_await std::move(finished);
        debugStartNextImmediate = answers->result == NextLevelScreenResult::DebugNext;
        auto exited = std::make_shared<Signal>();
        gamePlay.ExitSceneAnim(kExitSceneSeconds, Raise(exited));
        engine::RoutineWait wait = Arrived(exited);
        co_await std::move(wait);
        // Exit leads to the fader and clean-up below, past the achievements and the medal
        // animation, which belong to a day finished just now.
        endRes->Set(FinishResults::Exit);
    } else {
        isCompleted = false;
        {
            // Runs while the fader is still up, so the picture is first seen after the
            // advertisement.
            engine::Routine ad = InterstitialIfReady(ui, ads::PlacementId::start_level_start);
            co_await std::move(ad);
            auto hidden = std::make_shared<Signal>();
            ui.HideFader(Raise(hidden));
            engine::RoutineWait wait = Arrived(hidden);
            co_await std::move(wait);
        }
        GlobalGameData::SetIsInGamePlayNow(true);
        gamePlay.StartGame([endRes](FinishResults result) {
            // Keeps the first result. The lambda shares ownership of endRes, so a late call is
            // harmless.
            if (!endRes->done) {
                endRes->Set(result);
            }
        });
        const engine::DateTime now = DailyChallengesDataManager::NowDate();
        const bool today = now.Year() == year && now.Month() == month && now.Day() == day;
        // The share of the month finished before this session, in whole percent: 12 of 31 days is
        // 38.7 and is sent as 39. The divisor is never 0, as GetCompletedDaysInMonth guarantees.
        const int progress = static_cast<int>(std::lround(100.0 * completedDays / allDays));
        services::GameEventsAnalyticsManager::SendEvent__daily_challenges_level_start(
            levelDiff->GetSceneName(), today, day, month, year, data.Index, progress);
        engine::RoutineWait finished = Arrived(endRes);
        co_await std::move(finished);
    }

    // Finish handling.
    GlobalGameData::SetIsInGamePlayNow(false);
    bool needShowMedalAnim = false;
    switch (endRes->value) {
    case FinishResults::RestartByPause: {
        // Despite the name of the result, no level is started here: the session cleans up and
        // returns to the calendar.
        auto shown = std::make_shared<Signal>();
        ui.ShowFaderNow(kPreloaderDelaySeconds, Raise(shown));
        engine::RoutineWait wait = Arrived(shown);
        co_await std::move(wait);
        engine::Routine release = ReleaseUnusedAndAFrame(ui);
        co_await std::move(release);
        break;
    }
    case FinishResults::Success: {
        needShowMedalAnim = true;
        if (!isCompleted) {
            achieves::AchievesManager::TriggerDCLevelsTotal();
            int completed = 0;
            int all = 0;
            // Counted again because the numbers taken before play lack this day. The gold cup
            // relies on the day having been saved with progress 1 by now: in a 30-day month it
            // needs 30 of 30.
            DailyChallengesDataManager::GetCompletedDaysInMonth(year, month, completed, all);
            if (completed == all) {
                achieves::AchievesManager::TriggerDCGoldCups();
            }
        }
        co_await engine::Wait::Seconds(kAfterWinSeconds);
        // Read once, so that the advertisement comes either before the result screen or after the
        // player continues, never in both places.
        const bool beforeNext = GlobalGameData::Interstitial_GameNextLevel_ShowBeforeNextBtn();
        if (beforeNext) {
            engine::Routine ad = InterstitialIfReady(ui, ads::PlacementId::game_next_level);
            co_await std::move(ad);
        }
        auto answers = std::make_shared<NextLevelAnswers>();
        ui.ShowNextLevelState(false, false, answers->Callback(answers));
        // The screen can finish without `continued` being set; the steps for continuing are then
        // skipped.
        engine::RoutineWait answered =
            engine::Wait::Until([answers] { return answers->continued || answers->finished; });
        co_await std::move(answered);
        if (answers->continued) {
            if (!beforeNext) {
                engine::Routine ad = InterstitialIfReady(ui, ads::PlacementId::game_next_level);
                co_await std::move(ad);
            }
            auto shown = std::make_shared<Signal>();
            gamePlay.ShowDQNextState(Raise(shown));
            engine::RoutineWait wait = Arrived(shown);
            co_await std::move(wait);
            // The screen may have finished during the wait above, in which case the panel
            // animation is no longer started.
            if (answers->starter && !answers->finished) {
                answers->starter->StartDQPanelChangeAnimation();
            }
        }
        // Passes straight through if the screen has already finished.
        engine::RoutineWait finished = engine::Wait::Until([answers] { return answers->finished; });
        co_await std::move(finished);
        debugStartNextImmediate = answers->result == NextLevelScreenResult::DebugNext;
        {
            auto exited = std::make_shared<Signal>();
            gamePlay.ExitSceneAnim(kExitSceneSeconds, Raise(exited));
            engine::RoutineWait wait = Arrived(exited);
            co_await std::move(wait);
        }
        // The level is unloaded and memory released before the quest loads. The routine then waits
        // for the quest to end, so IsRunning stays true throughout, and UnloadUnUsed is called a
        // second time on the way out.
        if (answers->result == NextLevelScreenResult::StartPlayDailyQuest) {
            ui.ActivateGameMode(false);
            {
                auto unloaded = std::make_shared<Signal>();
                gamePlay.UnloadUnUsed(Raise(unloaded));
                engine::RoutineWait wait = Arrived(unloaded);
                co_await std::move(wait);
                engine::Routine release = ReleaseUnusedAndAFrame(ui);
                co_await std::move(release);
            }
            // Without a quest module the session simply goes on to the calendar.
            if (dq::IDailyQuestsPlay* quests = dq::IDailyQuestsPlay::Current()) {
                auto played = std::make_shared<Signal>();
                quests->Play(Raise(played));
                engine::RoutineWait wait = Arrived(played);
                co_await std::move(wait);
            }
        }
        engine::Routine release = ReleaseUnusedAndAFrame(ui);
        co_await std::move(release);
        break;
    }
    case FinishResults::Exit: {
        auto shown = std::make_shared<Signal>();
        ui.ShowFader(kExitFaderSeconds, kPreloaderDelaySeconds, Raise(shown));
        engine::RoutineWait wait = Arrived(shown);
        co_await std::move(wait);
        engine::Routine release = ReleaseUnusedAndAFrame(ui);
        co_await std::move(release);
        break;
    }
    default:
        break;
    }

    // Return.
    ui.HideBannerAd();
    ui.ActivateGameMode(false);
    {
        auto unloaded = std::make_shared<Signal>();
        gamePlay.UnloadUnUsed(Raise(unloaded));
        engine::RoutineWait wait = Arrived(unloaded);
        co_await std::move(wait);
    }
    // The month is tested first so that DaysInMonth gets a valid one. From day 31 of a 31-day
    // month, 32 is not within the month and the calendar is shown instead.
    if (debugStartNextImmediate && month >= 1 && month <= 12 &&
        day + 1 <= engine::DateTime::DaysInMonth(year, month)) {
        // StartPlay would otherwise return at its own guard and no session would follow.
        s_gameStarted = false;
        StartPlay(year, month, day + 1); // the new session covers the screen with its own fader
        co_return;
    }
    // Shown before the fader is lifted, so the calendar is in place when the screen becomes
    // visible.
    ui.ShowDailyChallengesScreen(DailyChallengesScreenShowRequestTypes::ReturnFromGame, needShowMedalAnim);
    ui.HideFader(nullptr);
}

} // namespace quillmoor::modules::dc
