/*
 * Runs a full-screen ad as two routines that meet in the SDK's callbacks. LoadRoutine waits for
 * the bid and calls LoadAd; onLoaded stores the ad's names, onLoadFailed schedules the next try,
 * and a hidden or undisplayable ad starts a new load. ShowRoutine clears mShowDone, calls ShowAd
 * and waits until onHidden or onDisplayFailed sets it, then gives the caller the result. These
 * fields belong to the component, not to the call, so one show must finish before the next begins.
 * SubscribeShowCallbacks has to run before the first load.
 */
#include "ads/ApplovinMaxAds.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "ads/AdsSettings.h"
#include "ads/AmazonAds.h"
#include "core/state/GlobalGameData.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "platform/AdMediationSdk.h"
#include "services/AdsTargetingAnalyticsManager.h"

namespace quillmoor::ads {

namespace {

using platform::AdMediationSdk;
using platform::MediationAdFormat;
using platform::MediationAdInfo;
using platform::MediationErrorInfo;

// A free function because the banner unit does not derive from ApplovinMaxFullScreenAd, yet
// reports its impressions in the same way.
void ReportRevenue(const char* className, AdTypes type, const MediationAdInfo& ad) {
    // Exactly -1 means no value; a revenue of 0 passes this test and is logged and reported.
    if (ad.revenue == -1) {
        return; // the network gave none
    }
    const std::string country = AdMediationSdk::GetSdkConfiguration().countryCode;
    // The ad-unit id is a setting of the deployment and stays out of the log.
    engine::Log::Info(
        std::string("[") + className + "] OnAdRevenuePaidEvent. Revenue: " + engine::ToText(ad.revenue) +
        "; CountryCode:" + country + "; NetworkName:" + ad.networkName + "; Placement:" + ad.placement);
    // Unlike the log line above, the event carries the ad-unit id. The amount is passed on
    // unconverted and labelled as US dollars.
    services::AdsTargetingAnalyticsManager::LOG_EVENT_AD_REVENUE(ad.revenue, "USD", ad.adUnitIdentifier,
                                                                 ad.networkName, country, ad.adFormat, type);
}

} // namespace

const char* ToString(ApplovingMaxAdsTypes type) {
    switch (type) {
    case ApplovingMaxAdsTypes::Interstitial:
        return "Interstitial";
    case ApplovingMaxAdsTypes::Rewarded:
        return "Rewarded";
    case ApplovingMaxAdsTypes::Banner:
        return "Banner";
    }
    // Reached only by a value that has no case above; callers get an empty string, never a null
    // pointer.
    return "";
}

// [Full-screen units]

double ApplovinMaxFullScreenAd::RetryDelaySeconds(int retryAttempt) {
    // The attempt count is held between 0 and 6: 1 gives 2 seconds, 3 gives 8, 6 gives 64, and 9
    // still gives 64. A negative count is treated as 0 and gives 1 second.
    return std::pow(2.0, std::min(6, std::max(0, retryAttempt)));
}

// The stored name outlives the ad it came from, since nothing clears it after a show. The CanShow
// test keeps it from being returned while no ad is ready; CreativeID works the same way.
std::string ApplovinMaxFullScreenAd::NetworkName() const {
    return CanShow() ? mNetworkName : std::string();
}

std::string ApplovinMaxFullScreenAd::CreativeID() const {
    return CanShow() ? mCreativeID : std::string();
}

// Asks the SDK on each call and keeps no flag of its own, so the answer follows the SDK's state
// even when no callback has run.
bool ApplovinMaxFullScreenAd::CanShow() const {
    return AdMediationSdk::IsAdReady(Format(), AdUnitId());
}

// The callbacks are registered first so that the outcome of the first load can reach this unit.
// `complete` runs before that load starts, so it tells that the unit is set up and not that an ad
// is ready.
void ApplovinMaxFullScreenAd::Init(std::function<void()> complete) {
    SubscribeShowCallbacks();
    if (complete) {
        complete();
    }
    Load(0);
}

void ApplovinMaxFullScreenAd::Load(float delay) {
    StartCoroutine(LoadRoutine(delay));
}

engine::Routine ApplovinMaxFullScreenAd::LoadRoutine(float delay) {
    if (delay > 0) {
        co_await engine::Wait::Seconds(delay);
    }
    engine::Log::Info(std::string("[") + ClassName() + "] StartLoad after delay:" + engine::ToText(delay));
    // The flag is shared between this routine and the bid callback, so it stays valid whichever of
    // the two ends last. If the callback runs inside RequestBid, the flag is already true when the
    // wait begins.
    auto bid = std::make_shared<bool>(false);
    RequestBid([bid] { *bid = true; });
    engine::RoutineWait answered = engine::Wait::Until([bid] { return *bid; });
    // LoadAd must come after this wait, because a bid attached later would miss the auction. The
    // wait ends even without a bid, as AmazonAds calls back on errors and on its time limit too.
    co_await std::move(answered);
    AdMediationSdk::LoadAd(Format(), AdUnitId());
}

void ApplovinMaxFullScreenAd::OnLoaded(const MediationAdInfo& ad) {
    mNetworkName = ad.networkName;
    mCreativeID = ad.creativeIdentifier;
    // Ends the row of failures: after five failed loads and one success, the next failure waits 2
    // seconds again and not 64.
    mRetryAttempt = 0;
}

void ApplovinMaxFullScreenAd::OnLoadFailed(const std::string& codeName, const std::string& message) {
    engine::Log::Info(std::string("[") + ClassName() + "] " +
                      (AdType() == AdTypes::Rewarded ? "Rewarded" : "Interstitial") +
                      " ad failed to load with error code: " + codeName + "; msg:" + message);
    // Counted before the delay is worked out, so the first failure waits 2 seconds and the second
    // 4. There is no upper limit on tries; from the sixth failure on they simply follow at 64
    // seconds.
    ++mRetryAttempt;
    Load(static_cast<float>(RetryDelaySeconds(mRetryAttempt)));
}

void ApplovinMaxFullScreenAd::OnRevenuePaid(const MediationAdInfo& ad) {
    ReportRevenue(ClassName(), AdType(), ad);
}

// [Rewarded]

AdShowResTypes ApplovinMaxAdRewarded::BuildResult(bool wasClick, bool wasReward,
                                                  AdShowResTypes leftByCallbacks) {
    // The pair has to be tested before the single flags, or a click with a reward would come back
    // as a plain Clicked.
    if (wasClick && wasReward) {
        return AdShowResTypes::ClickAndWatch;
    }
    if (wasClick) {
        return AdShowResTypes::Clicked;
    }
    if (wasReward) {
        return AdShowResTypes::Watched;
    }
    return leftByCallbacks;
}

MediationAdFormat ApplovinMaxAdRewarded::Format() const {
    return MediationAdFormat::Rewarded;
}

std::string ApplovinMaxAdRewarded::AdUnitId() const {
    return AdsSettings::Get().rewardedUnitId;
}

void ApplovinMaxAdRewarded::RequestBid(std::function<void()> complete) {
    AmazonAds::RequestRewardedVideo(AdUnitId(), std::move(complete));
}

void ApplovinMaxAdRewarded::SubscribeShowCallbacks() {
    platform::MediationAdCallbacks c;
    // The SDK holds these callbacks beyond this call, so they capture a handle and not `this`.
    // Each one that touches the unit checks Get() first and does nothing once the unit is gone.
    engine::Handle<ApplovinMaxAdRewarded> self(this);
    c.onLoaded = [self](const std::string&, const MediationAdInfo& ad) {
        if (auto* u = self.Get()) {
            u->OnLoaded(ad);
        }
    };
    c.onLoadFailed = [self](const std::string&, const MediationErrorInfo& e) {
        if (auto* u = self.Get()) {
            u->OnLoadFailed(platform::ToString(e.code), e.message);
        }
    };
    c.onDisplayed = [](const std::string&, const MediationAdInfo&) {
        engine::Log::Info("[ApplovinMaxAdRewarded] displayed");
    };
    c.onClicked = [self](const std::string&, const MediationAdInfo&) {
        if (auto* u = self.Get()) {
            u->mWasClick = true;
        }
    };
    c.onRewardReceived = [self](const std::string&, const MediationAdInfo&) {
        engine::Log::Info("Rewarded ad received reward");
        if (auto* u = self.Get()) {
            u->mWasReward = true;
        }
    };
    c.onHidden = [self](const std::string&, const MediationAdInfo&) {
        if (auto* u = self.Get()) {
            u->Load(0);
            // Canceled is set only when neither a click nor a reward was seen. With either flag
            // set, BuildResult ignores mShowRes, so its old value does no harm.
            if (!u->mWasClick && !u->mWasReward) {
                u->mShowRes = AdShowResTypes::Canceled;
            }
            u->mShowDone = true;
        }
    };
    c.onDisplayFailed = [self](const std::string&, const MediationErrorInfo& e, const MediationAdInfo&) {
        engine::Log::Info(std::string("[ApplovinMaxAdRewarded] display failed: ") +
                          platform::ToString(e.code) + "; " + e.message);
        if (auto* u = self.Get()) {
            // A failed display also starts a fresh load, as a normal close does, so the next show
            // does not depend on the ad that failed.
            u->Load(0);
            u->mShowRes = AdShowResTypes::NotReady;
            u->mShowDone = true;
        }
    };
    c.onRevenuePaid = [self](const std::string&, const MediationAdInfo& ad) {
        if (auto* u = self.Get()) {
            u->OnRevenuePaid(ad);
        }
    };
    AdMediationSdk::SetCallbacks(MediationAdFormat::Rewarded, std::move(c));
}

void ApplovinMaxAdRewarded::Show(const std::string& /*placement*/,
                                 std::function<void(AdShowResTypes)> complete) {
    StartCoroutine(ShowRoutine(std::move(complete)));
}

engine::Routine ApplovinMaxAdRewarded::ShowRoutine(std::function<void(AdShowResTypes)> complete) {
    // Everything the callbacks write is reset before ShowAd, so a click or reward from the
    // previous show cannot count for this one.
    mShowDone = false;
    mWasClick = false;
    mWasReward = false;
    mShowRes = AdShowResTypes::NotReady;
    if (CanShow()) {
        engine::Log::Info("[ApplovinMaxAdRewarded] Showing;");
        AdMediationSdk::ShowAd(MediationAdFormat::Rewarded, AdUnitId());
    } else {
        engine::Log::Info("[ApplovinMaxAdRewarded] Ad not ready");
        // No callback will come when nothing is shown, so the routine ends its own wait. Both
        // flags are still false and the caller hears NotReady.
        mShowDone = true;
    }
    engine::RoutineWait done = engine::Wait::Until([this] { return mShowDone; });
    co_await std::move(done);
    if (complete) {
        // The flags are read when the routine resumes, not when the ad closes, so a reward that
        // arrives after onHidden but before this point still counts.
        complete(BuildResult(mWasClick, mWasReward, mShowRes));
    }
}

// [Interstitial]

MediationAdFormat ApplovinMaxAdInterstitial::Format() const {
    return MediationAdFormat::Interstitial;
}

std::string ApplovinMaxAdInterstitial::AdUnitId() const {
    return AdsSettings::Get().interstitialUnitId;
}

void ApplovinMaxAdInterstitial::RequestBid(std::function<void()> complete) {
    AmazonAds::RequestInterstitial(AdUnitId(), std::move(complete));
}

void ApplovinMaxAdInterstitial::SubscribeShowCallbacks() {
    platform::MediationAdCallbacks c;
    engine::Handle<ApplovinMaxAdInterstitial> self(this);
    c.onLoaded = [self](const std::string&, const MediationAdInfo& ad) {
        if (auto* u = self.Get()) {
            u->OnLoaded(ad);
        }
    };
    c.onLoadFailed = [self](const std::string&, const MediationErrorInfo& e) {
        if (auto* u = self.Get()) {
            u->OnLoadFailed(platform::ToString(e.code), e.message);
        }
    };
    c.onDisplayed = [](const std::string&, const MediationAdInfo&) {
        engine::Log::Info("[ApplovinMaxAdInterstitial] displayed");
    };
    c.onClicked = [self](const std::string&, const MediationAdInfo&) {
        // Only an interim mark: onHidden reads it and turns it into ClickAndWatch when the ad
        // closes.
        if (auto* u = self.Get()) {
            u->mShowRes = AdShowResTypes::Clicked;
        }
    };
    c.onHidden = [self](const std::string&, const MediationAdInfo&) {
        if (auto* u = self.Get()) {
            u->Load(0);
            // An interstitial has no reward to miss, so closing it without a click counts as
            // Watched; this unit never answers Canceled.
            u->mShowRes = u->mShowRes == AdShowResTypes::Clicked ? AdShowResTypes::ClickAndWatch
                                                                 : AdShowResTypes::Watched;
            u->mShowDone = true;
        }
    };
    c.onDisplayFailed = [self](const std::string&, const MediationErrorInfo& e, const MediationAdInfo&) {
        engine::Log::Info(std::string("[ApplovinMaxAdInterstitial] display failed: ") +
                          platform::ToString(e.code) + "; " + e.message);
        if (auto* u = self.Get()) {
            u->Load(0);
            u->mShowRes = AdShowResTypes::NotReady;
            u->mShowDone = true;
        }
    };
    c.onRevenuePaid = [self](const std::string&, const MediationAdInfo& ad) {
        if (auto* u = self.Get()) {
            u->OnRevenuePaid(ad);
        }
    };
    AdMediationSdk::SetCallbacks(MediationAdFormat::Interstitial, std::move(c));
}

void ApplovinMaxAdInterstitial::Show(const std::string& /*placement*/,
                                     std::function<void(AdShowResTypes)> complete) {
    StartCoroutine(ShowRoutine(std::move(complete)));
}

engine::Routine ApplovinMaxAdInterstitial::ShowRoutine(std::function<void(AdShowResTypes)> complete) {
    mShowDone = false; // the result keeps its last value until the callbacks change it
    if (CanShow()) {
        engine::Log::Info("[ApplovinMaxAdInterstitial] Showing;");
        AdMediationSdk::ShowAd(MediationAdFormat::Interstitial, AdUnitId());
    } else {
        engine::Log::Info("[ApplovinMaxAdInterstitial] Ad not ready");
        mShowRes = AdShowResTypes::NotReady;
        mShowDone = true;
    }
    engine::RoutineWait done = engine::Wait::Until([this] { return mShowDone; });
    co_await std::move(done);
    if (complete) {
        complete(mShowRes);
    }
}

// [Banner]

void ApplovinMaxAdBanner::Init(std::function<void()> complete) {
    StartCoroutine(SetUp(std::move(complete)));
}

engine::Routine ApplovinMaxAdBanner::SetUp(std::function<void()> complete) {
    platform::MediationAdCallbacks c;
    c.onRevenuePaid = [](const std::string&, const MediationAdInfo& ad) {
        ReportRevenue("ApplovinMaxAdBanner", AdTypes::Banner, ad);
    };
    AdMediationSdk::SetCallbacks(MediationAdFormat::Banner, std::move(c));
    const std::string id = AdsSettings::Get().bannerUnitId;
    // As in LoadRoutine, the banner is created only after the partner has answered or timed out,
    // so that its bid can take part in the auction.
    auto bid = std::make_shared<bool>(false);
    AmazonAds::RequestBanner(id, [bid] { *bid = true; });
    engine::RoutineWait answered = engine::Wait::Until([bid] { return *bid; });
    co_await std::move(answered);
    AdMediationSdk::CreateBanner(id);
    AdMediationSdk::SetBannerExtraParameter(id, "adaptive_banner",
                                            GlobalGameData::Ads_AdaptiveBannerActive() ? "true" : "false");
    // Zero or a negative interval sends no parameter at all and leaves the refresh rate to the
    // SDK.
    if (const int refresh = GlobalGameData::BannerRefreshIntervalSecs(); refresh > 0) {
        AdMediationSdk::SetBannerExtraParameter(id, "ad_refresh_seconds", engine::ToText(refresh));
    }
    AdMediationSdk::SetBannerBackgroundColor(id, 0, 0, 0, 0);
    // Must be set before `complete` runs: the provider's callback may call Show from there, and
    // Show does nothing while this is false.
    m_mInitialized = true;
    if (complete) {
        complete();
    }
}

void ApplovinMaxAdBanner::Show(const std::string& /*placement*/,
                               std::function<void(AdShowResTypes)> complete) {
    // m_bannerShowNow makes ShowBanner and HideBanner calls to the SDK strictly alternate, so
    // repeated Show or Hide calls have no further effect.
    if (m_mInitialized && !m_bannerShowNow) {
        AdMediationSdk::ShowBanner(AdsSettings::Get().bannerUnitId);
        m_bannerShowNow = true;
    }
    if (complete) {
        complete(AdShowResTypes::Watched);
    }
}

void ApplovinMaxAdBanner::Hide() {
    if (m_mInitialized && m_bannerShowNow) {
        AdMediationSdk::HideBanner(AdsSettings::Get().bannerUnitId);
        m_bannerShowNow = false;
    }
}

// [Factory]

IApplovinMaxAd* ApplovinMaxAdsFactory::CreateAdInstance(ApplovingMaxAdsTypes adType,
                                                        engine::GameObject* parent) {
    switch (adType) {
    case ApplovingMaxAdsTypes::Interstitial:
        return engine::GameObject::Create("ApplovingMaxAd_Interstitial", parent)
            ->AddComponent<ApplovinMaxAdInterstitial>();
    case ApplovingMaxAdsTypes::Rewarded:
        return engine::GameObject::Create("ApplovingMaxAd_Rewarded", parent)
            ->AddComponent<ApplovinMaxAdRewarded>();
    case ApplovingMaxAdsTypes::Banner:
        return engine::GameObject::Create("ApplovingMaxAd_Banner", parent)
            ->AddComponent<ApplovinMaxAdBanner>();
    }
    // A type without a case gives null; the provider tests each unit for null before using it.
    return nullptr;
}

} // namespace quillmoor::ads
