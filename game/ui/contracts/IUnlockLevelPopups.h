#pragma once
// The unlock-level-by-ad popups as the level library opens them from a locked card (the popups sit above the
// screens, in the ads). `complete` (may be empty) runs once after the popup has closed, whether the level was
// opened or not (also at once when a popup of that kind is open already or none can be shown); the caller
// then reads the level's status to see whether it opened.
#include <functional>
#include <memory>

namespace engine {
class Sprite;
}

class IUnlockLevelPopups {
public:
    virtual ~IUnlockLevelPopups() = default;
    // Whether a locked regular card offers its popup (the configuration's switch).
    virtual bool RegularFeatureActive() = 0;
    virtual bool RareFeatureActive() = 0;
    virtual void ShowUnlockRegularScreen(int lvl, std::shared_ptr<engine::Sprite> preview,
                                         std::function<void()> complete) = 0;
    virtual void ShowUnlockRareScreen(int lvl, std::shared_ptr<engine::Sprite> preview,
                                      std::function<void()> complete) = 0;

    // Not owned; null uninstalls. Main thread only.
    static void Install(IUnlockLevelPopups* popups) { s_installed = popups; }
    static IUnlockLevelPopups* Current() { return s_installed; }

private:
    static inline IUnlockLevelPopups* s_installed = nullptr;
};
