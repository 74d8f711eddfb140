/*
 * Builds the object that hosts an ad provider and puts the provider component of the asked kind on
 * it. One unit factory, made together with this factory, is shared by the mediation providers it
 * creates.
 */
#include "ads/AdsProviderFactory.h"

#include <string>

#include "ads/ApplovinMaxAds.h"
#include "ads/ApplovinMaxAdsProvider.h"
#include "ads/FakeAdsProvider.h"
#include "engine/core/GameObject.h"

namespace quillmoor::ads {

AdsProviderFactory::AdsProviderFactory()
    : mApplovinMaxAdsFactory(std::make_shared<ApplovinMaxAdsFactory>()) {}
AdsProviderFactory::~AdsProviderFactory() = default;

IAdsProvider* AdsProviderFactory::CreateAdsProvider(AdsProviderTypes needType, engine::GameObject* parent) {
    engine::GameObject* host =
        engine::GameObject::Create(std::string("AdsProvider_") + ToString(needType), parent);
    switch (needType) {
    case AdsProviderTypes::Fake:
        return host->AddComponent<FakeAdsProvider>();
    case AdsProviderTypes::ApplovinMax: {
        auto* provider = host->AddComponent<ApplovinMaxAdsProvider>();
        // The unit factory goes in before the provider reaches the caller, so it is there when the
        // caller starts it.
        provider->SetupDI(mApplovinMaxAdsFactory);
        return provider;
    }
    default:
        return nullptr;
    }
}

} // namespace quillmoor::ads
