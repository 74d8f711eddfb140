#pragma once
// The hint offers (in-app purchase or rewarded ad) shown when the player runs out of hints.
//
// STAND-IN until the offers exist: there is no store and no rewarded ad, so every offer chain is empty and
// its completion comes at once.
#include <functional>

#include "ads/contracts/IAdPreloader.h"

namespace quillmoor::ads {

class HintForInAppOrAdsManager {
public:
    // Forgets that a rewarded hint was granted in the previous level.
    static void OnNewLevelStarted();
    // Calls `complete` (may be empty) exactly once; at once here.
    static void AutoShowPopups(IAdPreloader* adPreloader, std::function<void()> complete);
    static void ShowPopups(IAdPreloader* adPreloader, bool autoShow, std::function<void()> complete);

    static bool RewardedHintGrantedInThisLevel();
};

} // namespace quillmoor::ads
