// The ad-free period on the offer popup's template: the progress towards a period, the period started by
// the last watched ad with its stored times and event, its countdown and its end while the popup is open,
// the automatic opening's rules, unreadable stored times, the pause flag, the back key and the in-level
// button.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "OffersFixture.h"
#include "ads/AdFreePeriod.h"
#include "ads/RemoveAdsPopupController.h"
#include "ads/contracts/IRemoveAdsOffer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace quillmoor::ads;

namespace {

// Drives the offer through the controller's static methods and the store, which outlast a single
// popup. That is why the controller is reset both before and after each test, and why a test can
// set up a period by writing the stored keys before it opens the popup.
class RemoveAdsPopupTest : public offerstest::OffersTest {
protected:
    RemoveAdsPopupTest() {
        ::GameConfig& c = m_configs.config;
        // Three watched ads buy 3600 s without ads. The popup opens by itself from level 9 after 3
        // finished levels, and the in-level button shows from level 6; the tests pick their levels
        // and counts around these limits.
        c.RemoveAdsPopup_Active = 1;
        c.RemoveAdsPopup_RewardWatchCount = 3;
        c.RemoveAdsPopup_RewardWatchTimerSecs = 3600;
        c.RemoveAdspopup_StartAutoShowOnLevel = 9;
        c.RemoveAdspopup_AutoShowLevelCountForSession = 3;
        c.NoAdsInGameBtn_Active = 1;
        c.NoAdsInGameBtn_StartOnLevel = 6;
        RemoveAdsPopupController::ResetForTests();
        m_startedHandler =
            RemoveAdsPopupController::OnTimerStartedEvent().Add([this] { ++m_periodsStarted; });
    }
    ~RemoveAdsPopupTest() override {
        // The event is static and its handler captures this, so a handler left behind would write
        // to a destroyed fixture. Closing the popups in the destructor's body matters too: their
        // completions raise m_completions, which still exists at this point.
        RemoveAdsPopupController::OnTimerStartedEvent().Remove(m_startedHandler);
        offerstest::CloseAllPopups();
        RemoveAdsPopupController::ResetForTests();
    }

    // Each popup opened here adds one to m_completions when it goes, however it is closed. The 0.6
    // s give it time to open. The returned pointer is of no use once the popup is gone, and
    // Current() is then null.
    RemoveAdsPopupController* Open() {
        RemoveAdsPopupController::LoadAndShow(false, [this] { ++m_completions; });
        StepSeconds(0.6);
        return RemoveAdsPopupController::Current();
    }
    static std::string ButtonText(RemoveAdsPopupController* p) {
        return p->View()->AdsBtnText()->GetComponentInChildren<engine::Text>(true)->GetText();
    }
    static int Percent(RemoveAdsPopupController* p) { return p->View()->ProgressSlider()->CurPercent(); }
    // Each entry joins the two parameters with a space, so "0 show" means no ads watched yet and
    // the status show.
    static std::vector<std::string> ShowEvents() {
        return Events("removeads_show", {"ads_watched", "status"});
    }
    // Builds the stored form of a time, its UTC tick count as decimal text. Frames do not move the
    // test's clock, only Advance does, so Ticks(0) can be compared exactly with a time stored a
    // few steps earlier.
    std::string Ticks(double secondsFromNow) const {
        return engine::ToText(
            static_cast<long long>(engine::Clock::UtcNow().AddSeconds(secondsFromNow).Ticks()));
    }

    int m_completions = 0;
    int m_periodsStarted = 0;
    engine::EventHandlerId m_startedHandler = 0;
};

} // namespace

TEST_F(RemoveAdsPopupTest, AFreshInstallHasNoPeriodAndAnEmptyBar) {
    EXPECT_FALSE(RemoveAdsPopupController::IsInTimerNow());
    RemoveAdsPopupController* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Percent(popup), 0);
    EXPECT_EQ(ButtonText(popup), "Watch");
    EXPECT_TRUE(popup->View()->AdsBtn()->IsInteractable());
    EXPECT_TRUE(popup->View()->AdsBtnIcon()->ActiveSelf());
    EXPECT_FLOAT_EQ(popup->View()->AdsCG()->Alpha(), 1.f);
    EXPECT_TRUE(GlobalGameData::Pause) << "paused while open";
    Press(popup->View()->CloseBtn());
    StepSeconds(0.6);
    EXPECT_EQ(m_completions, 1);
    EXPECT_FALSE(GlobalGameData::Pause);
    EXPECT_EQ(ShowEvents(), (std::vector<std::string>{"0 show", "0 close"}));
}

TEST_F(RemoveAdsPopupTest, TheLastOfTheWatchedAdsStartsThePeriod) {
    RemoveAdsPopupController* popup = Open();
    // One of three ads is 33.3 percent and two are 66.7, which round to 33 and 67.
    for (int expected : {33, 67}) {
        ASSERT_TRUE(Press(popup->View()->AdsBtn()));
        Step();
        EXPECT_EQ(Percent(popup), expected);
        EXPECT_FALSE(popup->IsWatching());
    }
    EXPECT_EQ(m_store->GetInt(RemoveAdsPopupController::kWatchCountKey, -1), 2);
    EXPECT_EQ(m_periodsStarted, 0);
    ASSERT_TRUE(Press(popup->View()->AdsBtn()));
    Step();
    EXPECT_EQ(m_periodsStarted, 1);
    EXPECT_TRUE(RemoveAdsPopupController::IsInTimerNow());
    // The third ad spends the count on the period, so it goes back to 0 and the next period needs
    // three new ads.
    EXPECT_EQ(m_store->GetInt(RemoveAdsPopupController::kWatchCountKey, -1), 0);
    EXPECT_EQ(m_store->GetString(RemoveAdsPopupController::kWatchStartDtKey, ""), Ticks(0));
    EXPECT_EQ(m_store->GetString(RemoveAdsPopupController::kWatchNextDtKey, ""), Ticks(3600));
    EXPECT_EQ(Percent(popup), 100);
    // During a period the same button serves as a dimmed countdown: half transparent, not
    // pressable and without its icon.
    EXPECT_FLOAT_EQ(popup->View()->AdsCG()->Alpha(), 0.5f);
    EXPECT_FALSE(popup->View()->AdsBtn()->IsInteractable());
    EXPECT_FALSE(popup->View()->AdsBtnIcon()->ActiveSelf());
    EXPECT_EQ(ButtonText(popup), "01:00:00");
    // Both kinds of time have to move. The clock decides the value, 3600 - 1 = 3599 s or 00:59:59,
    // while the 1.05 s of frames let the label refresh.
    m_clock->Advance(engine::TimeSpan::FromSeconds(1));
    StepSeconds(1.05);
    EXPECT_EQ(ButtonText(popup), "00:59:59");
    EXPECT_EQ(RemoveAdsPopupController::Current(), popup) << "the player closes it";
    EXPECT_EQ(m_ads.Count("show RemoveAdPopup"), 3);
}

TEST_F(RemoveAdsPopupTest, APeriodThatEndsWhileOpenReturnsTheWatchState) {
    // A period of 3600 s that began 3590 s ago and has 10 s left, written before the popup opens
    // so that it starts in the countdown state.
    m_store->SetString(RemoveAdsPopupController::kWatchStartDtKey, Ticks(-3590));
    m_store->SetString(RemoveAdsPopupController::kWatchNextDtKey, Ticks(10));
    m_store->SetInt(RemoveAdsPopupController::kWatchCountKey, 0);
    RemoveAdsPopupController* popup = Open();
    EXPECT_EQ(ButtonText(popup), "00:00:10");
    EXPECT_EQ(ShowEvents(), std::vector<std::string>{"3 show"}) << "a period counts as all watched";
    // Brings the clock exactly to the stored end. The watch state is back at that moment, so the
    // end itself no longer belongs to the period.
    m_clock->Advance(engine::TimeSpan::FromSeconds(10));
    StepSeconds(1.05);
    EXPECT_EQ(ButtonText(popup), "Watch");
    EXPECT_EQ(Percent(popup), 0);
    EXPECT_TRUE(popup->View()->AdsBtn()->IsInteractable());
    EXPECT_FLOAT_EQ(popup->View()->AdsCG()->Alpha(), 1.f);
}

TEST_F(RemoveAdsPopupTest, StoredTimesThatDoNotReadCountAsTheirDefaults) {
    struct Case {
        const char* what;
        // An empty optional leaves the key out of the store, which is a different case from a
        // stored text that cannot be read as a number.
        std::optional<std::string> start, next;
        bool period;
    };
    // A period runs when the start is not after now and the end is still ahead. With the clock set
    // back, the end lies 4200 s ahead but the start 600 s, so a look at the end alone would say
    // yes. An unreadable end means no period, while an unreadable start is replaced by now. The
    // twenty nines exceed a signed 64-bit number, whose largest value has 19 digits.
    const Case cases[] = {
        {"nothing stored", {}, {}, false},
        {"a running period", Ticks(-60), Ticks(60), true},
        {"a period over", Ticks(-7200), Ticks(-3600), false},
        {"the clock set back before the start", Ticks(600), Ticks(4200), false},
        {"an unreadable end", Ticks(-60), std::string("soon"), false},
        {"an end past the clock's range", Ticks(-60), std::string("99999999999999999999"), false},
        {"an unreadable start counts as now", std::string("-"), Ticks(60), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both keys go first; otherwise a row that stores nothing would read the values of the row
        // before it.
        m_store->DeleteKey(RemoveAdsPopupController::kWatchStartDtKey);
        m_store->DeleteKey(RemoveAdsPopupController::kWatchNextDtKey);
        if (c.start) {
            m_store->SetString(RemoveAdsPopupController::kWatchStartDtKey, *c.start);
        }
        if (c.next) {
            m_store->SetString(RemoveAdsPopupController::kWatchNextDtKey, *c.next);
        }
        EXPECT_EQ(RemoveAdsPopupController::IsInTimerNow(), c.period);
        EXPECT_EQ(AdFreePeriod::IsInTimerNow(), c.period) << "as the ads manager asks";
        EXPECT_EQ(IRemoveAdsOffer::Current()->IsInTimerNow(), c.period);
    }
}

TEST_F(RemoveAdsPopupTest, AWatchCountOfZeroCountsAsOne) {
    // Taken literally, 0 would make the percentage a division by zero. Counted as 1, no ad gives 0
    // percent and the first ad gives 100 and starts the period.
    m_configs.config.RemoveAdsPopup_RewardWatchCount = 0;
    RemoveAdsPopupController* popup = Open();
    EXPECT_EQ(Percent(popup), 0);
    ASSERT_TRUE(Press(popup->View()->AdsBtn()));
    Step();
    EXPECT_EQ(m_periodsStarted, 1);
    EXPECT_EQ(Percent(popup), 100);
}

TEST_F(RemoveAdsPopupTest, NothingWatchedCountsNothing) {
    struct Case {
        const char* what;
        bool ready;
        AdShowResTypes result;
        double seconds;
    };
    // The second row's Watched result is never delivered, because no ad becomes ready. Its 4.1 s
    // reach just past the four checks.
    for (const Case& c : {Case{"cancelled", true, AdShowResTypes::Canceled, 0.1},
                          Case{"no ad within four checks", false, AdShowResTypes::Watched, 4.1}}) {
        SCOPED_TRACE(c.what);
        m_ads.allReady = c.ready;
        m_ads.showResult = c.result;
        RemoveAdsPopupController* popup = Open();
        ASSERT_TRUE(Press(popup->View()->AdsBtn()));
        if (!c.ready) {
            EXPECT_FALSE(popup->View()->CloseBtn()->IsInteractable()) << "locked while it checks";
            EXPECT_TRUE(popup->View()->CirclePreloaderAds()->GetGameObject()->ActiveSelf());
        }
        StepSeconds(c.seconds);
        EXPECT_FALSE(popup->IsWatching());
        EXPECT_TRUE(popup->View()->CloseBtn()->IsInteractable());
        EXPECT_FALSE(popup->View()->CirclePreloaderAds()->GetGameObject()->ActiveSelf());
        // With a default of 0, a key that was never written and a stored 0 both pass as nothing
        // counted.
        EXPECT_EQ(m_store->GetInt(RemoveAdsPopupController::kWatchCountKey, 0), 0);
        Press(popup->View()->CloseBtn());
        StepSeconds(0.6);
    }
}

TEST_F(RemoveAdsPopupTest, TheBackKeyClosesButAWatchedAdIsCountedAllTheSame) {
    RemoveAdsPopupController* popup = Open();
    // The fake now keeps each show's callback in heldShows, so the test decides when the ad ends
    // and what it answers.
    m_ads.holdShows = true;
    ASSERT_TRUE(Press(popup->View()->AdsBtn()));
    PressBack();
    StepSeconds(0.6);
    ASSERT_EQ(RemoveAdsPopupController::Current(), popup) << "held while the ad is on screen";
    // The exchange empties the list before the callback runs, so the show held later in this test
    // is again the first entry.
    std::exchange(m_ads.heldShows, {}).front()(AdShowResTypes::Watched);
    Step();
    EXPECT_EQ(m_store->GetInt(RemoveAdsPopupController::kWatchCountKey, 0), 1);
    PressBack();
    StepSeconds(0.6);
    EXPECT_EQ(RemoveAdsPopupController::Current(), nullptr);
    EXPECT_EQ(m_completions, 1);
    EXPECT_EQ(ShowEvents(), std::vector<std::string>{"0 show"}) << "no close event for the back key";

    popup = Open();
    ASSERT_TRUE(Press(popup->View()->AdsBtn()));
    // Removes the popup without its close button while an ad is still on screen. The completion
    // runs at once, and the answer that arrives afterwards still raises the stored count from 1 to
    // 2; it must not rely on the popup, which no longer exists.
    engine::Object::Destroy(popup->GetGameObject());
    Step();
    EXPECT_EQ(m_completions, 2);
    std::exchange(m_ads.heldShows, {}).front()(AdShowResTypes::ClickAndWatch);
    EXPECT_EQ(m_store->GetInt(RemoveAdsPopupController::kWatchCountKey, 0), 2);
}

TEST_F(RemoveAdsPopupTest, TheAutomaticOpeningFollowsItsRulesOncePerRun) {
    struct Case {
        const char* what;
        int won, level;
        bool active, period, opens;
    };
    // The first row sits exactly on both limits, 3 wins and level 9, which shows that they are
    // inclusive. Every other row fails one condition only.
    const Case cases[] = {
        {"enough wins at the start level", 3, 9, true, false, true},
        {"too few wins", 2, 12, true, false, false},
        {"below the start level", 5, 8, true, false, false},
        {"switched off", 5, 12, false, false, false},
        {"during a period", 5, 12, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The opening happens once per run, so each row needs a reset to count as a new run.
        RemoveAdsPopupController::ResetForTests();
        GlobalGameData::LevelsPerSessionFinished = c.won;
        GlobalGameData::SetAchievedLevel(c.level);
        m_configs.config.RemoveAdsPopup_Active = c.active ? 1 : 0;
        m_store->SetString(RemoveAdsPopupController::kWatchNextDtKey, c.period ? Ticks(60) : Ticks(-60));
        m_store->SetString(RemoveAdsPopupController::kWatchStartDtKey, Ticks(-120));
        int done = 0;
        RemoveAdsPopupController::CheckAutoShow([&] { ++done; });
        StepSeconds(0.6);
        EXPECT_EQ(RemoveAdsPopupController::Current() != nullptr, c.opens);
        // When nothing opens, the callback has already run and the caller can go on. When the
        // popup opens, the callback waits until it is closed.
        EXPECT_EQ(done, c.opens ? 0 : 1);
        if (c.opens) {
            EXPECT_EQ(ShowEvents().back(), "0 autoshow");
            Press(RemoveAdsPopupController::Current()->View()->CloseBtn());
            StepSeconds(0.6);
            EXPECT_EQ(done, 1);
            // Wins, level and flag are unchanged, so only the memory of the first opening can
            // refuse this one. The callback runs inside the call, without a step.
            RemoveAdsPopupController::CheckAutoShow([&] { ++done; });
            EXPECT_EQ(done, 2) << "not again in this run";
            EXPECT_EQ(RemoveAdsPopupController::Current(), nullptr);
        }
    }
}

TEST_F(RemoveAdsPopupTest, ThePauseFlagGetsBackItsEarlierValue) {
    // Starting from true tells restoring the old value from simply clearing the flag: a game that
    // was already paused must stay paused after the popup closes.
    for (bool wasPaused : {false, true}) {
        GlobalGameData::Pause = wasPaused;
        RemoveAdsPopupController* popup = Open();
        EXPECT_TRUE(GlobalGameData::Pause);
        Press(popup->View()->CloseBtn());
        StepSeconds(0.6);
        EXPECT_EQ(GlobalGameData::Pause, wasPaused);
    }
}

TEST_F(RemoveAdsPopupTest, TheInLevelButtonShowsFromItsLevelAndOpensTheOffer) {
    GlobalGameData::SetAchievedLevel(5);
    engine::GameObject* go = engine::GameObject::Create("NoAdsBtn", m_root);
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Button>();
    go->AddComponent<NoAdsInGameBtn>();
    Step();
    EXPECT_FALSE(go->ActiveSelf()) << "below its level";
    // No step follows, so the button answers the level change itself. It has to, being inactive at
    // this moment.
    GlobalGameData::SetAchievedLevel(6);
    EXPECT_TRUE(go->ActiveSelf()) << "as soon as the level is reached";
    go->GetComponent<engine::Button>()->Press();
    StepSeconds(0.6);
    ASSERT_NE(RemoveAdsPopupController::Current(), nullptr);
    RemoveAdsPopupController::OnNoAdClick();
    EXPECT_EQ(quillmoor::ui::UIManager::DynamicPopupsContainer()->GetGameObject()->ChildCount(), 1u)
        << "one popup";
    offerstest::CloseAllPopups();

    m_configs.config.NoAdsInGameBtn_Active = 0;
    // Level 7 alone would keep the button visible. The change makes it decide again, now with its
    // flag at 0.
    GlobalGameData::SetAchievedLevel(7);
    EXPECT_FALSE(go->ActiveSelf()) << "switched off";

    // The in-level button's flag is still 0 here, so this way in does not depend on it; only
    // RemoveAdsPopup_Active closes it, as the last call shows.
    IRemoveAdsOffer::Current()->OnNoAdClick();
    StepSeconds(0.6);
    EXPECT_NE(RemoveAdsPopupController::Current(), nullptr) << "opened from the settings popup";
    offerstest::CloseAllPopups();
    m_configs.config.RemoveAdsPopup_Active = 0;
    IRemoveAdsOffer::Current()->OnNoAdClick();
    EXPECT_EQ(RemoveAdsPopupController::Current(), nullptr) << "the offer switched off";
}

TEST_F(RemoveAdsPopupTest, TheBarRoundsHalvesToEven) {
    m_configs.config.RemoveAdsPopup_RewardWatchCount = 8;
    struct Case {
        int count, percent;
    };
    // With 8 ads, odd counts land on halves: 12.5 becomes 12, 37.5 becomes 38, 62.5 becomes 62 and
    // 87.5 becomes 88. Rounding halves up would give 13 and 63 instead.
    for (const Case& c : {Case{1, 12}, Case{3, 38}, Case{5, 62}, Case{7, 88}, Case{0, 0}}) {
        m_store->SetInt(RemoveAdsPopupController::kWatchCountKey, c.count);
        RemoveAdsPopupController* popup = Open();
        EXPECT_EQ(Percent(popup), c.percent) << c.count << " of 8";
        Press(popup->View()->CloseBtn());
        StepSeconds(0.6);
    }
}
