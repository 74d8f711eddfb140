#pragma once
// The level-content downloader: a component under the services root, registered as IDLCLoader and started
// as a game service before the scene "main" loads.
//
// STAND-IN until content delivery exists: there is no content server and no cache, so its start completes
// at once, the content gate answers Ok during the call (the packaged levels need no download), LoadScene
// answers null (no scene bundle can be opened here) and a hidden-preview request gets a null sprite at
// once while it is active.
#include "content/contracts/IDLCLoader.h"
#include "core/startup/IGameService.h"
#include "engine/core/Component.h"

namespace quillmoor::content {

class DLCLoader : public engine::Component, public IDLCLoader, public IGameService {
public:
    // The live downloader, or null.
    static DLCLoader* Instance() { return sInstance; }

    engine::Task<void> Init(engine::CancellationToken cancelToken) override;

    void LoadScene(LevelTypes levelType, LevelDiffPtr levelDiff,
                   std::function<void(std::shared_ptr<engine::BundleAsset>)> complete) override;
    void CheckNeedLoadSceneLogic(int level, LevelTypes levelType,
                                 std::function<void(ui::NeedLoadLevelScreenOkClickType)> complete) override;
    void TryLoadPreviewHiddenImage(int lvl, LevelTypes levelType, TextureLoadRequestPtr loadRequest) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline DLCLoader* sInstance = nullptr;
};

} // namespace quillmoor::content
