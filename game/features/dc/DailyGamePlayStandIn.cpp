/*
 * Stands in for playing a daily level: it logs the calls and reports results without running a
 * scene. The init calls remember the scene's name for later log lines and complete during the
 * call. StartGame then either reports Exit at once or runs the script, which waits, applies the
 * effects of a win and reports its result.
 */
#include "features/dc/DailyGamePlayStandIn.h"

#include "core/state/GlobalGameData.h"
#include "core/util/Coroutiner.h"
#include "engine/base/Log.h"
#include "engine/content/BundleAsset.h"
#include "features/achievements/AchievesManager.h"

namespace quillmoor::modules::dc {

namespace {

void Call(const std::function<void()>& f) {
    if (f) {
        f();
    }
}

engine::Routine ScriptedFinish(DailyGamePlayStandIn::Script script,
                               DailyGamePlayStandIn::FinishCallback finish) {
    co_await engine::Wait::Seconds(script.afterSeconds);
    // Only a success saves and triggers achievements, and it does so before the finish callback,
    // which can therefore rely on both having been done.
    if (script.result == gameplay::FinishResults::Success) {
        GlobalGameData::SaveDataFinishScreen();
        achieves::AchievesManager::TriggerPuzzlePieces(script.items);
        achieves::AchievesManager::TriggerAnyLevelsWithoutMistakes();
        achieves::AchievesManager::TriggerLevelsWithoutHints();
    }
    engine::Log::Info("[DailyGamePlayStandIn] level finished: " +
                      std::to_string(static_cast<int>(script.result)));
    if (finish) {
        finish(script.result);
    }
}

} // namespace

DailyGamePlayStandIn& DailyGamePlayStandIn::Instance() {
    static DailyGamePlayStandIn instance;
    return instance;
}

void DailyGamePlayStandIn::InitForGameDC(int year, int month, int day,
                                         std::shared_ptr<engine::BundleAsset> sceneGO, bool needRestore,
                                         LevelTypes levelType, LevelTypes /*openedBy*/,
                                         LevelDiffPtr /*levelDiff*/, CompleteCallback completeCallback) {
    // Just the name is kept, not the bundle. A null scene gives an empty name and the init still
    // completes.
    m_scene = sceneGO ? sceneGO->Name() : std::string();
    engine::Log::Info("[DailyGamePlayStandIn] InitForGameDC " + std::to_string(year) + "_" +
                      std::to_string(month) + "_" + std::to_string(day) + " type " + ToString(levelType) +
                      " scene " + m_scene + (needRestore ? " restore" : ""));
    Call(completeCallback);
}

void DailyGamePlayStandIn::InitForFinishPreviewDC(int year, int month, int day,
                                                  std::shared_ptr<engine::BundleAsset> sceneGO,
                                                  LevelTypes levelType, LevelTypes /*openedBy*/,
                                                  LevelDiffPtr /*levelDiff*/,
                                                  CompleteCallback completeCallback) {
    m_scene = sceneGO ? sceneGO->Name() : std::string();
    engine::Log::Info("[DailyGamePlayStandIn] InitForFinishPreviewDC " + std::to_string(year) + "_" +
                      std::to_string(month) + "_" + std::to_string(day) + " type " + ToString(levelType) +
                      " scene " + m_scene);
    Call(completeCallback);
}

void DailyGamePlayStandIn::StartGame(FinishCallback finishCallback) {
    engine::Log::Info("[DailyGamePlayStandIn] StartGame " + m_scene);
    // Without an active script the callback runs before StartGame returns, so the caller must have
    // its own state ready beforehand.
    if (!m_script.active) {
        if (finishCallback) {
            finishCallback(gameplay::FinishResults::Exit);
        }
        return;
    }
    // The script stays active afterwards, so the next StartGame plays it again unless it is
    // changed.
    Coroutiner::StartCoroutine(ScriptedFinish(m_script, std::move(finishCallback)));
}

void DailyGamePlayStandIn::StartGameEndAnimOnly(FinishCallback /*finishCallback*/) {
    engine::Log::Info("[DailyGamePlayStandIn] StartGameEndAnimOnly " + m_scene);
}

void DailyGamePlayStandIn::ShowDQNextState(CompleteCallback complete) {
    Call(complete);
}

// The duration is ignored and completion comes during the call.
void DailyGamePlayStandIn::ExitSceneAnim(float /*duration*/, CompleteCallback complete) {
    Call(complete);
}

void DailyGamePlayStandIn::UnloadUnUsed(CompleteCallback completeCallback) {
    // Log lines show an empty scene name from here until the next init.
    m_scene.clear();
    Call(completeCallback);
}

} // namespace quillmoor::modules::dc
