#pragma once
// Steps both daily play flows take the same way: waiting for a callback, the need-to-download popup, the
// release of unused resources, and the level-complete screen's two answers. Each step routine runs as a
// child of a flow's routine; `Reply` is the flag a callback sets and the flow polls once a frame.
#include <functional>
#include <memory>
#include <string>

#include "content/contracts/NeedLoadLevelScreenOkClickType.h"
#include "engine/core/Routine.h"
#include "features/dc/DailyFlowServices.h"
#include "ui/contracts/NextLevelScreenResult.h"

namespace engine {
class BundleAsset;
}

namespace quillmoor::modules::dc {

template <class T> struct Reply {
    bool done = false;
    T value{};
    void Set(T v) {
        value = std::move(v);
        done = true;
    }
};
struct Signal {
    bool done = false;
};

// Waits until the reply has come.
template <class R> engine::RoutineWait Arrived(std::shared_ptr<R> reply) {
    return engine::Wait::Until([reply] { return reply->done; });
}
inline std::function<void()> Raise(std::shared_ptr<Signal> signal) {
    return [signal] { signal->done = true; };
}

// The need-to-download popup until its button, then hidden again; *ok is whether the player asked to try
// again.
engine::Routine AskToDownload(DailyFlowServices& services, std::shared_ptr<Reply<bool>> ok);
// The engine's release of unused resources, waited for, then one frame more.
engine::Routine ReleaseUnusedAndAFrame(DailyFlowServices& services);
// The scene bundle at `path` from the content server (one try).
engine::Routine DownloadScene(DailyFlowServices& services, std::string path,
                              std::shared_ptr<Reply<std::shared_ptr<engine::BundleAsset>>> scene);
// The interstitial of `placement` when it is ready, waited for whatever its result.
engine::Routine InterstitialIfReady(DailyFlowServices& services, ads::PlacementId placement);

// What a level-complete screen answers: first Continue with the quest panel's animation starter, later the
// final result. A screen without the quest panel answers only the final result.
struct NextLevelAnswers {
    bool continued = false;
    dq::IDQPanelChangeValuesAnimateStarter* starter = nullptr;
    bool finished = false;
    ui::NextLevelScreenResult result = ui::NextLevelScreenResult::Home;

    DailyFlowServices::NextLevelStateCallback Callback(std::shared_ptr<NextLevelAnswers> self);
};

} // namespace quillmoor::modules::dc
