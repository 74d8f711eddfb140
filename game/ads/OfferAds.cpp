/*
 * Sends the offers' ad calls through one replaceable pointer, with a stateless forwarder as the
 * default.
 */
#include "ads/OfferAds.h"

#include <utility>

#include "ads/AdsManager.h"
#include "ads/TryWatchRewardAd.h"

namespace quillmoor::ads {

namespace {
class ManagerAds final : public IOfferAds {
public:
    bool AdIsReady(PlacementId placement, bool dontShowWarning) override {
        return AdsManager::AdIsReady(placement, dontShowWarning);
    }
    void ShowAd(PlacementId placement, std::function<void(AdShowResTypes)> complete) override {
        AdsManager::ShowAd(placement, std::move(complete));
    }
    void TryWatch(bool blockScreen, IAdPreloader* preloader, PlacementId placement,
                  std::function<void(bool)> complete) override {
        TryWatchRewardAd::TryWatch(blockScreen, preloader, placement, std::move(complete));
    }
    void StopWatch() override { TryWatchRewardAd::StopWatch(); }
};

// Must outlive its installation, since Current dereferences it; install null before destroying it.
IOfferAds* s_installed = nullptr;
} // namespace

IOfferAds& OfferAds::Current() {
    // Made on the first call and kept, so the default is there again as soon as the pointer is
    // null.
    static ManagerAds manager;
    return s_installed ? *s_installed : manager;
}

void OfferAds::Install(IOfferAds* source) {
    s_installed = source;
}

} // namespace quillmoor::ads
