#pragma once
// What the ads manager asks of an ad provider: the mediation provider or the test provider. A provider calls
// the ShowAd callback exactly once per call, on the main thread.
#include <functional>
#include <string>

#include "ads/AdsProviderTypes.h"
#include "ads/contracts/AdShowResTypes.h"
#include "ads/contracts/AdTypes.h"
#include "ads/contracts/PlacementId.h"
#include "engine/base/Event.h"

namespace engine {
class GameObject;
}

namespace quillmoor::ads {

class IAdsProvider {
public:
    virtual ~IAdsProvider() = default;
    virtual void Init(std::function<void()> complete) = 0;
    // Raised once the ad network has started, with the country code it reports.
    virtual engine::Event<std::string>& OnConsentInitedEvent() = 0;
    virtual std::string GetNetworkName(AdTypes adType) = 0;
    virtual std::string GetCreativeID(AdTypes adType) = 0;
    virtual void ShowDebug() = 0;
    virtual bool AdIsReady(PlacementId placement, AdTypes adType) = 0;
    virtual void ShowAd(PlacementId placement, AdTypes adType,
                        std::function<void(AdShowResTypes)> callback) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};

class IAdsProviderFactory {
public:
    virtual ~IAdsProviderFactory() = default;
    // A provider on a new object under `parent`; null for a kind it cannot build.
    virtual IAdsProvider* CreateAdsProvider(AdsProviderTypes needType, engine::GameObject* parent) = 0;
};

} // namespace quillmoor::ads
