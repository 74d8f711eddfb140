#pragma once
// The component of the scene "main" that runs the game. When it first becomes active it counts a new play
// session when one is due and starts its routine, the main loop of the game for the rest of the process: it
// brings the main scene's services up and closes the start-up (the splash's bar goes from 0.95 to 1 and the
// splash is hidden), then loops for ever. Each pass chooses a level (level 1 at once on a first start, the
// level the level-complete screen put into the global state after Next, or the player's pick in the level
// library), passes it through the content gate and the offline lock, hands it to the gameplay controller
// (restoring saved in-level progress), waits for its end and handles the result: a win records the level's
// status, advances the achieved level and the achievements, may offer the rate-us popup, places the
// interstitial around the level-complete screen and waits for the player's choice there.
//
// Every wait is a frame-by-frame wait on a flag that a completion callback sets, or a timed wait.
#include <memory>

#include "content/contracts/LevelDiff.h"
#include "content/contracts/LevelTypes.h"
#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "gameplay/contracts/FinishResults.h"
#include "ui/contracts/ChooseLevelScreenLevelPreviewClickAction.h"
#include "ui/contracts/NextLevelScreenResult.h"

class IMainLoopGamePlay;
using quillmoor::ui::ChooseLevelScreenLevelPreviewClickAction;
using quillmoor::ui::NextLevelScreenResult;

namespace engine {
class Sprite;
}
namespace quillmoor::modules::dq {
class IDQPanelChangeValuesAnimateStarter;
}

namespace quillmoor::content {
class IDLCLoader;
}
namespace quillmoor::gameplay {
class GamePlayController;
}

class MainController : public engine::Component {
public:
    static constexpr const char* kSessionsCounterKey = "quillmoor_sessions_counter";
    // Away at least this long before the main scene starts again: a new session.
    static constexpr double kNewSessionMinutes = 30.0;
    // Where m_lastUnfocusTime starts, before now: every load of "main" counts a new session.
    static constexpr double kInitialUnfocusAgeMinutes = 40.0;
    static constexpr float kPrestartFinalFrom = 0.95f;
    static constexpr float kPrestartFinalTo = 1.0f;
    static constexpr float kPrestartFinalSeconds = 0.1f;
    // A first level's preview that has not come by then no longer holds the new player back.
    static constexpr double kFirstStartPreviewWaitSeconds = 5.0;

    // Raised just before a level of any type other than Regular is entered (level, level type).
    static inline engine::Event<int, LevelTypes> OnAdditionalLevelStartedEvent;

    quillmoor::gameplay::GamePlayController* m_gamePlayController = nullptr; // set in the scene
    quillmoor::content::IDLCLoader* m_dlcLoader =
        nullptr; // from the service registry unless the scene set it
    // What plays the levels: set by a test, else the gameplay controller, else a stand-in that keeps a level
    // in play (a build without gameplay).
    IMainLoopGamePlay* m_levelPlayer = nullptr;

    static constexpr double kAfterLibraryInitSeconds = 1.0;
    static constexpr double kViewBeforePanelSeconds = 3.0;
    static constexpr double kWinBeforePanelSeconds = 3.0;
    static constexpr float kCoverSeconds = 0.15f;
    static constexpr float kCoverSpinnerDelay = 1.0f;
    static constexpr float kLevelFaderSpinnerDelay = 1.0f;
    static constexpr float kViewExitSeconds = 1.0f;
    static constexpr float kWinExitSeconds = 0.6f;
    static constexpr const char* kGameplayShowedKey = "savedata_gameplay_showed";

    MainController();
    ~MainController() override;

    // Counts a new play session in "quillmoor_sessions_counter" when kNewSessionMinutes have passed since
    // the application last lost focus.
    void IncrementSession();

    // Where the routine is: false until the splash has been hidden.
    bool StartUpClosed() const { return m_startUpClosed; }
    int WinCountForRateGameShow() const { return m_mWinCntForRateGameShow; }
    engine::DateTime LastUnfocusTime() const { return m_lastUnfocusTime; }
    int GameLoopsCount() const { return gameLoopsCnt; }
    // True while the loop waits for a pick in the level library.
    bool WaitingForSelection() const { return m_waitingForSelection; }
    // The level in play (or shown), from the gameplay controller's start to its end.
    bool LevelRunning() const { return m_levelRunning; }

protected:
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    // The current pass's selection.
    struct Selection {
        int level = 1;
        LevelTypes type = LevelTypes::Regular;
        LevelTypes section = LevelTypes::Regular;
        ChooseLevelScreenLevelPreviewClickAction clickAction = ChooseLevelScreenLevelPreviewClickAction::Play;
        std::shared_ptr<engine::Sprite> previewSprite;
        bool levelSelectDone = false;
        quillmoor::gameplay::FinishResults endRes = quillmoor::gameplay::FinishResults::RestartByPause;
        bool gameDone = false;
    };

    engine::Routine InitializeCoroutine();
    void OnLevelSelected(int level, LevelTypes type, LevelTypes section,
                         ChooseLevelScreenLevelPreviewClickAction action,
                         std::shared_ptr<engine::Sprite> sprite);
    void OnNextLevelState(NextLevelScreenResult result,
                          quillmoor::modules::dq::IDQPanelChangeValuesAnimateStarter* starter);
    IMainLoopGamePlay& Player();
    std::unique_ptr<IMainLoopGamePlay> m_controllerPlayer;

    int m_mWinCntForRateGameShow = 0;
    engine::DateTime m_lastUnfocusTime;
    int gameLoopsCnt = 0;
    bool isInstallSession = false;
    bool needGoNextLevel = false;
    bool needRestore = false;
    bool m_startUpClosed = false;
    bool m_waitingForSelection = false;
    bool m_levelRunning = false;
    LevelDiffPtr levelDiff;
    std::shared_ptr<Selection> m_sel = std::make_shared<Selection>();
    // The level-complete screen's answers of the current pass.
    bool m_continueDone = false;
    bool m_choiceDone = false;
    NextLevelScreenResult m_choice = NextLevelScreenResult::Home;
    quillmoor::modules::dq::IDQPanelChangeValuesAnimateStarter* m_starter = nullptr;
};
