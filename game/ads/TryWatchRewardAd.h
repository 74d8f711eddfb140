#pragma once
// The one way in which buttons ask for a rewarded ad and learn whether the player earned the reward. One
// request runs at a time in the whole game: a new one ends the running one, whose caller hears false.
// While a request runs its element (an IAdPreloader) shows its spinner instead of its face and ignores
// clicks, and the screen may be blocked. The request asks the ads manager silently up to four times, a
// second apart, then once more with the no-ads warning, and shows the ad when it is there.
//
// Every path answers the caller exactly once, on the main thread: true only for a watched ad. Once the show
// has started the answer is the show's: stopping the request, a new request, the back key or the element
// going away then only give the element its face back; the caller still hears whether the ad was watched,
// so a watched ad's reward is never dropped.
#include <functional>

#include "ads/contracts/IAdPreloader.h"
#include "ads/contracts/PlacementId.h"

namespace quillmoor::ads {

class TryWatchRewardAd {
public:
    static constexpr int kSilentChecks = 4;
    static constexpr double kCheckIntervalSeconds = 1.0;

    // Ends a previous request, shows the wait state on `preloader` (may be null), switches the screen
    // blocker to `blockScreen` and runs the request; `complete` (called exactly once) gets true only when the
    // advertisement was watched.
    static void TryWatch(bool blockScreen, IAdPreloader* preloader, PlacementId needPlacement,
                         std::function<void(bool)> complete);
    // Ends a running request: blocker off, the preloader's face back when it still exists; before the show
    // has started the caller hears false, after it the show's own answer. Nothing without a running request.
    static void StopWatch();
    // The element of the running request went away.
    static void OnPreloaderDestroyed(IAdPreloader* preloader);

    static bool IsWatching();
    static bool IsScreenBlocked();
    // The running request has started its show.
    static bool IsShowing();
};

} // namespace quillmoor::ads
