#pragma once
// The ads facade through which the whole game asks for advertisements. Callers name a placement, never a
// format or a network: the manager maps the placement to its format through the placement table, holds
// interstitials back by the pacing rules (level gates, install age, the ad-free period, the gaps after the
// last interstitial and the last rewarded ad), asks the provider whether an ad is loaded, and runs one show
// at a time: the screen blocked, the music silent through the start and finish events, a short preloader
// before in-level interstitials when configured, the analytics reported, completed views counted under
// "briskloom_ads_views_count" with their milestones, and one result for the caller.
//
// A component under the services root that survives scene loads; most operations are static and work on
// the one live instance. Its ordered start asks the provider factory for the provider of the kind the
// settings name (AdsSettings: the mediation provider by default) and waits for it. Without an instance or a
// provider nothing is ready, a show answers Canceled at once and the banner calls do nothing. Main thread.
#include <functional>
#include <memory>
#include <string>

#include "ads/IAdsProvider.h"
#include "ads/contracts/AdShowEvents.h"
#include "ads/contracts/AdShowResTypes.h"
#include "ads/contracts/AdTypes.h"
#include "ads/contracts/IAdsManager.h"
#include "ads/contracts/IAdsWatchDispatcher.h"
#include "ads/contracts/PlacementId.h"
#include "content/contracts/LevelTypes.h"
#include "core/startup/IInitOrderService.h"
#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"

namespace quillmoor::ads {

class AdsManager : public engine::Component,
                   public IInitOrderService,
                   public IAdsManager,
                   public IAdsWatchDispatcher {
public:
    static constexpr const char* kAdsViewsCountKey = "briskloom_ads_views_count";
    static constexpr const char* kNoAdsWarningKey = "key_no_internet_panel_no_ads";
    // Both last-show times start this long before the manager was made.
    static constexpr double kInitialLastShowAgeSeconds = 1000;

    AdsManager();

    // The live manager, or null.
    static AdsManager* Instance() { return s_instance; }

    engine::Task<void> InitService(engine::CancellationToken token) override;
    // Makes the provider and waits for it; a cancelled token ends the wait (the provider goes on starting).
    engine::Task<void> Init(engine::CancellationToken token);
    // The factory Init asks for the provider (tests); without one Init makes the game's own.
    void SetupDI(std::unique_ptr<IAdsProviderFactory> factory);
    IAdsProvider* Provider() const { return m_currentAdsProvider; }

    engine::Event<std::string>& OnConsentInitedEvent() override { return m_onConsentInited; }
    engine::Event<int>& OnAdWatchEvent() override { return m_onAdWatch; }

    // True while a show runs (set with the show, cleared before its caller hears the result).
    static inline bool NowShow = false;
    // Raised at the start of every show, and after a show has ended and its result callback has run.
    // The same events as AdShowEvents, which the app core listens to.
    static inline engine::Event<>& OnAdStartedEvent = AdShowEvents::OnAdStartedEvent;
    static inline engine::Event<>& OnAdFinishedEvent = AdShowEvents::OnAdFinishedEvent;

    // Counted ad views since install, read once from the saves store and cached.
    static int AdsViewsCount();
    static void SetAdsViewsCount(int count); // caches, writes and saves
    // The milestone a total of views reaches: 5, 10, 20 or 40, else 0.
    static int ViewsMilestone(int total);

    // The placement table: the format of every placement.
    static AdTypes GetAdType(PlacementId placement);
    // The rewarded placement of a locked level of the type.
    static PlacementId GetPlacementForLevelType(LevelTypes levelType);

    // False with no manager, a show running, no provider or a failed pacing check; else whether the provider
    // has an ad. Without `dontShowWarning` it reports the availability and, for a rewarded ad that is not
    // there, shows the no-ads warning.
    static bool AdIsReady(PlacementId needPlacement, bool dontShowWarning);
    // Calls back exactly once; Canceled at once without a manager or a provider, or while a show runs.
    static void ShowAd(PlacementId needPlacement, std::function<void(AdShowResTypes)> completeShowCallback);
    static void ShowBannerAd();
    static void HideBannerAd();
    static void ShowDebug();

    // [Pacing]
    // Whether the placement passes the pacing rules now (reports the reason of a refusal).
    bool CheckPlacement(PlacementId needPlacement);
    // Seconds that must pass after an interstitial before the next.
    int GetInterstitialInterval() const;
    // The last interstitial ended now (also the cross-promotion popup shown in an interstitial's turn).
    static void UpdateInterstitialLastShowDT();
    // A process start counts as an interstitial just shown when so configured.
    static void CheckInterstitialIntervalAtStartSession();
    // The placement's turn is due (pacing passed) but the provider has nothing loaded.
    static bool CheckIsNoFill(PlacementId needPlacement);

    engine::DateTime LastInterstitialShowTime() const { return m_lastInterstitialShowTime; }
    engine::DateTime LastRewardedShowTime() const { return m_lastRewardedShowTime; }

    // Forgets the cached views count, the show flag, the settings and the ad SDKs' state (tests).
    static void ResetForTests();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    engine::Routine ShowRoutine(PlacementId placement, std::function<void(AdShowResTypes)> callback);
    engine::Routine ShowPreloader();
    void HidePreloader();
    void CountView();
    void ReportPacing(PlacementId placement, AdTypes format, int result);

    static inline AdsManager* s_instance = nullptr;
    static inline int s_adsViewsCount = -1; // -1: not read yet

    engine::Event<std::string> m_onConsentInited;
    engine::Event<int> m_onAdWatch;
    IAdsProvider* m_currentAdsProvider = nullptr;
    std::unique_ptr<IAdsProviderFactory> m_adsProviderFactory;
    engine::EventHandlerId m_providerConsentHandler = 0;
    engine::EventHandlerId m_adFreeHandler = 0;
    PlacementId m_curPlacement = PlacementId::Add_Time;
    engine::DateTime m_lastInterstitialShowTime;
    engine::DateTime m_lastRewardedShowTime;
    std::string m_curNetworkName;
    std::string m_curCreativeID;
    bool m_nowShow = false;
    bool m_preloaderShowed = false;
    bool m_preloaderWasPause = false;
};

} // namespace quillmoor::ads
