#pragma once
// One rewarded-ad attempt at a time, bound to the element that shows its wait state.
//
// STAND-IN until the ad-mediation provider exists: the attempt's readiness check goes to AdsManager, which
// has no provider, so every attempt ends at once, inside TryWatch, with complete(false) after the
// preloader's wait state has been shown and taken down again.
#include <functional>

#include "ads/contracts/IAdPreloader.h"
#include "ads/contracts/PlacementId.h"

namespace quillmoor::ads {

class TryWatchRewardAd {
public:
    // Ends a previous attempt, shows the wait state on `preloader` (may be null), switches the screen
    // blocker to `blockScreen` and runs the attempt; `complete` (called exactly once) gets true only when the
    // advertisement was watched.
    static void TryWatch(bool blockScreen, IAdPreloader* preloader, PlacementId needPlacement,
                         std::function<void(bool)> complete);
    // Ends a running attempt: blocker off, the preloader's UI restored when it still exists, complete(false).
    // Nothing without a running attempt.
    static void StopWatch();

    static bool IsWatching();
    static bool IsScreenBlocked();
};

} // namespace quillmoor::ads
