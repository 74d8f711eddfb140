/*
 * Runs the game's ads through one provider: decides whether a placement may show now, plays the ad
 * as a coroutine, and keeps the view count and the times that space interstitials apart. Init must
 * finish creating the provider before ads can show; without one, the static entry points refuse or
 * do nothing. A caller normally asks AdIsReady, which applies CheckPlacement, and then calls
 * ShowAd, which does not repeat those rules. While a show runs, m_nowShow blocks a second one, and
 * ShowRoutine clears it before it reports the result.
 */
#include "ads/AdsManager.h"

#include <array>

#include "ads/AdFreePeriod.h"
#include "ads/AdsProviderFactory.h"
#include "ads/AdsSettings.h"
#include "ads/AmazonAds.h"
#include "core/loca/LocalizationManager.h"
#include "core/net/InternetChecker.h"
#include "core/saves/Saves.h"
#include "core/state/GlobalGameData.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "platform/AdMediationSdk.h"
#include "platform/BiddingSdk.h"
#include "services/AdsTargetingAnalyticsManager.h"
#include "services/GameEventsAnalyticsManager.h"
#include "ui/PreloaderScreen.h"
#include "ui/UIManager.h"

namespace quillmoor::ads {

namespace {

using Analytics = services::GameEventsAnalyticsManager;
using Result = VideoAdsAvailableResultTypes;

// The placement table, in PlacementId order.
constexpr std::array<AdTypes, 22> kPlacementFormats = {
    AdTypes::Banner,       // banner
    AdTypes::Interstitial, // start_level_start
    AdTypes::Interstitial, // game_restart
    AdTypes::Interstitial, // game_next_level_before
    AdTypes::Interstitial, // game_next_level
    AdTypes::Interstitial, // pause_restart
    AdTypes::Interstitial, // pause_resume
    AdTypes::Rewarded,     // Add_Time
    AdTypes::Rewarded,     // Hint
    AdTypes::Interstitial, // InGameInter
    AdTypes::Rewarded,     // UnlockLevelRare
    AdTypes::Rewarded,     // UnlockLevelFantasy
    AdTypes::Rewarded,     // UnlockLevelMistery
    AdTypes::Rewarded,     // RemoveAdPopup
    AdTypes::Rewarded,     // HintForAd
    AdTypes::Rewarded,     // HintX3ForAd
    AdTypes::Rewarded,     // GameplayHint
    AdTypes::Rewarded,     // UnlockRegularLevel
    AdTypes::Rewarded,     // AchievesChestDouble
    AdTypes::Rewarded,     // DCChestDouble
    AdTypes::Rewarded,     // SkipLevel
    AdTypes::Rewarded,     // old_dc_level
};

// Shared between ShowRoutine and the provider's callback, so an answer that comes after the
// routine has gone still writes to live memory.
struct ShowState {
    bool done = false;
    AdShowResTypes result = AdShowResTypes::Canceled;
};

} // namespace

// Both times start kInitialLastShowAgeSeconds in the past, as if an ad had been shown then, so the
// gaps in CheckPlacement have a defined start. The second copies the first, which therefore has to
// be declared before it.
AdsManager::AdsManager()
    : m_lastInterstitialShowTime(engine::Clock::UtcNow().AddSeconds(-kInitialLastShowAgeSeconds)),
      m_lastRewardedShowTime(m_lastInterstitialShowTime) {}

// The first instance wins and survives scene loads. A later one destroys its own object and leaves
// s_instance alone.
void AdsManager::Awake() {
    if (s_instance && s_instance != this) {
        engine::Object::Destroy(GetGameObject());
        return;
    }
    s_instance = this;
    GetGameObject()->DontDestroyOnLoad();
}

void AdsManager::OnDestroy() {
    if (m_adFreeHandler) {
        AdFreePeriod::OnTimerStartedEvent.Remove(m_adFreeHandler);
        m_adFreeHandler = 0;
    }
    // A duplicate that Awake turned away also ends here, and it must not clear the state of the
    // live instance.
    if (s_instance == this) {
        s_instance = nullptr;
        NowShow = false;
    }
}

void AdsManager::SetupDI(std::unique_ptr<IAdsProviderFactory> factory) {
    m_adsProviderFactory = std::move(factory);
}

engine::Task<void> AdsManager::InitService(engine::CancellationToken token) {
    co_await Init(std::move(token));
}

// Creates the provider if settings allow one, waits for it frame by frame, then subscribes to the
// start of an ad-free period. The manager can be destroyed during any wait, so the handle is
// checked before members are touched again.
engine::Task<void> AdsManager::Init(engine::CancellationToken token) {
    engine::Handle<AdsManager> self(this);
    if (!m_adsProviderFactory) {
        // The default is used only if SetupDI supplied no factory before this call.
        m_adsProviderFactory = std::make_unique<AdsProviderFactory>();
    }
    const AdsSettings& settings = AdsSettings::Get();
    if (settings.adsEnabled) {
        m_currentAdsProvider =
            m_adsProviderFactory->CreateAdsProvider(settings.providerKind, GetGameObject());
    }
    if (!m_currentAdsProvider) {
        engine::Log::Info("[AdsManager::Init] no ad provider; the game runs without ads");
    } else {
        engine::Log::Info(std::string("[AdsManager::Init] provider ") + ToString(settings.providerKind));
        m_providerConsentHandler =
            m_currentAdsProvider->OnConsentInitedEvent().Add([self](std::string country) {
                // The provider may raise this after the manager is gone, so the lambda holds the
                // handle, not this.
                if (AdsManager* manager = self.Get(); manager && manager->m_onConsentInited.Count() > 0) {
                    manager->m_onConsentInited.Raise(country);
                }
            });
        // Held by both this coroutine and the callback: if the wait is given up, a late callback
        // still has a valid flag to set.
        auto done = std::make_shared<bool>(false);
        m_currentAdsProvider->Init([done] { *done = true; });
        while (!*done) {
            if (token.IsCancellationRequested() || !self.Get()) {
                // Cancelling leaves before the ad-free subscription below is made.
                co_return;
            }
            co_await engine::NextFrame();
        }
        if (!self.Get()) {
            co_return;
        }
    }
    // Drops the subscription of an earlier Init, so that a repeated call does not leave two
    // handlers.
    if (m_adFreeHandler) {
        AdFreePeriod::OnTimerStartedEvent.Remove(m_adFreeHandler);
    }
    m_adFreeHandler = AdFreePeriod::OnTimerStartedEvent.Add([] { HideBannerAd(); });
}

int AdsManager::AdsViewsCount() {
    // A negative count means not read yet; the first call loads it from the saves and later calls
    // use the cached value.
    if (s_adsViewsCount < 0) {
        s_adsViewsCount = Saves::GetInt(kAdsViewsCountKey, 0);
    }
    return s_adsViewsCount;
}

void AdsManager::SetAdsViewsCount(int count) {
    s_adsViewsCount = count;
    Saves::SetInt(kAdsViewsCountKey, count);
    // Saved at once, so that a view still counts if the process ends soon after.
    Saves::Save();
}

// Returns the total itself on a milestone and 0 otherwise: 10 gives 10, 11 gives 0.
int AdsManager::ViewsMilestone(int total) {
    return total == 5 || total == 10 || total == 20 || total == 40 ? total : 0;
}

AdTypes AdsManager::GetAdType(PlacementId placement) {
    const auto index = static_cast<size_t>(placement);
    // A placement outside the table counts as rewarded. The cast to size_t turns a negative value
    // into a huge index, which takes the same fallback.
    return index < kPlacementFormats.size() ? kPlacementFormats[index] : AdTypes::Rewarded;
}

// Level types without a case of their own share the placement of the rare ones.
PlacementId AdsManager::GetPlacementForLevelType(LevelTypes levelType) {
    switch (levelType) {
    case LevelTypes::Fantasy:
        return PlacementId::UnlockLevelFantasy;
    case LevelTypes::Mistery:
        return PlacementId::UnlockLevelMistery;
    default:
        return PlacementId::UnlockLevelRare;
    }
}

// Tells whether an ad could be shown now. This is more than a query: CheckPlacement may send a
// pacing event, and unless dontShowWarning is set, a missing rewarded ad opens a warning panel and
// the answer is reported to analytics.
bool AdsManager::AdIsReady(PlacementId needPlacement, bool dontShowWarning) {
    AdsManager* m = s_instance;
    if (!m || m->m_nowShow || !m->m_currentAdsProvider || !m->CheckPlacement(needPlacement)) {
        return false;
    }
    const AdTypes format = GetAdType(needPlacement);
    const bool ready = m->m_currentAdsProvider->AdIsReady(needPlacement, format);
    if (format == AdTypes::Rewarded && !ready && !dontShowWarning) {
        InternetChecker::ShowWarningPanel(LocalizationManager::GetLoca(kNoAdsWarningKey));
    }
    // The quiet form skips the availability event as well as the panel.
    if (dontShowWarning) {
        return ready;
    }
    Analytics::SendEvent__video_ads_available(
        format, needPlacement, ready ? Result::success : Result::not_available,
        m->m_currentAdsProvider->GetNetworkName(format), m->m_currentAdsProvider->GetCreativeID(format),
        InternetChecker::InternetAvailable());
    return ready;
}

// Starts a show without checking readiness or pacing; that is left to AdIsReady. It is refused
// when there is no manager or provider, or while another show runs.
void AdsManager::ShowAd(PlacementId needPlacement, std::function<void(AdShowResTypes)> completeShowCallback) {
    AdsManager* m = s_instance;
    if (!m || !m->m_currentAdsProvider || m->m_nowShow) {
        // Every caller hears once, also one that did not ask for readiness first.
        if (completeShowCallback) {
            completeShowCallback(AdShowResTypes::Canceled);
        }
        return;
    }
    m->m_curPlacement = needPlacement;
    // Set before the coroutine starts, so a second call is refused from this moment, also during
    // the preloader and before the provider has been asked.
    m->m_nowShow = true;
    NowShow = true;
    m->StartCoroutine(m->ShowRoutine(needPlacement, std::move(completeShowCallback)));
}

// One show from start to end: block input, optional preloader, provider, wait for its answer,
// count, report, stamp the time, release the flags, tell the caller. The order at the end matters,
// because the callback should find the show already over.
engine::Routine AdsManager::ShowRoutine(PlacementId placement, std::function<void(AdShowResTypes)> callback) {
    ui::UIManager::StartAdBlockerEnable(true);
    OnAdStartedEvent.Raise();
    const AdTypes format = GetAdType(placement);
    if (format == AdTypes::Interstitial && placement == PlacementId::InGameInter &&
        GlobalGameData::ShowPreloaderBeforeInterstitial()) {
        co_await ShowPreloader();
    }

    auto state = std::make_shared<ShowState>();
    IAdsProvider* provider = m_currentAdsProvider;
    // Kept in members as well, because OnApplicationFocus reports them if the player leaves during
    // the ad.
    m_curNetworkName = provider->GetNetworkName(format);
    m_curCreativeID = provider->GetCreativeID(format);
    Analytics::SendEvent__video_ads_started(format, placement, VideoAdsStartedResult::start, m_curNetworkName,
                                            m_curCreativeID, InternetChecker::InternetAvailable());
    provider->ShowAd(placement, format, [state](AdShowResTypes result) {
        if (!state->done) { // a provider answers once; a second answer is not another view
            state->result = result;
            state->done = true;
        }
    });
    // There is no time limit: the show stays open until the provider calls back.
    engine::RoutineWait shown = engine::Wait::Until([state] { return state->done; });
    co_await std::move(shown);

    const AdShowResTypes result = state->result;
    // Only a result that IsWatched accepts raises the count, and banners are never counted.
    if (IsWatched(result) && format != AdTypes::Banner) {
        CountView();
    }
    // NotReady means nothing was played, so no watch event is sent for it.
    if (result != AdShowResTypes::NotReady) {
        Analytics::SendEvent__video_ads_watch(
            format, placement, GlobalGameData::SelectedLevel(), GlobalGameData::SelectedSceneName,
            GlobalGameData::PlayedLevelsCount(), GlobalGameData::SelectedLevelType, result, m_curNetworkName,
            m_curCreativeID, InternetChecker::InternetAvailable());
    }
    // Taken when the ad ends, not when it starts, and stored whatever the result was, so the gaps
    // in CheckPlacement run from the moment the player is back in the game.
    const engine::DateTime now = engine::Clock::UtcNow();
    if (format == AdTypes::Rewarded) {
        m_lastRewardedShowTime = now;
    } else if (format == AdTypes::Interstitial) {
        m_lastInterstitialShowTime = now;
        HidePreloader();
    }
    // Cleared before the callback, so that AdIsReady or ShowAd called from it is not refused
    // because of this show.
    m_nowShow = false;
    NowShow = false;
    if (callback) {
        callback(result);
    }
    OnAdFinishedEvent.Raise();
    ui::UIManager::StartAdBlockerEnable(false);
}

// Adds one view, saves it, and logs the total plus an extra event on a milestone. A saved 9
// becomes 10, which logs the view and the 10 event; the next view, 11, logs only the view.
// Listeners are told last, when the new total is already stored.
void AdsManager::CountView() {
    const int total = AdsViewsCount() + 1;
    SetAdsViewsCount(total);
    services::AdsTargetingAnalyticsManager::LOG_EVENT_ADS_VIEW(total);
    switch (ViewsMilestone(total)) {
    case 40:
        services::AdsTargetingAnalyticsManager::LOG_EVENT_ADS_VIEWS_COUNT_40();
        break;
    case 20:
        services::AdsTargetingAnalyticsManager::LOG_EVENT_ADS_VIEWS_COUNT_20();
        break;
    case 10:
        services::AdsTargetingAnalyticsManager::LOG_EVENT_ADS_VIEWS_COUNT_10();
        break;
    case 5:
        services::AdsTargetingAnalyticsManager::LOG_EVENT_ADS_VIEWS_COUNT_5();
        break;
    default:
        break;
    }
    m_onAdWatch.Raise(total);
}

engine::Routine AdsManager::ShowPreloader() {
    // The pause state is remembered, so that a game already paused stays paused after the ad.
    m_preloaderWasPause = GlobalGameData::Pause;
    GlobalGameData::Pause = true;
    m_preloaderShowed = true;
    auto shown = std::make_shared<bool>(false);
    if (ui::PreloaderScreen* preloader = ui::UIManager::GetPreloaderScreen()) {
        preloader->ShowAd([shown] { *shown = true; });
    } else {
        *shown = true;
    }
    engine::RoutineWait up = engine::Wait::Until([shown] { return *shown; });
    co_await std::move(up);
    co_await engine::Wait::Seconds(GlobalGameData::ShowPreloaderBeforeInterstitial_DurationSecs());
}

void AdsManager::HidePreloader() {
    // ShowRoutine calls this after every interstitial, and many had no preloader; returning here
    // keeps their pause state untouched.
    if (!GlobalGameData::ShowPreloaderBeforeInterstitial() || !m_preloaderShowed) {
        return;
    }
    if (ui::PreloaderScreen* preloader = ui::UIManager::GetPreloaderScreen()) {
        preloader->HideImmediate();
    }
    GlobalGameData::Pause = m_preloaderWasPause;
    m_preloaderShowed = false;
    m_preloaderWasPause = false;
}

void AdsManager::ShowBannerAd() {
    AdsManager* m = s_instance;
    // An ad-free period or the game's own rule keeps the banner away; the call is then dropped,
    // not queued for later.
    if (!m || !m->m_currentAdsProvider || AdFreePeriod::IsInTimerNow() || !GlobalGameData::CanShowBanner()) {
        return;
    }
    m->m_currentAdsProvider->ShowBanner();
    engine::Log::Info("[AdsManager] Show Banner");
}

void AdsManager::HideBannerAd() {
    if (AdsManager* m = s_instance; m && m->m_currentAdsProvider) {
        m->m_currentAdsProvider->HideBanner();
    }
}

void AdsManager::ShowDebug() {
    if (AdsManager* m = s_instance; m && m->m_currentAdsProvider) {
        m->m_currentAdsProvider->ShowDebug();
    }
}

void AdsManager::OnApplicationFocus(bool hasFocus) {
    // Only losing focus during a show matters; it is recorded as a cancelled view in case the
    // player never returns.
    if (hasFocus || !m_nowShow) {
        return;
    }
    // Stored until the show's own event replaces it, or sent at the next start if the process dies now.
    Analytics::SendEventLate__video_ads_watch(
        GetAdType(m_curPlacement), m_curPlacement, GlobalGameData::SelectedLevel(),
        GlobalGameData::SelectedSceneName, GlobalGameData::PlayedLevelsCount(),
        GlobalGameData::SelectedLevelType, AdShowResTypes::Canceled, m_curNetworkName, m_curCreativeID,
        InternetChecker::InternetAvailable());
}

// [Pacing]

void AdsManager::ReportPacing(PlacementId placement, AdTypes format, int result) {
    const AdTypes unit = format;
    Analytics::SendEvent__video_ads_available(
        unit, placement, static_cast<Result>(result),
        m_currentAdsProvider ? m_currentAdsProvider->GetNetworkName(unit) : std::string(),
        m_currentAdsProvider ? m_currentAdsProvider->GetCreativeID(unit) : std::string(),
        InternetChecker::InternetAvailable());
}

// Applies the game's own rules, without asking whether the provider has an ad. Interstitials pass
// a level gate, a waiting time after install, the ad-free period and two time gaps, in that order.
// The first failure decides the result, and except for the ad-free period it is reported.
bool AdsManager::CheckPlacement(PlacementId needPlacement) {
    const int achieved = GlobalGameData::AchievedLevel();
    const int completed = GlobalGameData::CompletedLevelsCount();
    // Opens on reaching the level or on completing the one before it: for level 5, achieved >= 5
    // or completed >= 4.
    auto gate = [achieved, completed](int level) { return achieved >= level || completed >= level - 1; };
    bool passed = true;
    switch (needPlacement) {
    case PlacementId::start_level_start:
        passed = GlobalGameData::PlayedLevelsCountForSession >=
                     GlobalGameData::StartLevelStartSkippingAdsCount() &&
                 gate(GlobalGameData::ADStartShowOnLevel_StartLevelStart());
        break;
    case PlacementId::game_restart:
        passed = gate(GlobalGameData::ADStartShowOnLevel_GameRestart());
        break;
    case PlacementId::pause_restart:
    case PlacementId::pause_resume:
        passed = gate(GlobalGameData::ADStartShowOnLevel_PauseResumeRestart());
        break;
    case PlacementId::game_next_level_before:
    case PlacementId::game_next_level: {
        const int level = GlobalGameData::ADStartShowOnLevel_GameNextLevel();
        // One step later than the shared gate: for level 5 this needs achieved >= 6 or completed
        // >= 5.
        passed = achieved > level || completed >= level;
        break;
    }
    // Placements without a case have no level gate, but an interstitial such as InGameInter still
    // goes through the checks below.
    default:
        break;
    }
    const AdTypes format = GetAdType(needPlacement);
    // Pacing is for interstitials; banners and rewarded ads leave here.
    if (format != AdTypes::Interstitial) {
        return passed;
    }
    // With a setting of 24 hours, interstitials stay off for the first day after install, whatever
    // level was reached.
    if (passed && engine::Clock::UtcNow() < GlobalGameData::GetInstallDate().AddHours(
                                                GlobalGameData::InterstitialsStartShowAfterInstall_Hours())) {
        passed = false;
    }
    if (!passed) {
        ReportPacing(needPlacement, format, static_cast<int>(Result::game_design));
        return false;
    }
    if (GlobalGameData::RemoveAdsPopup_Active() && AdFreePeriod::IsInTimerNow()) {
        return false;
    }
    const engine::DateTime now = engine::Clock::UtcNow();
    const double sinceInterstitial = (now - m_lastInterstitialShowTime).TotalSeconds();
    const double sinceRewarded = (now - m_lastRewardedShowTime).TotalSeconds();
    // Both gaps must be strictly exceeded: with an interval of 60, exactly 60 seconds is still too
    // soon. A rewarded ad therefore also delays the next interstitial, by its own interval.
    const bool interstitialGap = sinceInterstitial > GetInterstitialInterval();
    const bool rewardedGap = sinceRewarded > GlobalGameData::AdShowIntervalInterstitialByRewarded();
    if (interstitialGap && rewardedGap) {
        return true;
    }
    ReportPacing(
        needPlacement, AdTypes::Interstitial,
        static_cast<int>(!rewardedGap ? Result::min_interval_rewarded : Result::min_interval_interstitital));
    return false;
}

// Gives the least number of seconds between interstitials, either one fixed value or one taken
// from a schedule.
int AdsManager::GetInterstitialInterval() const {
    if (!GlobalGameData::IsPlayTimeConnectedToIntervalInterstitial()) {
        return GlobalGameData::AdShowIntervalInterstitial();
    }
    const auto& schedule = GlobalGameData::IntervalInterstitialsByPlayTimeData();
    if (!schedule) {
        // With no schedule the interval is 0, so the gap after a rewarded ad is what remains to
        // space them.
        return 0;
    }
    const double hoursSinceInstall =
        (engine::Clock::UtcNow() - GlobalGameData::GetInstallDate()).TotalHours();
    // The first step whose limit lies ahead wins, so the steps must be in ascending order. With
    // steps of 24 hours to 90 and 48 hours to 60, 30 hours gives 60, and 50 hours falls through to
    // GetMaxCooldown. The hours are those passed since install, not time spent playing.
    for (const auto& step : schedule->GetData()) {
        if (hoursSinceInstall < step.GetPlayTime()) {
            return step.GetCooldown();
        }
    }
    return schedule->GetMaxCooldown();
}

// Restarts the interstitial gap as if one had just been shown.
void AdsManager::UpdateInterstitialLastShowDT() {
    if (AdsManager* m = s_instance) {
        m->m_lastInterstitialShowTime = engine::Clock::UtcNow();
    }
}

// When the setting is on, a new session begins with a full interval before its first interstitial.
void AdsManager::CheckInterstitialIntervalAtStartSession() {
    if (GlobalGameData::IsStartInterstitialIntervalAtStartSession()) {
        UpdateInterstitialLastShowDT();
    }
}

// True only if the rules would allow the placement now and the provider has no ad for it. A false
// answer can also mean that the placement is held back, a show is running or there is no provider,
// so it does not prove that an ad is ready.
bool AdsManager::CheckIsNoFill(PlacementId needPlacement) {
    AdsManager* m = s_instance;
    if (!m || m->m_nowShow || !m->CheckPlacement(needPlacement) || !m->m_currentAdsProvider) {
        return false;
    }
    return !m->m_currentAdsProvider->AdIsReady(needPlacement, GetAdType(needPlacement));
}

void AdsManager::ResetForTests() {
    // Back to not read yet, so the next AdsViewsCount loads from the saves again.
    s_adsViewsCount = -1;
    NowShow = false;
    AdsSettings::ResetForTests();
    AmazonAds::ResetForTests();
    platform::AdMediationSdk::ResetForTests();
    platform::BiddingSdk::ResetForTests();
}

} // namespace quillmoor::ads
