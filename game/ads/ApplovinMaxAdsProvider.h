#pragma once
// The production provider over the ad-mediation SDK: it starts the bidding partner, then the SDK with its
// key and the privacy flags from the consent flow (set before the SDK starts), waits until the SDK reports
// itself initialised (relaying its country code), then makes the three ad units (interstitial, rewarded,
// banner) as children and dispatches readiness, shows and the banner to them by format. Before it has
// finished nothing is ready, a show answers NotReady and a banner asked for is shown once the banner unit
// is ready. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "ads/IAdsProvider.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace quillmoor::ads {

class IApplovinMaxAd;
class IApplovinMaxAdsFactory;

class ApplovinMaxAdsProvider : public engine::Component, public IAdsProvider {
public:
    static ApplovinMaxAdsProvider* Instance() { return s_Instance; }

    void SetupDI(std::shared_ptr<IApplovinMaxAdsFactory> factory) { mAdsTypesFactory = std::move(factory); }

    void Init(std::function<void()> complete) override;
    engine::Event<std::string>& OnConsentInitedEvent() override { return m_onConsentInited; }
    std::string GetNetworkName(AdTypes adType) override;
    std::string GetCreativeID(AdTypes adType) override;
    void ShowDebug() override;
    bool AdIsReady(PlacementId placement, AdTypes adType) override;
    void ShowAd(PlacementId placement, AdTypes adType, std::function<void(AdShowResTypes)> callback) override;
    void ShowBanner() override;
    void HideBanner() override;
    // Allows or forbids the banner; false also hides it.
    void ActivateBanner(bool active);

    bool IsInited() const { return mInited; }
    bool IsSdkInited() const { return mSDKInited; }
    IApplovinMaxAd* Unit(AdTypes adType) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine InitRoutine(std::function<void()> complete);

    static inline ApplovinMaxAdsProvider* s_Instance = nullptr;
    engine::Event<std::string> m_onConsentInited;
    bool mInited = false;
    bool mSDKInited = false;
    IApplovinMaxAd* mAdInterstitial = nullptr;
    IApplovinMaxAd* mAdRewarded = nullptr;
    IApplovinMaxAd* mAdBanner = nullptr;
    bool mShowBannerAfterInit = false;
    bool mCanShowBanner = true;
    std::shared_ptr<IApplovinMaxAdsFactory> mAdsTypesFactory;
};

} // namespace quillmoor::ads
