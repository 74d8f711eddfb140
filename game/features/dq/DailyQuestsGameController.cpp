/*
 * Runs one secret level from the first fader to the final unload as a single coroutine. It fetches
 * the level data, downloads the scene, hands both to the gameplay controller, waits for the finish
 * result and then branches on it. Each asynchronous step writes into a shared Signal or Reply, and
 * the routine sleeps until that has arrived. The two fetching steps can be retried by the player
 * or given up, which ends the flow before any gameplay is set up. The caller's callback hangs on a
 * local object, so it runs on all of these paths.
 */
#include "features/dq/DailyQuestsGameController.h"

#include <memory>

#include "core/loca/LocalizationManager.h"
#include "core/state/GlobalGameData.h"
#include "core/util/Coroutiner.h"
#include "engine/base/DateTime.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/content/BundleAsset.h"
#include "features/contracts/IDQPanelChangeValuesAnimateStarter.h"
#include "features/dc/DailyFlowSteps.h"
#include "features/dc/DailyGamePlayStandIn.h"
#include "features/dq/DailyQuestsManager.h"
#include "gameplay/contracts/IDailyGamePlayController.h"
#include "gameplay/contracts/IGamePlaySaveData.h"
#include "services/GameEventsAnalyticsManager.h"

namespace quillmoor::modules::dq {

namespace {

using dc::Arrived;
using dc::DailyFlowServices;
using dc::Raise;
using dc::Reply;
using dc::Signal;
using gameplay::FinishResults;

constexpr float kFaderSeconds = 0.2f;
constexpr float kExitFaderSeconds = 0.15f;
constexpr float kPreloaderDelaySeconds = 1.0f;
constexpr double kAfterWinSeconds = 3.0;
constexpr float kExitSceneSeconds = 0.6f;

gameplay::IDailyGamePlayController& GamePlay() {
    gameplay::IDailyGamePlayController* controller = DailyQuestsGameController::s_gamePlayController;
    return controller ? *controller : dc::DailyGamePlayStandIn::Instance();
}

// Calls the caller back however the routine ends (also when its host is taken away early).
struct CompleteOnce {
    std::function<void()> complete;
    ~CompleteOnce() {
        // Taking the callback out before calling it leaves nothing to call a second time; an empty
        // callback is skipped.
        if (std::function<void()> c = std::exchange(complete, nullptr)) {
            c();
        }
    }
};

} // namespace

void DailyQuestsGameController::Init(gameplay::IDailyGamePlayController* gamePlayController) {
    s_gamePlayController = gamePlayController;
}

// Counts days from the origin, which is itself number 0: 1 February 2023 gives 31, and 1 March
// 2024 gives 365 + 31 + 29 = 425. Saved progress is looked up by this number, so moving the origin
// would detach existing saves from their days.
int DailyQuestsGameController::LevelNumber(int year, int month, int day) {
    const engine::DateTime origin = engine::DateTime::FromParts(2023, 1, 1);
    const engine::DateTime date = engine::DateTime::FromParts(year, month, day);
    return (date - origin).Days();
}

void DailyQuestsGameController::StartPlay(int year, int month, int day, std::function<void()> complete) {
    Coroutiner::StartCoroutine(PlayRoutine(year, month, day, std::move(complete)));
}

engine::Routine DailyQuestsGameController::PlayRoutine(int year, int month, int day,
                                                       std::function<void()> complete) {
    // Declared before the other locals, so it is destroyed after them and the caller hears back
    // once they are gone. It also covers the early co_return paths and a coroutine frame that is
    // destroyed while suspended.
    CompleteOnce done{std::move(complete)};
    DailyFlowServices& ui = DailyFlowServices::Current();
    gameplay::IDailyGamePlayController& gamePlay = GamePlay();
    engine::Log::Info(engine::Format("[DailyQuestsGameController] play {0}_{1}_{2}", year, month, day));
    {
        auto shown = std::make_shared<Signal>();
        ui.ShowFader(kFaderSeconds, kPreloaderDelaySeconds, Raise(shown));
        engine::RoutineWait wait = Arrived(shown);
        co_await std::move(wait);
    }
    DqLevelData data;
    // Repeats until there is level data. Empty data while online means the day has no picture to
    // offer, so an information popup ends the flow; empty data while offline lets the player ask
    // for another try.
    while (true) {
        auto answer = std::make_shared<Reply<DqLevelData>>();
        DailyQuestsManager::GetLevelData(year, month, day,
                                         [answer](DqLevelData d) { answer->Set(std::move(d)); });
        engine::RoutineWait wait = Arrived(answer);
        co_await std::move(wait);
        data = answer->value;
        if (!data.Empty()) {
            break;
        }
        auto online = std::make_shared<Reply<bool>>();
        ui.CheckInternetConnectionImmediate([online](bool connected) {
            // Only the first connection answer counts; a later one must not change the value after
            // the routine has read it.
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
        engine::Routine ask = dc::AskToDownload(ui, retry);
        co_await std::move(ask);
        if (!retry->value) {
            // The early ends hide the fader themselves and do not wait for it to finish.
            ui.HideFader(nullptr);
            co_return;
        }
    }
    const int levelNumber = LevelNumber(year, month, day);
    auto levelDiff = std::make_shared<LevelDiff>();
    levelDiff->lvl = levelNumber;
    levelDiff->lvlorig = 0;
    levelDiff->scene = data.SceneName;
    // Set before the gameplay set-up below, which is passed SelectedLevelType from here.
    GlobalGameData::SelectedLevelType = LevelTypes::DailyQuests;
    GlobalGameData::SelectedSceneName = data.SceneName;
    gameplay::IGamePlaySaveData* saves = gameplay::IGamePlaySaveData::Current();
    // Progress is restored only if a save matches the level type, the day's number and the scene
    // name together; without a save service the level starts afresh.
    const bool needRestore =
        saves && saves->ExistsSaveData(LevelTypes::DailyQuests, levelNumber, data.SceneName);

    std::shared_ptr<engine::BundleAsset> scene;
    // A null asset means that the download failed, so the player chooses between another attempt
    // and leaving. The local handle shares ownership of the loaded scene until the routine ends.
    while (true) {
        auto downloaded = std::make_shared<Reply<std::shared_ptr<engine::BundleAsset>>>();
        engine::Routine download = dc::DownloadScene(ui, data.ScenePath, downloaded);
        co_await std::move(download);
        scene = downloaded->value;
        if (scene) {
            break;
        }
        auto retry = std::make_shared<Reply<bool>>();
        engine::Routine ask = dc::AskToDownload(ui, retry);
        co_await std::move(ask);
        if (!retry->value) {
            ui.HideFader(nullptr);
            co_return;
        }
    }
    {
        engine::Routine release = dc::ReleaseUnusedAndAFrame(ui);
        co_await std::move(release);
    }

    // No early return follows this point. The banner and the game mode switched on from here are
    // undone by the common steps after the switch, so a new exit added below must pass through
    // them too.
    ui.HideChooseLevelScreenImmediate();
    ui.ShowBannerAd();
    {
        auto ready = std::make_shared<Signal>();
        gamePlay.InitForGameDC(year, month, day, scene, needRestore, GlobalGameData::SelectedLevelType,
                               LevelTypes::DailyQuests, levelDiff, Raise(ready));
        engine::RoutineWait wait = Arrived(ready);
        co_await std::move(wait);
    }
    ui.ActivateGameMode(true);
    auto endRes = std::make_shared<Reply<FinishResults>>();
    endRes->value = FinishResults::RestartByPause;
    {
        engine::Routine ad = dc::InterstitialIfReady(ui, ads::PlacementId::start_level_start);
        co_await std::move(ad);
        auto hidden = std::make_shared<Signal>();
        ui.HideFader(Raise(hidden));
        engine::RoutineWait wait = Arrived(hidden);
        co_await std::move(wait);
    }
    GlobalGameData::SetIsInGamePlayNow(true);
    gamePlay.StartGame([endRes](FinishResults result) {
        // The first result wins: a second report, such as an exit after a win, cannot change the
        // branch taken below.
        if (!endRes->done) {
            endRes->Set(result);
        }
    });
    services::GameEventsAnalyticsManager::SendEvent__daily_quests_level_start(levelDiff->GetSceneName(),
                                                                              data.Index, data.SortLayers);
    {
        engine::RoutineWait finished = Arrived(endRes);
        co_await std::move(finished);
    }
    GlobalGameData::SetIsInGamePlayNow(false);

    // No branch loops back to play again, a restart included: each one tidies up its own way and
    // goes on to the common steps below.
    switch (endRes->value) {
    case FinishResults::RestartByPause: {
        auto shown = std::make_shared<Signal>();
        ui.ShowFaderNow(kPreloaderDelaySeconds, Raise(shown));
        engine::RoutineWait wait = Arrived(shown);
        co_await std::move(wait);
        engine::Routine release = dc::ReleaseUnusedAndAFrame(ui);
        co_await std::move(release);
        break;
    }
    case FinishResults::Success: {
        // The win is saved before the pause, the ads and the panel, so it is kept even if the
        // routine is cut off during any of them.
        DailyQuestsManager::SetDayLevelCompleted(year, month, day);
        co_await engine::Wait::Seconds(kAfterWinSeconds);
        // Read once and reused below, so the ad has one place per win: before the next-level panel
        // when true, after the player continues when false.
        const bool beforeNext = GlobalGameData::Interstitial_GameNextLevel_ShowBeforeNextBtn();
        if (beforeNext) {
            engine::Routine ad = dc::InterstitialIfReady(ui, ads::PlacementId::game_next_level);
            co_await std::move(ad);
        }
        auto answers = std::make_shared<dc::NextLevelAnswers>();
        ui.ShowNextLevelState(false, true, answers->Callback(answers));
        // Either answer ends this wait. The lambda holds its own share of the answers, so they
        // stay alive as long as the wait does.
        engine::RoutineWait answered =
            engine::Wait::Until([answers] { return answers->continued || answers->finished; });
        co_await std::move(answered);
        if (answers->continued) {
            if (!beforeNext) {
                engine::Routine ad = dc::InterstitialIfReady(ui, ads::PlacementId::game_next_level);
                co_await std::move(ad);
            }
            auto shown = std::make_shared<Signal>();
            gamePlay.ShowDQNextState(Raise(shown));
            engine::RoutineWait wait = Arrived(shown);
            co_await std::move(wait);
            // The panel may have finished while the next state was being shown, so its animation
            // starts only if a starter was given and the panel is still open.
            if (answers->starter && !answers->finished) {
                answers->starter->StartDQPanelChangeAnimation();
            }
        }
        // Passes at once if the player finished without continuing; otherwise the scene stays
        // until the panel reports its end.
        engine::RoutineWait finished = engine::Wait::Until([answers] { return answers->finished; });
        co_await std::move(finished);
        {
            auto exited = std::make_shared<Signal>();
            gamePlay.ExitSceneAnim(kExitSceneSeconds, Raise(exited));
            engine::RoutineWait wait = Arrived(exited);
            co_await std::move(wait);
        }
        engine::Routine release = dc::ReleaseUnusedAndAFrame(ui);
        co_await std::move(release);
        break;
    }
    case FinishResults::Exit: {
        auto shown = std::make_shared<Signal>();
        ui.ShowFader(kExitFaderSeconds, kPreloaderDelaySeconds, Raise(shown));
        engine::RoutineWait wait = Arrived(shown);
        co_await std::move(wait);
        engine::Routine release = dc::ReleaseUnusedAndAFrame(ui);
        co_await std::move(release);
        break;
    }
    default:
        break;
    }

    // Reached after all finish results. The routine waits for the unload before it ends, so the
    // caller's callback does not run while gameplay is still unloading.
    ui.HideBannerAd();
    ui.ActivateGameMode(false);
    auto unloaded = std::make_shared<Signal>();
    gamePlay.UnloadUnUsed(Raise(unloaded));
    engine::RoutineWait wait = Arrived(unloaded);
    co_await std::move(wait);
}

} // namespace quillmoor::modules::dq
