#pragma once
// The ads facade: readiness and show by placement, the banner, the ad-watched event and the count of ad
// views since install. A component under the services root; its operations are static.
//
// STAND-IN until the ad-mediation provider exists: there is no provider, so no placement is ever ready,
// a show answers Canceled at once, the banner calls do nothing and the ordered start completes at once.
// The views counter and the events behave as the real ones, so their listeners can be built against them.
#include <functional>
#include <string>

#include "ads/contracts/AdShowEvents.h"
#include "ads/contracts/AdShowResTypes.h"
#include "ads/contracts/IAdsManager.h"
#include "ads/contracts/IAdsWatchDispatcher.h"
#include "ads/contracts/PlacementId.h"
#include "core/startup/IInitOrderService.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"

namespace quillmoor::ads {

class AdsManager : public engine::Component,
                   public IInitOrderService,
                   public IAdsManager,
                   public IAdsWatchDispatcher {
public:
    static constexpr const char* kAdsViewsCountKey = "briskloom_ads_views_count";

    // The live manager, or null.
    static AdsManager* Instance() { return s_instance; }

    engine::Task<void> InitService(engine::CancellationToken token) override;
    engine::Event<std::string>& OnConsentInitedEvent() override { return m_onConsentInited; }
    engine::Event<int>& OnAdWatchEvent() override { return m_onAdWatch; }

    // True while an advertisement is being shown.
    static inline bool NowShow = false;
    // Raised at the start of every show, and after a show has ended and its result callback has run.
    // The same events as AdShowEvents, which the app core listens to.
    static inline engine::Event<>& OnAdStartedEvent = AdShowEvents::OnAdStartedEvent;
    static inline engine::Event<>& OnAdFinishedEvent = AdShowEvents::OnAdFinishedEvent;

    // Counted ad views since install, read once from the saves store and cached.
    static int AdsViewsCount();
    static void SetAdsViewsCount(int count); // caches, writes and saves

    static void CheckInterstitialIntervalAtStartSession();
    static void ShowBannerAd();
    static void HideBannerAd();
    // False with no manager, a show running, no provider or a failed pacing check.
    static bool AdIsReady(PlacementId needPlacement, bool dontShowWarning);
    // Calls back exactly once; Canceled at once without a provider or while a show runs.
    static void ShowAd(PlacementId needPlacement, std::function<void(AdShowResTypes)> completeShowCallback);
    static void ShowDebug();

    // Forgets the cached views count (tests that swap the preference store).
    static void ResetForTests();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline AdsManager* s_instance = nullptr;
    static inline int s_adsViewsCount = -1; // -1: not read yet
    engine::Event<std::string> m_onConsentInited;
    engine::Event<int> m_onAdWatch;
};

} // namespace quillmoor::ads
