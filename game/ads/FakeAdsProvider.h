#pragma once
// The test provider: every ad is always ready, and a show opens a full-screen test view ("prefabs/FakeAd"
// under the scene object "FakeAdsContainer") whose two buttons end the ad as watched or cancelled. No ad
// network is involved; the banner and the debugger do nothing.
#include "ads/IAdsProvider.h"
#include "engine/core/Component.h"

namespace quillmoor::ads {

class FakeAdsProvider : public engine::Component, public IAdsProvider {
public:
    static constexpr const char* kViewPath = "prefabs/FakeAd";
    static constexpr const char* kContainerName = "FakeAdsContainer";

    void Init(std::function<void()> complete) override;
    engine::Event<std::string>& OnConsentInitedEvent() override { return m_onConsentInited; } // never raised
    std::string GetNetworkName(AdTypes) override { return {}; }
    std::string GetCreativeID(AdTypes) override { return {}; }
    void ShowDebug() override {}
    bool AdIsReady(PlacementId, AdTypes) override { return true; }
    // A new test view each time. Without the container or the template the callback hears NotReady at once.
    void ShowAd(PlacementId placement, AdTypes adType, std::function<void(AdShowResTypes)> callback) override;
    void ShowBanner() override {}
    void HideBanner() override {}

private:
    engine::Event<std::string> m_onConsentInited;
};

} // namespace quillmoor::ads
