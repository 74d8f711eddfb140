#pragma once
// The remove-ads offer shown automatically after enough wins.
//
// STAND-IN until the offers exist: there is no remove-ads purchase on this platform, so the automatic
// offer never shows and `complete` comes at once.
#include <functional>

namespace quillmoor::ads {

class RemoveAdsPopupController {
public:
    // Calls `complete` (may be empty) exactly once: when the popup closes, or at once when it does not show.
    static void CheckAutoShow(std::function<void()> complete);
};

} // namespace quillmoor::ads
