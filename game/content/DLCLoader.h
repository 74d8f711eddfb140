#pragma once
// The level-content downloader: keeps the on-device cache ahead of the player and is how the rest of the
// game reaches level content. A component under the services root for the whole process, registered as
// IDLCLoader and started as a game service before the scene "main" loads.
//
//   prefetch windows   when the achieved Regular level changes, and when a level of another type starts, the
//                      scene bundles and preview pairs of the next levels are appended to two queues
//   prefetch routines  two endless routines serve the queues' heads one at a time: skip what is cached,
//                      wait for connectivity, download through the workers; a failing head waits (growing
//                      pauses) and moves to the tail, so one bad file never blocks the queue
//   on-demand previews a preview a card asks for and the cache lacks waits in a per-level list while its
//                      download runs: at most 4 in flight per kind, at most one start per frame; loads nobody
//                      waits for any more are dropped
//   the scene gate     before a level starts its scene bundle must be cached: downloaded behind the
//                      preloader's percent bar while online, through the need-to-download popup while offline
//                      or after repeated failures, answering Ok or Close
//   LoadScene          the level's scene template from the cache or the packaged files
//
// Content download is switched by GlobalGameData::DLC_Active: off, nothing is queued and scenes and
// previews come from the packaged files. Levels below their type's begin levels always do. Main thread.
//
// Index: [Service] [Windows] [Routines] [Gate and scenes] [Previews] [Cache tests]
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "content/contracts/IDLCLoader.h"
#include "core/startup/IGameService.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace quillmoor::content {

class DLCLoader : public engine::Component, public IDLCLoader, public IGameService {
public:
    // The content of one level: its number within its own type, and the type. Compared field by field.
    struct LevelTypeKey {
        int Level = 0;
        LevelTypes LevelType = LevelTypes::Regular;
        bool operator==(const LevelTypeKey&) const = default;
    };

    static constexpr int kMaxOnDemandInFlight = 4;              // per kind (active, hidden)
    static constexpr double kIdleSeconds = 1.0;                 // an empty prefetch queue looks again after
    static constexpr double kScenePrefetchRetrySeconds = 5.0;   // first pause after a failed scene prefetch
    static constexpr double kPreviewPrefetchRetrySeconds = 1.0; // first pause after a failed preview prefetch
    static constexpr double kMaxPrefetchRetrySeconds = 60.0;    // pauses double per failure up to this
    static constexpr double kOnDemandRetrySeconds = 1.0;
    // Failed downloads in a row after which the gate, though online, offers the popup (and with it Close).
    static constexpr int kGateFailuresBeforePopup = 3;

    // [Service]
    static DLCLoader* Instance() { return sInstance; }
    // The main loop's event raised before a level of another type than Regular starts (level, type); the
    // start-up wiring hands it over, since the main loop sits above content delivery.
    static void SetAdditionalLevelStartedEvent(engine::Event<int, LevelTypes>* event);
    engine::Task<void> Init(engine::CancellationToken cancelToken) override;

    // [IDLCLoader]
    void LoadScene(LevelTypes levelType, LevelDiffPtr levelDiff,
                   std::function<void(std::shared_ptr<engine::BundleAsset>)> complete) override;
    void CheckNeedLoadSceneLogic(int level, LevelTypes levelType,
                                 std::function<void(ui::NeedLoadLevelScreenOkClickType)> complete) override;
    void TryLoadPreviewHiddenImage(int lvl, LevelTypes levelType, TextureLoadRequestPtr loadRequest) override;

    // [Previews] The level cards' entry points (through the live downloader).
    static void LoadPreviewActiveImage(int lvl, LevelTypes levelType, TextureLoadRequestPtr loadRequest);
    static void LoadPreviewHiddenImage(int lvl, LevelTypes levelType, TextureLoadRequestPtr loadRequest);
    // A request for a preview the cache lacks: the packaged files below the type's preview begin level (or
    // with content download off), else the on-demand download.
    void LoadPreviewActiveImageFromBundle(int lvl, LevelTypes levelType, TextureLoadRequestPtr loadRequest);
    void LoadPreviewHiddenImageFromBundle(int lvl, LevelTypes levelType, TextureLoadRequestPtr loadRequest);
    void OnPreviewActiveLoadProgress(int level, LevelTypes levelType, float progress);
    void OnPreviewHiddenLoadProgress(int level, LevelTypes levelType, float progress);

    // [Windows]
    void OnRegularLevelChanged(int level);
    void OnAdditionalLevelChanged(int level, LevelTypes levelType);

    // [Cache tests] Both the file and its manifest, of the manifest's size.
    static bool ImagesActiveBundleLoaded(int num, LevelTypes levelType);
    static bool ImagesHiddenBundleLoaded(int num, LevelTypes levelType);
    static bool SceneBundleLoaded(int num, LevelTypes levelType);

    // [State, for tests and tools]
    const std::vector<LevelTypeKey>& ScenesQueue() const { return mLoadScenesQueue; }
    const std::vector<LevelTypeKey>& ImagesQueue() const { return mLoadImagesQueue; }
    size_t OnDemandInFlight(bool active) const { return (active ? mActive : mHidden).inLoad.size(); }
    size_t OnDemandQueued(bool active) const { return (active ? mActive : mHidden).queue.size(); }
    size_t OnDemandWaitLists(bool active) const { return (active ? mActive : mHidden).waitReqs.size(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // One kind of on-demand preview load (active or hidden).
    struct OnDemand {
        bool active = true;
        std::vector<LevelTypeKey> queue;  // not started yet, in arrival order
        std::vector<LevelTypeKey> inLoad; // in flight, at most kMaxOnDemandInFlight
        std::vector<std::pair<LevelTypeKey, std::vector<TextureLoadRequestPtr>>> waitReqs;
        std::vector<TextureLoadRequestPtr>* Waiting(const LevelTypeKey& key);
        // Takes the key out of the queue, the in-flight list and the wait lists; its requests are returned.
        std::vector<TextureLoadRequestPtr> Take(const LevelTypeKey& key);
    };

    void Window(int level, LevelTypes type, int scenesBegin, int scenesToCache, int previewsBegin,
                int previewsToCache, int maxLevel);
    static void Append(std::vector<LevelTypeKey>& queue, LevelTypeKey key);
    void HandOver(OnDemand& kind, int lvl, LevelTypes levelType, TextureLoadRequestPtr loadRequest);
    void OnProgress(OnDemand& kind, int level, LevelTypes levelType, float progress);

    engine::Routine ScenePrefetchRoutine();
    engine::Routine PreviewPrefetchRoutine();
    engine::Routine OnDemandProcessor(bool active);
    engine::Routine OnDemandLoad(LevelTypeKey key, bool active);
    engine::Routine GateRoutine(int level, LevelTypes levelType,
                                std::function<void(ui::NeedLoadLevelScreenOkClickType)> complete);

    static inline DLCLoader* sInstance = nullptr;

    std::vector<LevelTypeKey> mLoadScenesQueue;
    std::vector<LevelTypeKey> mLoadImagesQueue;
    OnDemand mActive{true};
    OnDemand mHidden{false};
    bool mStarted = false;
};

} // namespace quillmoor::content
