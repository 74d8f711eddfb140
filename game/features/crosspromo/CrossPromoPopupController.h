#pragma once
// The cross-promotion popup that may take the place of an interstitial without an ad.
//
// STAND-IN until cross-promotion exists: no promotion is active, so the popup never shows and
// complete(false) comes at once.
#include <functional>

#include "ads/contracts/PlacementId.h"

namespace quillmoor::modules::crosspromo {

class CrossPromoPopupController {
public:
    // Calls `complete` (may be empty) exactly once: when the popup closes, or complete(false) at once.
    static void ShowPopupGameNextLevel(ads::PlacementId placement, std::function<void(bool)> complete);
};

} // namespace quillmoor::modules::crosspromo
