#pragma once
// One pending request for a level's preview picture, owned by the asker. The asker fills Path, Level and
// CompleteCallback, sets IsActive, and gives the request up by clearing IsActive; only active requests are
// ever answered.
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Event.h"

namespace engine {
class Sprite;
}

namespace quillmoor::content {

class TextureLoadRequest {
public:
    int Level = 0;
    std::string Path; // below a bundles root: "images/previews/12_hidden", "images/previews/3_rare_active"
    bool IsActive = false;
    // The preview sprite, or null when the bundle held none.
    std::function<void(std::shared_ptr<engine::Sprite>)> CompleteCallback;
    engine::Event<float> OnProgressUpdatedEvent; // download progress 0..1, raised only while active

    // Keeps the progress and reports it while the request is active.
    void LoadProgress(float progress) {
        mLoadProgress = progress;
        if (IsActive) {
            OnProgressUpdatedEvent.Raise(progress);
        }
    }
    float Progress() const { return mLoadProgress; }

private:
    float mLoadProgress = 0;
};

using TextureLoadRequestPtr = std::shared_ptr<TextureLoadRequest>;

} // namespace quillmoor::content
