#pragma once
// The gameplay controller's daily entry points while no gameplay controller plays daily levels.
//
// STAND-IN until the gameplay controller takes over the daily levels: nothing is drawn. A prepared level is
// ready at once; play ends at once with Exit (nothing could be played), or, when a scripted result is set
// (the daily test driver), after that many seconds with it: a scripted Success does what a picture completed
// without a mistake or a hint does in the gameplay controller (the level's finish record, then the
// found-items, no-mistakes and no-hints achievement triggers) before it reports. Every other entry point
// completes at once.
#include <string>

#include "gameplay/contracts/IDailyGamePlayController.h"

namespace quillmoor::modules::dc {

class DailyGamePlayStandIn final : public gameplay::IDailyGamePlayController {
public:
    static DailyGamePlayStandIn& Instance();

    struct Script {
        bool active = false;
        gameplay::FinishResults result = gameplay::FinishResults::Exit;
        double afterSeconds = 0;
        int items = 10; // the found items a scripted win reports
    };
    void SetScript(Script script) { m_script = script; }

    void InitForGameDC(int year, int month, int day, std::shared_ptr<engine::BundleAsset> sceneGO,
                       bool needRestore, LevelTypes levelType, LevelTypes openedByLevelTypeSection,
                       LevelDiffPtr levelDiff, CompleteCallback completeCallback) override;
    void InitForFinishPreviewDC(int year, int month, int day, std::shared_ptr<engine::BundleAsset> sceneGO,
                                LevelTypes levelType, LevelTypes openedByLevelTypeSection,
                                LevelDiffPtr levelDiff, CompleteCallback completeCallback) override;
    void StartGame(FinishCallback finishCallback) override;
    void StartGameEndAnimOnly(FinishCallback finishCallback) override;
    void ShowDQNextState(CompleteCallback complete) override;
    void ExitSceneAnim(float duration, CompleteCallback complete) override;
    void UnloadUnUsed(CompleteCallback completeCallback) override;

private:
    Script m_script;
    std::string m_scene;
};

} // namespace quillmoor::modules::dc
