/*
 * Turns callback-style services into routines a flow can await. Each step hands out a callback
 * holding a shared flag and then waits on that flag, so a callback that runs during the call is
 * handled like a later one. Shared ownership keeps the flag valid for a callback that outlives the
 * routine.
 */
#include "features/dc/DailyFlowSteps.h"

#include "engine/content/BundleAsset.h"

namespace quillmoor::modules::dc {

engine::Routine AskToDownload(DailyFlowServices& services, std::shared_ptr<Reply<bool>> ok) {
    auto answer = std::make_shared<Reply<ui::NeedLoadLevelScreenOkClickType>>();
    services.ShowNeedLoadLevelScreenForDlc([answer](ui::NeedLoadLevelScreenOkClickType type) {
        // The first answer wins; a repeated callback cannot overwrite it.
        if (!answer->done) {
            answer->Set(type);
        }
    });
    engine::RoutineWait answered = Arrived(answer);
    co_await std::move(answered);
    auto hidden = std::make_shared<Signal>();
    services.HideNeedLoadLevelScreen(Raise(hidden));
    engine::RoutineWait gone = Arrived(hidden);
    co_await std::move(gone);
    // Set only after the popup has gone, and for a refusal too: done means answered, value tells
    // whether to retry.
    ok->Set(answer->value == ui::NeedLoadLevelScreenOkClickType::Ok);
}

engine::Routine ReleaseUnusedAndAFrame(DailyFlowServices& services) {
    auto released = std::make_shared<Signal>();
    services.UnloadUnusedAssets(Raise(released));
    engine::RoutineWait wait = Arrived(released);
    co_await std::move(wait);
    co_await engine::Wait::NextFrame();
}

// The path is taken by value so that the routine owns its copy across the wait; services is a
// reference and must outlive it.
engine::Routine DownloadScene(DailyFlowServices& services, std::string path,
                              std::shared_ptr<Reply<std::shared_ptr<engine::BundleAsset>>> scene) {
    services.LoadAssetBundleFromWeb(path, [scene](std::shared_ptr<engine::BundleAsset> asset) {
        // A null asset also ends the wait, so the caller has to check the value.
        if (!scene->done) {
            scene->Set(std::move(asset));
        }
    });
    engine::RoutineWait wait = Arrived(scene);
    co_await std::move(wait);
}

engine::Routine InterstitialIfReady(DailyFlowServices& services, ads::PlacementId placement) {
    if (!services.AdIsReady(placement)) {
        co_return;
    }
    auto shown = std::make_shared<Signal>();
    services.ShowAd(placement, [shown](ads::AdShowResTypes) { shown->done = true; });
    engine::RoutineWait wait = Arrived(shown);
    co_await std::move(wait);
}

DailyFlowServices::NextLevelStateCallback NextLevelAnswers::Callback(std::shared_ptr<NextLevelAnswers> self) {
    return [self](ui::NextLevelScreenResult result, dq::IDQPanelChangeValuesAnimateStarter* starter) {
        // ContinueClick followed by Home gives continued with the starter, then finished with
        // result Home. A second ContinueClick before the end counts as the final result, and
        // anything after that is ignored.
        if (result == ui::NextLevelScreenResult::ContinueClick && !self->continued && !self->finished) {
            self->continued = true;
            self->starter = starter;
            return;
        }
        if (!self->finished) {
            self->finished = true;
            self->result = result;
        }
    };
}

} // namespace quillmoor::modules::dc
