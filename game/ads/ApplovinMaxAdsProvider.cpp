/*
 * Brings the mediation SDK up in one routine and then routes calls to the units it made.
 * InitRoutine passes two gates: mSDKInited, set by the SDK's handler, lets it make the units, and
 * mInited, set at its end, opens the public methods to them. Init must therefore be called before
 * any ad can be shown. Banner wishes go through two further flags, one that remembers an early
 * request and one that forbids the banner altogether.
 */
#include "ads/ApplovinMaxAdsProvider.h"

#include "ads/AdsSettings.h"
#include "ads/AmazonAds.h"
#include "ads/ApplovinMaxAds.h"
#include "ads/MediationConsent.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "platform/AdMediationSdk.h"

namespace quillmoor::ads {

namespace {
using platform::AdMediationSdk;

// Reads the values back from the SDK, so the log shows what it holds. The second value tells a
// refusal (false, true) from an answer never given (false, false).
std::string ConsentState() {
    return std::string("has consent: ") + (AdMediationSdk::HasUserConsent() ? "true" : "false") +
           "; consent set: " + (AdMediationSdk::IsUserConsentSet() ? "true" : "false");
}
} // namespace

void ApplovinMaxAdsProvider::Awake() {
    s_Instance = this;
}

void ApplovinMaxAdsProvider::OnDestroy() {
    // With two providers alive, the later Awake owns s_Instance; destroying the earlier one must
    // not clear the pointer to the later.
    if (s_Instance == this) {
        s_Instance = nullptr;
    }
}

void ApplovinMaxAdsProvider::Init(std::function<void()> complete) {
    StartCoroutine(InitRoutine(std::move(complete)));
}

engine::Routine ApplovinMaxAdsProvider::InitRoutine(std::function<void()> complete) {
    engine::Handle<ApplovinMaxAdsProvider> self(this);
    // Registered before InitializeSdk, since the wait below ends only when this handler sets
    // mSDKInited. A missed call would leave the routine waiting forever.
    AdMediationSdk::SetSdkInitializedHandler(
        [self](const platform::MediationSdkConfiguration& configuration) {
            ApplovinMaxAdsProvider* provider = self.Get();
            if (!provider) {
                return;
            }
            engine::Log::Info("[ApplovinMaxAdsProvider] SDK initialised; country code: " +
                              configuration.countryCode);
            // Set before the event is raised, so listeners already see IsSdkInited() as true. The
            // units are made only after the wait below, so a listener asking for an ad at this
            // moment gets NotReady.
            provider->mSDKInited = true;
            if (provider->m_onConsentInited.Count() > 0) {
                provider->m_onConsentInited.Raise(configuration.countryCode);
            }
        });
    AdMediationSdk::SetVerboseLogging(false);
    AmazonAds::Init();
    AdMediationSdk::SetSdkKey(AdsSettings::Get().sdkKey);
    // The network starts with the player's own answers, never with fixed ones.
    const MediationConsent consent = MediationConsent::FromConsentFlow();
    AdMediationSdk::SetIsAgeRestrictedUser(consent.ageRestrictedUser);
    AdMediationSdk::SetDoNotSell(consent.doNotSell);
    AdMediationSdk::SetHasUserConsent(consent.hasUserConsent);
    AdMediationSdk::InitializeSdk();
    engine::RoutineWait started = engine::Wait::Until([this] { return mSDKInited; });
    co_await std::move(started);
    engine::Log::Info("[ApplovinMaxAdsProvider] " + ConsentState());

    // A factory given through SetupDI before this point is kept; one given later does not change
    // the units already made.
    if (!mAdsTypesFactory) {
        mAdsTypesFactory = std::make_shared<ApplovinMaxAdsFactory>();
    }
    mAdInterstitial = mAdsTypesFactory->CreateAdInstance(ApplovingMaxAdsTypes::Interstitial, GetGameObject());
    mAdRewarded = mAdsTypesFactory->CreateAdInstance(ApplovingMaxAdsTypes::Rewarded, GetGameObject());
    mAdBanner = mAdsTypesFactory->CreateAdInstance(ApplovingMaxAdsTypes::Banner, GetGameObject());
    if (mAdInterstitial) {
        mAdInterstitial->Init(nullptr);
    }
    if (mAdRewarded) {
        mAdRewarded->Init(nullptr);
    }
    if (mAdBanner) {
        // The banner's set-up waits for a bid, so this may run long after the routine has ended,
        // hence the handle. The flag is read at that time, so a HideBanner call in between
        // withdraws the request.
        mAdBanner->Init([self] {
            if (ApplovinMaxAdsProvider* provider = self.Get(); provider && provider->mShowBannerAfterInit) {
                provider->ShowBanner();
            }
        });
    }
    // Means that the units exist, not that an ad is loaded; AdIsReady still asks the unit itself.
    mInited = true;
    if (complete) {
        complete();
    }
}

IApplovinMaxAd* ApplovinMaxAdsProvider::Unit(AdTypes adType) const {
    switch (adType) {
    case AdTypes::Rewarded:
        return mAdRewarded;
    case AdTypes::Interstitial:
        return mAdInterstitial;
    case AdTypes::Banner:
        return mAdBanner;
    }
    return nullptr;
}

std::string ApplovinMaxAdsProvider::GetNetworkName(AdTypes adType) {
    IApplovinMaxAd* unit = mInited && adType != AdTypes::Banner ? Unit(adType) : nullptr;
    return unit ? unit->NetworkName() : std::string();
}

std::string ApplovinMaxAdsProvider::GetCreativeID(AdTypes adType) {
    IApplovinMaxAd* unit = mInited && adType != AdTypes::Banner ? Unit(adType) : nullptr;
    return unit ? unit->CreativeID() : std::string();
}

void ApplovinMaxAdsProvider::ShowDebug() {
    if (!mInited) {
        return;
    }
    engine::Log::Info("[ApplovinMaxAdsProvider::ShowDebug] opening the mediation debugger");
    AdMediationSdk::ShowMediationDebugger();
    engine::Log::Info("[ApplovinMaxAdsProvider::ShowDebug] done");
}

bool ApplovinMaxAdsProvider::AdIsReady(PlacementId, AdTypes adType) {
    // Readiness depends on the format alone, not on the placement. The banner counts as ready as
    // soon as mInited is true, because its CanShow is always true.
    IApplovinMaxAd* unit = mInited ? Unit(adType) : nullptr;
    return unit && unit->CanShow();
}

void ApplovinMaxAdsProvider::ShowAd(PlacementId placement, AdTypes adType,
                                    std::function<void(AdShowResTypes)> callback) {
    // Banners are shown through ShowBanner only; asking for one here answers NotReady.
    IApplovinMaxAd* unit = mInited && adType != AdTypes::Banner ? Unit(adType) : nullptr;
    if (!unit) {
        if (callback) {
            callback(AdShowResTypes::NotReady);
        }
        return;
    }
    unit->Show(ToString(placement), std::move(callback));
}

void ApplovinMaxAdsProvider::ShowBanner() {
    if (!mCanShowBanner) {
        return;
    }
    if (!mInited) {
        mShowBannerAfterInit = true;
        return;
    }
    mShowBannerAfterInit = false;
    if (mAdBanner) {
        mAdBanner->Show(ToString(PlacementId::banner), nullptr);
    }
}

void ApplovinMaxAdsProvider::HideBanner() {
    mShowBannerAfterInit = false;
    if (mInited && mAdBanner) {
        mAdBanner->Hide();
    }
}

// Allowing the banner again does not show it: requests made while it was forbidden were dropped,
// so the caller has to call ShowBanner afterwards.
void ApplovinMaxAdsProvider::ActivateBanner(bool active) {
    mCanShowBanner = active;
    if (!active) {
        HideBanner();
    }
}

} // namespace quillmoor::ads
