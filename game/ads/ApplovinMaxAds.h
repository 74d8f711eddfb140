#pragma once
// The mediation provider's three ad units, one component each on its own child of the provider. The
// rewarded and the interstitial unit keep one ad of their format loaded: before every load they ask the
// bidding partner for a bid, they reload after every show and, after a failed load, after 2^min(6, n)
// seconds (n failed loads in a row). A show turns the SDK's callbacks into one result. The banner unit is
// set up once (a banner bid, the banner at the bottom centre with its extra parameters) and then shown and
// hidden. Every unit reports its paid impressions to the ads-targeting analytics. The ad-unit ids are
// settings (AdsSettings) and never logged.
#include <functional>
#include <string>

#include "ads/IApplovinMaxAd.h"
#include "ads/contracts/AdTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace platform {
struct MediationAdInfo;
enum class MediationAdFormat;
} // namespace platform

namespace quillmoor::ads {

// What the rewarded and the interstitial unit share: the load routine with its retries, the loaded ad's
// network and creative, the revenue report.
class ApplovinMaxFullScreenAd : public engine::Component, public IApplovinMaxAd {
public:
    // Seconds before the next load after `retryAttempt` failed loads in a row.
    static double RetryDelaySeconds(int retryAttempt);

    std::string NetworkName() const override;
    std::string CreativeID() const override;
    bool CanShow() const override;
    void Hide() override {}
    void Init(std::function<void()> complete) override;
    // Starts a load after `delay` seconds.
    void Load(float delay);
    int RetryAttempt() const { return mRetryAttempt; }

protected:
    virtual platform::MediationAdFormat Format() const = 0;
    virtual AdTypes AdType() const = 0;
    virtual const char* ClassName() const = 0;
    virtual std::string AdUnitId() const = 0;
    virtual void RequestBid(std::function<void()> complete) = 0;
    virtual void SubscribeShowCallbacks() = 0;

    engine::Routine LoadRoutine(float delay);
    void OnLoaded(const platform::MediationAdInfo& ad);
    void OnLoadFailed(const std::string& codeName, const std::string& message);
    void OnRevenuePaid(const platform::MediationAdInfo& ad);

    int mRetryAttempt = 0;
    bool mShowDone = false;
    AdShowResTypes mShowRes = AdShowResTypes::NotReady;
    std::string mNetworkName;
    std::string mCreativeID;
};

class ApplovinMaxAdRewarded : public ApplovinMaxFullScreenAd {
public:
    // The result of a rewarded show from what was seen: a click and a reward, a click only, a reward only,
    // neither (then `leftByCallbacks`: Canceled after a normal close, NotReady after a display failure).
    static AdShowResTypes BuildResult(bool wasClick, bool wasReward, AdShowResTypes leftByCallbacks);

    void Show(const std::string& placement, std::function<void(AdShowResTypes)> complete) override;

protected:
    platform::MediationAdFormat Format() const override;
    AdTypes AdType() const override { return AdTypes::Rewarded; }
    const char* ClassName() const override { return "ApplovinMaxAdRewarded"; }
    std::string AdUnitId() const override;
    void RequestBid(std::function<void()> complete) override;
    void SubscribeShowCallbacks() override;

private:
    engine::Routine ShowRoutine(std::function<void(AdShowResTypes)> complete);
    bool mWasClick = false;
    bool mWasReward = false;
};

class ApplovinMaxAdInterstitial : public ApplovinMaxFullScreenAd {
public:
    void Show(const std::string& placement, std::function<void(AdShowResTypes)> complete) override;

protected:
    platform::MediationAdFormat Format() const override;
    AdTypes AdType() const override { return AdTypes::Interstitial; }
    const char* ClassName() const override { return "ApplovinMaxAdInterstitial"; }
    std::string AdUnitId() const override;
    void RequestBid(std::function<void()> complete) override;
    void SubscribeShowCallbacks() override;

private:
    engine::Routine ShowRoutine(std::function<void(AdShowResTypes)> complete);
};

class ApplovinMaxAdBanner : public engine::Component, public IApplovinMaxAd {
public:
    std::string NetworkName() const override { return {}; }
    std::string CreativeID() const override { return {}; }
    bool CanShow() const override { return true; }
    // Shows the banner once set up and not already shown; `complete` hears Watched in every case.
    void Show(const std::string& placement, std::function<void(AdShowResTypes)> complete) override;
    void Hide() override;
    void Init(std::function<void()> complete) override;
    void InitializeBannerAds(std::function<void()> complete) { Init(std::move(complete)); }
    bool IsInitialized() const { return m_mInitialized; }
    bool IsShownNow() const { return m_bannerShowNow; }

private:
    engine::Routine SetUp(std::function<void()> complete);
    bool m_mInitialized = false;
    bool m_bannerShowNow = false;
};

class ApplovinMaxAdsFactory final : public IApplovinMaxAdsFactory {
public:
    IApplovinMaxAd* CreateAdInstance(ApplovingMaxAdsTypes adType, engine::GameObject* parent) override;
};

} // namespace quillmoor::ads
