#pragma once
// What the gameplay controller offers the daily-challenge and daily-quest play flows: a level prepared from a
// scene the flow downloaded itself (as a game, or as the finished picture of a day already completed), play
// with a finish callback, the picture's end animation alone, the daily-quest finish state, the way back to
// the menu and the release of the scene. The gameplay controller implements it; the main loop hands it to the
// daily features when the main scene starts.
//
// Calling order: InitForGameDC (wait for its callback) -> StartGame -> the finish callback; or
// InitForFinishPreviewDC (wait) -> StartGameEndAnimOnly. Afterwards ShowDQNextState when the daily-quest
// state is to be shown, ExitSceneAnim, and UnloadUnUsed before the next level is prepared.
//
// Every completion is called exactly once (a completion may be empty), on the main thread, possibly during
// the call.
#include <functional>
#include <memory>

#include "content/contracts/LevelDiff.h"
#include "content/contracts/LevelTypes.h"
#include "gameplay/contracts/FinishResults.h"

namespace engine {
class BundleAsset;
}

namespace quillmoor::gameplay {

class IDailyGamePlayController {
public:
    using CompleteCallback = std::function<void()>;
    using FinishCallback = std::function<void(FinishResults)>;

    virtual ~IDailyGamePlayController() = default;

    // The level of that date built from `sceneGO` (the scene template the flow downloaded; no download and no
    // waiting for one), restoring saved in-level progress when `needRestore`. `completeCallback` when the
    // level is ready to start: built, input off, the start curtain shown. A null scene leaves the level
    // unbuilt and still calls back, so that a flow never waits for ever.
    virtual void InitForGameDC(int year, int month, int day, std::shared_ptr<engine::BundleAsset> sceneGO,
                               bool needRestore, LevelTypes levelType, LevelTypes openedByLevelTypeSection,
                               LevelDiffPtr levelDiff, CompleteCallback completeCallback) = 0;
    // The same without restore, then set up to show the finished picture in the finish frame.
    virtual void InitForFinishPreviewDC(int year, int month, int day,
                                        std::shared_ptr<engine::BundleAsset> sceneGO, LevelTypes levelType,
                                        LevelTypes openedByLevelTypeSection, LevelDiffPtr levelDiff,
                                        CompleteCallback completeCallback) = 0;
    // Starts play; `finishCallback` later gets Success, Exit or RestartByPause.
    virtual void StartGame(FinishCallback finishCallback) = 0;
    // Plays only the picture's end animation, input off; never calls `finishCallback`.
    virtual void StartGameEndAnimOnly(FinishCallback finishCallback) = 0;
    // Moves the finish frame into the daily-quest layout of the level-complete screen; `complete` when shown
    // (at once while daily quests are off).
    virtual void ShowDQNextState(CompleteCallback complete) = 0;
    // Ends the level's presentation under the screen fader over `duration` seconds and switches the HUD back
    // to the menu, then `complete`.
    virtual void ExitSceneAnim(float duration, CompleteCallback complete) = 0;
    // Destroys the level scene and frees what nothing uses any more, then `completeCallback`.
    virtual void UnloadUnUsed(CompleteCallback completeCallback) = 0;
};

} // namespace quillmoor::gameplay
