/*
 * Checks when AdsManager lets a placement show: level progress, skipped level starts, time since
 * install, gaps between ads and ad-free periods. Most tests set the progress high enough to pass
 * the level gates, change one condition and ask CheckPlacement, or AdIsReady, which gives the same
 * refusals. A refusal is also recognised by its video_ads_available event, which names the
 * placement and the reason, so the events are cleared before a step whose event matters. Time
 * comes from a manual clock, which lets the gaps be tested to the second.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"

using namespace adstest;

namespace {

// Starts a manager over the scripted provider. The install date lies ten days back, so the install
// age does not refuse anything unless a test moves that date.
class AdsPacingTest : public AdsTest {
protected:
    AdsPacingTest() {
        SetInstallDate(engine::Clock::UtcNow().AddDays(-10));
        m_manager = StartManager();
    }
    // The two numbers are set separately because a gate can open on either of them. They need not
    // agree: 1 achieved with 2 completed isolates the completed count.
    void SetProgress(int achieved, int completed) {
        GlobalGameData::SetAchievedLevel(achieved);
        m_store->SetInt("savedata_completed_levels_count", completed);
    }
    AdsManager* m_manager = nullptr;
};

// A plain function, since InstallCheck is given a function pointer. It reports a period that is
// running for as long as it stays installed.
bool AdFreePeriodRuns() {
    return true;
}

} // namespace

TEST_F(AdsPacingTest, LevelGatesWithTheShippedDefaults) {
    struct Case {
        int achieved, completed;
        PlacementId placement;
        bool passes;
    };
    const Case cases[] = {
        {2, 1, PlacementId::game_restart, true},       // 2 >= 2
        {2, 1, PlacementId::start_level_start, false}, // 2 < 3 and 1 < 2
        {2, 1, PlacementId::game_next_level, false},   // 2 is not above 2, and 1 < 2
        {2, 1, PlacementId::game_next_level_before, false},
        {2, 1, PlacementId::pause_resume, false},     // 2 < 3 and 1 < 2
        {3, 2, PlacementId::start_level_start, true}, // 3 >= 3
        {3, 2, PlacementId::game_next_level, true},   // 3 > 2
        {1, 2, PlacementId::start_level_start, true}, // the completed count alone: 2 >= 3 - 1
        {1, 2, PlacementId::game_next_level, true},   // 2 >= 2
        {1, 1, PlacementId::pause_restart, false},
        {1, 0, PlacementId::InGameInter, true}, // no level gate
        {1, 0, PlacementId::Hint, true},        // rewarded placements pass at any level
        {1, 0, PlacementId::banner, true},
    };
    for (const Case& c : cases) {
        SetProgress(c.achieved, c.completed);
        ClearEvents();
        EXPECT_EQ(m_manager->CheckPlacement(c.placement), c.passes)
            << ToString(c.placement) << " at " << c.achieved << "/" << c.completed;
        const bool interstitial = AdsManager::GetAdType(c.placement) == AdTypes::Interstitial;
        // Only a refused interstitial leaves an event, made of the placement's name in lower case
        // and the reason. For example, start_level_start at 2/1 gives "start_level_start
        // game_design", while a placement that passes leaves the list empty.
        EXPECT_EQ(Events("video_ads_available"),
                  !c.passes && interstitial
                      ? std::vector<std::string>{engine::ToLower(ToString(c.placement)) + " game_design"}
                      : std::vector<std::string>{})
            << ToString(c.placement);
    }
    // Through the readiness check the refusal is the same.
    SetProgress(2, 1);
    EXPECT_FALSE(AdsManager::AdIsReady(PlacementId::start_level_start, false));
    EXPECT_TRUE(AdsManager::AdIsReady(PlacementId::game_restart, false));
}

TEST_F(AdsPacingTest, LevelStartsOfAProcessCanBeSkipped) {
    Cfg().StartLevelStartSkippingAdsCount = 2;
    SetProgress(10, 9);
    // With two starts to skip, counts 0 and 1 are refused, and 2 and 3 pass.
    for (int started : {0, 1, 2, 3}) {
        GlobalGameData::PlayedLevelsCountForSession = started;
        EXPECT_EQ(m_manager->CheckPlacement(PlacementId::start_level_start), started >= 2) << started;
    }
}

TEST_F(AdsPacingTest, InterstitialsWaitForTheInstallAge) {
    Cfg().InterstitialsParams.InterstitialsStartShowAfterInstall_Hours = 24;
    SetProgress(10, 9);
    // One hour short of the 24, and the later date one hour beyond it. Hint passes even while too
    // young, because the age holds back interstitials only.
    SetInstallDate(engine::Clock::UtcNow().AddHours(-23));
    EXPECT_FALSE(m_manager->CheckPlacement(PlacementId::InGameInter));
    EXPECT_EQ(Events("video_ads_available"), std::vector<std::string>{"ingameinter game_design"});
    EXPECT_TRUE(m_manager->CheckPlacement(PlacementId::Hint));
    SetInstallDate(engine::Clock::UtcNow().AddHours(-25));
    EXPECT_TRUE(m_manager->CheckPlacement(PlacementId::InGameInter));
}

TEST_F(AdsPacingTest, AnInterstitialSoonAfterARewardedAdIsRefusedForTheRewardedGapFirst) {
    SetProgress(10, 9);
    Cfg().InterstitialsParams.AdShowInterval_Interstitial = 120;
    ASSERT_EQ(Show(PlacementId::Hint), AdShowResTypes::Watched);
    // A show is not paced itself (callers ask first): this one only restarts the interstitial gap.
    ASSERT_EQ(Show(PlacementId::InGameInter), AdShowResTypes::Watched);
    // 60 s is short of both gaps: the 120 s set above and the rewarded one, which by the next step
    // has run out.
    m_clock->Advance(engine::TimeSpan::FromSeconds(60));
    ClearEvents();
    EXPECT_FALSE(AdsManager::AdIsReady(PlacementId::game_next_level, false));
    // Both gaps are missed; the rewarded one is the reason given.
    EXPECT_EQ(Events("video_ads_available"),
              std::vector<std::string>{"game_next_level min_interval_rewarded"});

    m_clock->Advance(engine::TimeSpan::FromSeconds(31)); // 91 s after the rewarded ad, 91 s after the last
    ClearEvents();
    EXPECT_FALSE(m_manager->CheckPlacement(PlacementId::game_next_level));
    EXPECT_EQ(Events("video_ads_available"),
              std::vector<std::string>{"game_next_level min_interval_interstitital"});
    // 121 s is past the 120 s gap, so nothing is left to refuse the placement.
    m_clock->Advance(engine::TimeSpan::FromSeconds(30)); // 121 s
    EXPECT_TRUE(m_manager->CheckPlacement(PlacementId::game_next_level));
}

TEST_F(AdsPacingTest, ShowsThatHaveNotHappenedLeaveTheFirstInterstitialFree) {
    SetProgress(10, 9);
    // One second less than the 1000 s that a fresh manager counts as already passed, so the first
    // interstitial just gets through.
    Cfg().InterstitialsParams.AdShowInterval_Interstitial = 999;
    EXPECT_TRUE(m_manager->CheckPlacement(PlacementId::game_next_level)) << "both times start 1000 s back";
    Cfg().IsStartInterstitialIntervalAtStartSession = 1;
    // The flag alone changes nothing yet; this call restarts the gap, so the same 999 s now refuse
    // the placement.
    AdsManager::CheckInterstitialIntervalAtStartSession();
    EXPECT_FALSE(m_manager->CheckPlacement(PlacementId::game_next_level)) << "the start counts as a show";
}

TEST_F(AdsPacingTest, TheSteppedScheduleFollowsTheTimeSinceInstall) {
    using namespace quillmoor::scripts::features::IntervalInterstitialByPlayTime;
    // Each step is an upper limit in hours with its gap in seconds, and 240 applies after the last
    // step. So 0.5 h is under 1 and gives 60, 23.9 h is under 24 and gives 120, 30 h is under 72
    // and gives 180, and 100 h gives 240.
    Cfg().IsPlayTimeConnectedToIntervalInterstitial = 1;
    GlobalGameData::SetIntervalInterstitialsByPlayTimeData(IntervalInterstitialsByPlayTimeData(
        240, {IntervalInterstitialByPlayTimeData(1, 60), IntervalInterstitialByPlayTimeData(24, 120),
              IntervalInterstitialByPlayTimeData(72, 180)}));
    struct Case {
        double hoursSinceInstall;
        int gap;
    };
    for (const Case& c : {Case{0.5, 60}, Case{30, 180}, Case{100, 240}, Case{23.9, 120}}) {
        SetInstallDate(engine::Clock::UtcNow().AddHours(-c.hoursSinceInstall));
        EXPECT_EQ(m_manager->GetInterstitialInterval(), c.gap) << c.hoursSinceInstall;
    }
    // With the schedule switched off the fixed interval counts again, although the schedule's data
    // is still set.
    Cfg().IsPlayTimeConnectedToIntervalInterstitial = 0;
    Cfg().InterstitialsParams.AdShowInterval_Interstitial = 45;
    EXPECT_EQ(m_manager->GetInterstitialInterval(), 45);
}

TEST_F(AdsPacingTest, DuringAnAdFreePeriodInterstitialsAreRefusedSilently) {
    SetProgress(10, 9);
    // The period counts only while this feature is on, as the end of the test shows by switching
    // it off.
    Cfg().RemoveAdsPopup_Active = 1;
    AdFreePeriod::InstallCheck(&AdFreePeriodRuns);
    ClearEvents();
    EXPECT_FALSE(m_manager->CheckPlacement(PlacementId::game_next_level));
    EXPECT_TRUE(m_manager->CheckPlacement(PlacementId::Hint));
    // Unlike the other refusals, this one is not reported as an event.
    EXPECT_TRUE(Events("video_ads_available").empty());
    EXPECT_FALSE(AdsManager::CheckIsNoFill(PlacementId::game_next_level)) << "not due: no turn to take";
    AdsManager::ShowBannerAd();
    EXPECT_TRUE(std::find(m_provider.calls.begin(), m_provider.calls.end(), "ShowBanner") ==
                m_provider.calls.end());
    // Raised by hand, as the installed check only answers questions and does not announce a start.
    AdFreePeriod::OnTimerStartedEvent.Raise();
    EXPECT_EQ(m_provider.calls.back(), "HideBanner") << "the banner goes when a period begins";

    Cfg().RemoveAdsPopup_Active = 0; // the feature off: a leftover period holds nothing back
    EXPECT_TRUE(m_manager->CheckPlacement(PlacementId::game_next_level));
    // Now the placement is due but the provider has nothing, which is what no-fill means. During
    // the period the same question was answered false because no ad was due.
    m_provider.ready = false;
    EXPECT_TRUE(AdsManager::CheckIsNoFill(PlacementId::game_next_level));
}
