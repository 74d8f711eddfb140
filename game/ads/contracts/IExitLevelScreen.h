#pragma once
// The exit-level screen as the level session opens it (the caller sets the pause flag first and lifts it in
// `complete`). `complete(true)`: leave the level (Exit, or a skip by a watched ad); `complete(false)`: play
// on. Exactly once; at once with true when no screen can be shown.
#include <functional>
#include <memory>

namespace engine {
class Sprite;
}

namespace quillmoor::ads {

class IExitLevelScreen {
public:
    virtual ~IExitLevelScreen() = default;
    // The back button: the mode the screen works out (skip, skip cool-down, exit with or without preview).
    virtual void Show(std::shared_ptr<engine::Sprite> levelPreview, std::function<void(bool)> complete) = 0;
    // The back key when the screen's conditions do not hold: exit only, without preview.
    virtual void ShowNative(std::shared_ptr<engine::Sprite> levelPreview,
                            std::function<void(bool)> complete) = 0;

    // Not owned; null uninstalls. Main thread only.
    static void Install(IExitLevelScreen* screen) { s_installed = screen; }
    static IExitLevelScreen* Current() { return s_installed; }

private:
    static inline IExitLevelScreen* s_installed = nullptr;
};

} // namespace quillmoor::ads
