#pragma once
// How the screens open a locked level out of turn: the unlock popups of regular and rare levels, and a
// rewarded advertisement at the unlock placement of a level type, bound to the element that shows its wait
// state. The ads area implements it and the start-up wiring installs it; without one installed, every popup
// closes at once with the level still locked and every advertisement fails.
#include <functional>
#include <memory>

#include "content/contracts/LevelTypes.h"

namespace engine {
class Sprite;
}

namespace quillmoor::ads {

class IAdPreloader;

class ILevelUnlockOffers {
public:
    virtual ~ILevelUnlockOffers() = default;
    // `closed` exactly once, after the popup has gone (whether or not it opened the level).
    virtual void ShowUnlockRegular(int level, std::shared_ptr<engine::Sprite> sprite,
                                   std::function<void()> closed) = 0;
    virtual void ShowUnlockRare(int level, std::shared_ptr<engine::Sprite> sprite,
                                std::function<void()> closed) = 0;
    // A rewarded advertisement at the unlock placement of `placementType`, with the screen blocked;
    // `complete` exactly once, true when it was watched.
    virtual void TryWatchUnlockAd(LevelTypes placementType, IAdPreloader* preloader,
                                  std::function<void(bool)> complete) = 0;

    // Not owned; null uninstalls. Main thread only.
    static void Install(ILevelUnlockOffers* offers) { s_installed = offers; }
    static ILevelUnlockOffers* Current() { return s_installed; }

private:
    static inline ILevelUnlockOffers* s_installed = nullptr;
};

} // namespace quillmoor::ads
