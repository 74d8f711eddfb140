#pragma once
// The component of the scene "main" that runs the game. When it first becomes active it counts a new play
// session when one is due and starts its routine, which brings the main scene's services up and closes the
// start-up: the splash's bar goes from 0.95 to 1 and the splash is hidden.
//
// So far the routine stops there and the scene idles: the level library, the content gate and gameplay,
// which the rest of the loop drives, do not exist yet.
#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

enum class LevelTypes : int;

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
    // The first start waits at most this long for level 1's hidden preview, then starts without it.
    static constexpr double kFirstStartPreviewWaitSeconds = 5.0;

    // Raised just before a level of any type other than Regular is entered (level, level type).
    static inline engine::Event<int, LevelTypes> OnAdditionalLevelStartedEvent;

    quillmoor::gameplay::GamePlayController* m_gamePlayController = nullptr; // set in the scene
    quillmoor::content::IDLCLoader* m_dlcLoader =
        nullptr; // from the service registry unless the scene set it

    MainController();

    // Counts a new play session in "quillmoor_sessions_counter" when kNewSessionMinutes have passed since
    // the application last lost focus.
    void IncrementSession();

    // Where the routine is: false until the splash has been hidden.
    bool StartUpClosed() const { return m_startUpClosed; }
    int WinCountForRateGameShow() const { return m_mWinCntForRateGameShow; }
    engine::DateTime LastUnfocusTime() const { return m_lastUnfocusTime; }

protected:
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    engine::Routine InitializeCoroutine();
    // The first start: level 1 at once, with its hidden preview, without the library or the content gate.
    engine::Routine FirstStartCoroutine();

    int m_mWinCntForRateGameShow = 0;
    engine::DateTime m_lastUnfocusTime;
    int gameLoopsCnt = 0;
    bool isInstallSession = false;
    bool needGoNextLevel = false;
    bool m_startUpClosed = false;
    bool m_levelDone = false;
};
