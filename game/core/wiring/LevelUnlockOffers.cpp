/*
 * Forwards the locked-level offers of ILevelUnlockOffers to static entry points of the ads module
 * and keeps no state of its own.
 */
#include "core/wiring/LevelUnlockOffers.h"

#include "ads/AdsManager.h"
#include "ads/TryWatchRewardAd.h"
#include "ads/UnlockLevelPopups.h"

void LevelUnlockOffers::ShowUnlockRegular(int level, std::shared_ptr<engine::Sprite> sprite,
                                          std::function<void()> closed) {
    quillmoor::ads::UnlockRegularLevelScreenController::Show(level, std::move(sprite), std::move(closed));
}

void LevelUnlockOffers::ShowUnlockRare(int level, std::shared_ptr<engine::Sprite> sprite,
                                       std::function<void()> closed) {
    quillmoor::ads::UnlockRareLevelScreenController::Show(level, std::move(sprite), std::move(closed));
}

void LevelUnlockOffers::TryWatchUnlockAd(LevelTypes placementType, quillmoor::ads::IAdPreloader* preloader,
                                         std::function<void(bool)> complete) {
    // The placement is derived from the level type here, so callers pass only the type; the
    // preloader pointer goes on as given and the callback is moved along.
    quillmoor::ads::TryWatchRewardAd::TryWatch(
        true, preloader, quillmoor::ads::AdsManager::GetPlacementForLevelType(placementType),
        std::move(complete));
}
