#include "content/DLCLoader.h"

#include "engine/base/Log.h"

namespace quillmoor::content {

void DLCLoader::Awake() {
    sInstance = this;
}

void DLCLoader::OnDestroy() {
    if (sInstance == this) {
        sInstance = nullptr;
    }
}

engine::Task<void> DLCLoader::Init(engine::CancellationToken /*cancelToken*/) {
    engine::Log::Info("[DLCLoader::Init] no content server on this platform");
    co_return;
}

void DLCLoader::LoadScene(LevelTypes /*levelType*/, LevelDiffPtr /*levelDiff*/,
                          std::function<void(std::shared_ptr<engine::BundleAsset>)> complete) {
    if (complete) {
        complete(nullptr);
    }
}

void DLCLoader::CheckNeedLoadSceneLogic(int /*level*/, LevelTypes /*levelType*/,
                                        std::function<void(ui::NeedLoadLevelScreenOkClickType)> complete) {
    if (complete) {
        complete(ui::NeedLoadLevelScreenOkClickType::Ok);
    }
}

void DLCLoader::TryLoadPreviewHiddenImage(int /*lvl*/, LevelTypes /*levelType*/,
                                          TextureLoadRequestPtr loadRequest) {
    if (loadRequest && loadRequest->IsActive && loadRequest->CompleteCallback) {
        auto callback = loadRequest->CompleteCallback; // the callback may drop the request
        callback(nullptr);
    }
}

} // namespace quillmoor::content
