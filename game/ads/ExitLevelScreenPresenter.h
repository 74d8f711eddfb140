#pragma once
// The exit-level popup (with its skip-level offer) as gameplay drives it.
//
// STAND-IN until the screens exist: nothing can be shown, so the player's request to leave stands: both
// forms answer true (exit) exactly once, at once.
#include <functional>
#include <memory>

namespace engine {
class Sprite;
}

namespace quillmoor::ads {

class ExitLevelScreenPresenter {
public:
    explicit ExitLevelScreenPresenter(std::shared_ptr<engine::Sprite> levelPreviewSprite)
        : m_levelPreviewSprite(std::move(levelPreviewSprite)) {}

    // complete(true): leave the level (or a skip was taken); complete(false): the popup was closed.
    void Show(std::function<void(bool)> complete);
    // The plain exit confirmation without preview.
    void ShowNative(std::function<void(bool)> complete);

private:
    std::shared_ptr<engine::Sprite> m_levelPreviewSprite;
};

} // namespace quillmoor::ads
