#include "core/wiring/MainLoopGamePlay.h"

#include "engine/base/Log.h"
#include "engine/core/Time.h"

namespace {
void Call(const IMainLoopGamePlay::Done& done) {
    if (done) {
        done();
    }
}
} // namespace

void StandInMainLoopGamePlay::InitForGame(bool /*needRestore*/, LevelTypes /*levelType*/,
                                          LevelTypes /*section*/, LevelDiffPtr /*levelDiff*/,
                                          std::shared_ptr<engine::Sprite> /*preview*/, Done complete) {
    Call(complete);
}

void StandInMainLoopGamePlay::InitForFinishPreview(LevelTypes /*levelType*/, LevelTypes /*section*/,
                                                   LevelDiffPtr /*levelDiff*/, Done complete) {
    Call(complete);
}

void StandInMainLoopGamePlay::StartGame(Finish finish) {
    engine::Log::Info("[StandInMainLoopGamePlay::StartGame] no gameplay controller in this build");
    ++started;
    m_finish = std::move(finish);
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
    m_left -= engine::Time::DeltaTime();
    if (m_left <= 0) {
        m_left = -1;
        Finish finish = std::move(m_finish);
        m_finish = nullptr;
        if (finish) {
            finish(result);
        }
    }
}
