#include "ads/AdsProviderFactory.h"

#include <string>

#include "ads/FakeAdsProvider.h"
#include "engine/core/GameObject.h"

namespace quillmoor::ads {

AdsProviderFactory::AdsProviderFactory() = default;
AdsProviderFactory::~AdsProviderFactory() = default;

IAdsProvider* AdsProviderFactory::CreateAdsProvider(AdsProviderTypes needType, engine::GameObject* parent) {
    engine::GameObject* host =
        engine::GameObject::Create(std::string("AdsProvider_") + ToString(needType), parent);
    switch (needType) {
    case AdsProviderTypes::Fake:
        return host->AddComponent<FakeAdsProvider>();
    default:
        return nullptr;
    }
}

} // namespace quillmoor::ads
