#pragma once
// The level-content downloader as the main loop and gameplay reach it (through the service registry): load a
// level's scene, pass the content gate before a level starts, and serve a level's hidden preview.
#include <functional>
#include <memory>

#include "content/contracts/LevelDiff.h"
#include "content/contracts/LevelTypes.h"
#include "content/contracts/NeedLoadLevelScreenOkClickType.h"
#include "content/contracts/TextureLoadRequest.h"

namespace engine {
class BundleAsset;
}

namespace quillmoor::content {

class IDLCLoader {
public:
    virtual ~IDLCLoader() = default;
    // Returns at once; `complete` gets the level's scene template once, or null when it cannot be opened.
    virtual void LoadScene(LevelTypes levelType, LevelDiffPtr levelDiff,
                           std::function<void(std::shared_ptr<engine::BundleAsset>)> complete) = 0;
    // The content gate: returns at once; `complete` (may be empty) exactly once with Ok (the content is
    // present) or Close (the player gave up a needed download).
    virtual void
    CheckNeedLoadSceneLogic(int level, LevelTypes levelType,
                            std::function<void(ui::NeedLoadLevelScreenOkClickType)> complete) = 0;
    // Returns at once; an active request gets its CompleteCallback later (or during the call).
    virtual void TryLoadPreviewHiddenImage(int lvl, LevelTypes levelType,
                                           TextureLoadRequestPtr loadRequest) = 0;
};

} // namespace quillmoor::content
