#pragma once
// The unlock routes of locked levels as the screens reach them (ads::ILevelUnlockOffers): the unlock popups
// of regular and rare levels and a rewarded advertisement at the unlock placement of a level type.
#include "ads/contracts/ILevelUnlockOffers.h"

class LevelUnlockOffers final : public quillmoor::ads::ILevelUnlockOffers {
public:
    void ShowUnlockRegular(int level, std::shared_ptr<engine::Sprite> sprite,
                           std::function<void()> closed) override;
    void ShowUnlockRare(int level, std::shared_ptr<engine::Sprite> sprite,
                        std::function<void()> closed) override;
    void TryWatchUnlockAd(LevelTypes placementType, quillmoor::ads::IAdPreloader* preloader,
                          std::function<void(bool)> complete) override;
};
