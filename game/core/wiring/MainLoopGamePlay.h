#pragma once
// What the main loop asks of the gameplay controller to play one level of the level library: prepare it (to
// play, restoring saved progress when asked, or to show the finished picture), start it with a finish
// callback, show the daily-quest finish state, animate the way back to the menu and release the scene.
// Every completion is called exactly once, on the main thread, possibly during the call.
//
// StandInMainLoopGamePlay answers for a build or a test without a gameplay controller: a level is ready at
// once and, once started, stays in play (as a player who does not move) unless a test sets winAfterSeconds,
// after which it ends with `result`, so the loop's own accounting runs end to end.
#include <functional>
#include <memory>

#include "content/contracts/LevelDiff.h"
#include "content/contracts/LevelTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "gameplay/contracts/FinishResults.h"

namespace engine {
class Sprite;
}
namespace quillmoor::gameplay {
class GamePlayController;
}

class IMainLoopGamePlay {
public:
    using Done = std::function<void()>;
    using Loaded = std::function<void(bool loaded)>; // false: the level could not be built
    using Finish = std::function<void(quillmoor::gameplay::FinishResults)>;

    virtual ~IMainLoopGamePlay() = default;
    virtual void InitForGame(bool needRestore, LevelTypes levelType, LevelTypes section,
                             LevelDiffPtr levelDiff, std::shared_ptr<engine::Sprite> previewSprite,
                             Loaded complete) = 0;
    virtual void InitForFinishPreview(LevelTypes levelType, LevelTypes section, LevelDiffPtr levelDiff,
                                      Loaded complete) = 0;
    virtual void StartGame(Finish finish) = 0;
    // Plays the finished picture's end animation; never calls `finish`.
    virtual void StartGameEndAnimOnly(Finish finish) = 0;
    virtual void ShowDQNextState(Done complete) = 0;
    virtual void ExitSceneAnim(float duration, Done complete) = 0;
    virtual void UnloadUnUsed(Done complete) = 0;
};

class StandInMainLoopGamePlay final : public engine::Component, public IMainLoopGamePlay {
public:
    quillmoor::gameplay::FinishResults result = quillmoor::gameplay::FinishResults::Success;
    double winAfterSeconds = -1; // negative: never
    int started = 0;

    void InitForGame(bool needRestore, LevelTypes levelType, LevelTypes section, LevelDiffPtr levelDiff,
                     std::shared_ptr<engine::Sprite> previewSprite, Loaded complete) override;
    void InitForFinishPreview(LevelTypes levelType, LevelTypes section, LevelDiffPtr levelDiff,
                              Loaded complete) override;
    void StartGame(Finish finish) override;
    void StartGameEndAnimOnly(Finish finish) override;
    void ShowDQNextState(Done complete) override;
    void ExitSceneAnim(float duration, Done complete) override;
    void UnloadUnUsed(Done complete) override;

protected:
    void Update() override;

private:
    Finish m_finish;
    double m_left = -1;
};

// The gameplay controller of the main scene as the main loop plays levels with it.
class GamePlayControllerLevelPlayer final : public IMainLoopGamePlay {
public:
    explicit GamePlayControllerLevelPlayer(quillmoor::gameplay::GamePlayController& controller)
        : m_controller(controller) {}
    void InitForGame(bool needRestore, LevelTypes levelType, LevelTypes section, LevelDiffPtr levelDiff,
                     std::shared_ptr<engine::Sprite> previewSprite, Loaded complete) override;
    void InitForFinishPreview(LevelTypes levelType, LevelTypes section, LevelDiffPtr levelDiff,
                              Loaded complete) override;
    void StartGame(Finish finish) override;
    void StartGameEndAnimOnly(Finish finish) override;
    void ShowDQNextState(Done complete) override;
    void ExitSceneAnim(float duration, Done complete) override;
    void UnloadUnUsed(Done complete) override;

private:
    quillmoor::gameplay::GamePlayController& m_controller;
};
