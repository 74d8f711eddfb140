#pragma once
// One ad unit of the mediation provider (interstitial, rewarded or banner), and the factory that makes them.
#include <functional>
#include <string>

#include "ads/contracts/AdShowResTypes.h"

namespace engine {
class GameObject;
}

namespace quillmoor::ads {

// The order differs from AdTypes.
enum class ApplovingMaxAdsTypes : int { Interstitial = 0, Rewarded = 1, Banner = 2 };
const char* ToString(ApplovingMaxAdsTypes type);

class IApplovinMaxAd {
public:
    virtual ~IApplovinMaxAd() = default;
    // The loaded ad's network and creative, "" while none is loaded.
    virtual std::string NetworkName() const = 0;
    virtual std::string CreativeID() const = 0;
    virtual bool CanShow() const = 0;
    // `complete` (may be empty) hears the result exactly once.
    virtual void Show(const std::string& placement, std::function<void(AdShowResTypes)> complete) = 0;
    virtual void Hide() = 0;
    virtual void Init(std::function<void()> complete) = 0;
};

class IApplovinMaxAdsFactory {
public:
    virtual ~IApplovinMaxAdsFactory() = default;
    // A unit on a new object "ApplovingMaxAd_<kind>" under `parent`; null for another value.
    virtual IApplovinMaxAd* CreateAdInstance(ApplovingMaxAdsTypes adType, engine::GameObject* parent) = 0;
};

} // namespace quillmoor::ads
