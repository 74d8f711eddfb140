#pragma once
// The game's provider factory: a new object "AdsProvider_<kind>" under the parent, with the test provider for
// Fake or the mediation provider (over the unit factory) for ApplovinMax; null for the other kinds, whose
// empty object stays.
#include <memory>

#include "ads/IAdsProvider.h"

namespace quillmoor::ads {

class IApplovinMaxAdsFactory;

class AdsProviderFactory final : public IAdsProviderFactory {
public:
    AdsProviderFactory();
    ~AdsProviderFactory() override;
    IAdsProvider* CreateAdsProvider(AdsProviderTypes needType, engine::GameObject* parent) override;

private:
    std::shared_ptr<IApplovinMaxAdsFactory> mApplovinMaxAdsFactory;
};

} // namespace quillmoor::ads
