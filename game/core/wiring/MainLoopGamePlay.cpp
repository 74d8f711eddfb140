/*
 * Two ways of playing a level stand behind one interface. The first needs no gameplay: it answers
 * each preparation, transition and release request before the call returns, and ends a started
 * level from a countdown that its per-frame update runs down. The second passes each request on to
 * the gameplay controller it holds by reference, so that controller must outlive it, and the
 * completions come when the controller calls them.
 */
#include "core/wiring/MainLoopGamePlay.h"

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "gameplay/GamePlayController.h"

namespace {
void Call(const IMainLoopGamePlay::Done& done) {
    if (done) {
        done();
    }
}
} // namespace

void StandInMainLoopGamePlay::InitForGame(bool /*needRestore*/, LevelTypes /*levelType*/,
                                          LevelTypes /*section*/, LevelDiffPtr /*levelDiff*/,
                                          std::shared_ptr<engine::Sprite> /*preview*/, Loaded complete) {
    // Runs inside the call, so whatever the callback writes to must be set up before the caller
    // gets here.
    if (complete) {
        complete(true);
    }
}

void StandInMainLoopGamePlay::InitForFinishPreview(LevelTypes /*levelType*/, LevelTypes /*section*/,
                                                   LevelDiffPtr /*levelDiff*/, Loaded complete) {
    if (complete) {
        complete(true);
    }
}

void StandInMainLoopGamePlay::StartGame(Finish finish) {
    engine::Log::Info("[StandInMainLoopGamePlay::StartGame] no gameplay controller in this build");
    ++started;
    // A second start before the end replaces the earlier callback, which is then never called.
    m_finish = std::move(finish);
    // A negative value leaves the countdown idle, so the callback is kept but not called; 0 ends
    // the level on the next update.
    m_left = winAfterSeconds;
}

void StandInMainLoopGamePlay::StartGameEndAnimOnly(Finish /*finish*/) {}

void StandInMainLoopGamePlay::ShowDQNextState(Done complete) {
    Call(complete);
}

void StandInMainLoopGamePlay::ExitSceneAnim(float /*duration*/, Done complete) {
    Call(complete);
}

void StandInMainLoopGamePlay::UnloadUnUsed(Done complete) {
    Call(complete);
}

void StandInMainLoopGamePlay::Update() {
    if (m_left < 0) {
        return;
    }
    // With 0.05 s set and frames of 0.02 s, the time left goes 0.03, 0.01, -0.01, and the third
    // update ends the level.
    m_left -= engine::Time::DeltaTime();
    if (m_left <= 0) {
        // The countdown and the stored callback are cleared before the call, so a callback that
        // starts another level keeps its new values.
        m_left = -1;
        Finish finish = std::move(m_finish);
        m_finish = nullptr;
        if (finish) {
            finish(result);
        }
    }
}

// [GamePlayControllerLevelPlayer]

void GamePlayControllerLevelPlayer::InitForGame(bool needRestore, LevelTypes levelType, LevelTypes section,
                                                LevelDiffPtr levelDiff,
                                                std::shared_ptr<engine::Sprite> preview, Loaded complete) {
    m_controller.InitForGame(needRestore, levelType, section, std::move(levelDiff), std::move(preview),
                             std::move(complete));
}

void GamePlayControllerLevelPlayer::InitForFinishPreview(LevelTypes levelType, LevelTypes section,
                                                         LevelDiffPtr levelDiff, Loaded complete) {
    m_controller.InitForFinishPreview(levelType, section, std::move(levelDiff), std::move(complete));
}

void GamePlayControllerLevelPlayer::StartGame(Finish finish) {
    m_controller.StartGame(std::move(finish));
}

void GamePlayControllerLevelPlayer::StartGameEndAnimOnly(Finish finish) {
    m_controller.StartGameEndAnimOnly(std::move(finish));
}

void GamePlayControllerLevelPlayer::ShowDQNextState(Done complete) {
    m_controller.ShowDQNextState(std::move(complete));
}

void GamePlayControllerLevelPlayer::ExitSceneAnim(float duration, Done complete) {
    m_controller.ExitSceneAnim(duration, std::move(complete));
}

void GamePlayControllerLevelPlayer::UnloadUnUsed(Done complete) {
    m_controller.UnloadUnUsed(std::move(complete));
}
