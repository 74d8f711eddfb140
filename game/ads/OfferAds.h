#pragma once
// The advertisements as the offers use them: readiness and show by placement for the popups that run their
// own readiness loop, and the one-attempt rewarded watch for the offers that hand their wait state to it.
// By default every call goes to AdsManager and TryWatchRewardAd; a test installs its own source so that it
// decides which placement is ready and what a show answers.
#include <functional>

#include "ads/contracts/AdShowResTypes.h"
#include "ads/contracts/IAdPreloader.h"
#include "ads/contracts/PlacementId.h"

namespace quillmoor::ads {

class IOfferAds {
public:
    virtual ~IOfferAds() = default;
    // `dontShowWarning` false: the no-ads warning appears when nothing is ready.
    virtual bool AdIsReady(PlacementId placement, bool dontShowWarning) = 0;
    // `complete` exactly once, on the main thread.
    virtual void ShowAd(PlacementId placement, std::function<void(AdShowResTypes)> complete) = 0;
    // One rewarded attempt with `preloader` showing its wait state; `complete(watched)` exactly once.
    virtual void TryWatch(bool blockScreen, IAdPreloader* preloader, PlacementId placement,
                          std::function<void(bool)> complete) = 0;
    virtual void StopWatch() = 0;
};

class OfferAds {
public:
    // The installed source, else the one over AdsManager and TryWatchRewardAd.
    static IOfferAds& Current();
    // Not owned; null restores the default. Main thread only.
    static void Install(IOfferAds* source);
};

} // namespace quillmoor::ads
