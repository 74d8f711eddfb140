// The rate-us popup on its shipped template under the main scene's UI root: its show rule with the stored
// keys, the star row's fill and empty animations, the choose-stars hint, the rate button by stars and logic
// version, the store page, and the close report.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ScopedEnv.h"
#include "UiRootFixture.h"
#include "core/saves/Saves.h"
#include "core/state/GlobalGameData.h"
#include "engine/base/Clock.h"
#include "engine/base/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/Browser.h"
#include "services/GameEventsAnalyticsManager.h"
#include "services/ServicesSettings.h"
#include "ui/RateScreen.h"
#include "ui/toolkit/ButtonWidgets.h"

using quillmoor::services::GameEventsAnalyticsManager;
using quillmoor::ui::RateGameScreen_StarsController;
using quillmoor::ui::RateScreen;
using quillmoor::ui::UIManager;

namespace {

// Checks when the rate-us popup may appear and what each way out of it leaves behind. The fixture
// writes the session count, configuration and application id, opens the popup through UIManager
// and counts the close callbacks; the tests then read Saves, the device store, the analytics
// events and the browser's page list. Two clocks matter: frames move the animations, while the
// wait between shows depends on the manual clock, which tests advance by hand. A show leaves its
// count and time in Saves, so a test that opens the popup repeatedly has to set or delete those
// keys first.
constexpr const char* kSessionsKey = "quillmoor_sessions_counter";
// Ends in the same application id that the fixture writes to ServicesSettings.json; the two have
// to be changed together.
const std::string kStorePage = std::string(platform::Browser::kStorePageBase) + "com.example.quillmoor";

class RateScreenTest : public uiroottest::UiRootTest {
protected:
    RateScreenTest() : m_dryBrowser("QM_BROWSER_DRY_RUN", "1") {
        platform::Browser::ResetForTests();
        WriteResource("ServicesSettings.json", R"({"applicationId": "com.example.quillmoor"})");
        quillmoor::services::ServicesSettings::ResetForTests();
        // The second session, so the first-session rule does not block the popup in tests about
        // something else.
        Saves::SetInt(kSessionsKey, 2);
    }
    ~RateScreenTest() override {
        platform::Browser::ResetForTests();
        quillmoor::services::ServicesSettings::ResetForTests();
    }

    // The configuration record as the game reads it: first-session flag and logic version.
    void Configure(int showInFirstSession, int logic) {
        WriteConfig("{\"RatePopupShowInFirstSession\": " + std::to_string(showInFirstSession) +
                    ", \"RateUsPopupLogic\": " + std::to_string(logic) + "}");
    }

    // Sets the counter to zero for each request, so m_closes tells about the latest one: 1 right
    // after Show means that it was refused.
    void Show() {
        m_closes = 0;
        UIManager::ShowRateScreen([this] { ++m_closes; });
        Step();
    }

    static RateScreen* Popup() {
        engine::Transform* popups = UIManager::DynamicPopupsContainer();
        return popups ? popups->GetGameObject()->GetComponentInChildren<RateScreen>(true) : nullptr;
    }
    // This helper and the three below go through Popup() without a null check, so they may be used
    // only while the popup exists. Indexes start at 0: Star(3) is the fourth star.
    RateGameScreen_StarsController* Stars() { return Popup()->starsController.Get(); }
    engine::Button* Star(int i) { return Stars()->starBtns[i].Get(); }
    float Fill(int i) { return Stars()->starFillImgs[i]->FillAmount(); }
    engine::Button* RateBtn() { return Popup()->rateBtn->GetGameObject()->GetComponent<engine::Button>(); }

    static std::vector<std::string> RateEvents() {
        std::vector<std::string> out;
        for (auto& e : GameEventsAnalyticsManager::Recorded()) {
            if (e.name == "rate_us") {
                out.push_back(e.parameters.dump());
            }
        }
        return out;
    }
    // Gives the star count of the rate event at a zero-based position. The counter moves on only
    // for "rate_us" events, because && skips n++ for other names. The result is -1 when there is
    // no such event or it carries no rate_result, which keeps it apart from a real report of 0
    // stars.
    static int RateEventStars(size_t at) {
        int n = 0;
        for (auto& e : GameEventsAnalyticsManager::Recorded()) {
            if (e.name == "rate_us" && n++ == static_cast<int>(at)) {
                return e.parameters.value("rate_result", -1);
            }
        }
        return -1;
    }

    testsupport::ScopedEnv m_dryBrowser;
    int m_closes = 0;
};

TEST_F(RateScreenTest, TheShowRuleRefusesAtOnceAndLeavesNoPopup) {
    // Taken once for all rows. Stepping frames does not move the manual clock, so a show in the
    // last row is still stamped with this same value.
    const int64_t now = engine::Clock::UtcNow().Ticks();
    struct Case {
        const char* name;
        int sessions;
        int showInFirstSession;
        int dontShowAgain;
        std::optional<std::string> lastShow;
        int shows;
        bool shown;
    };
    // The rows sit on the edges of the rule. A wait of 23.5 hours is refused and one of exactly 24
    // is enough; two earlier shows still allow another and three do not. A stored time of 0, below
    // 0 or not a number lets the popup through, while one an hour ahead gives an elapsed time of
    // minus one hour and is refused.
    const Case cases[] = {
        {"first session, flag off", 1, 0, -1, std::nullopt, 0, false},
        {"first session, flag on", 1, 1, -1, std::nullopt, 0, true},
        {"rated before", 2, 0, 1, std::nullopt, 0, false},
        {"23.5 hours after the last show", 2, 0, -1,
         std::to_string(now - static_cast<int64_t>(23.5 * engine::kTicksPerHour)), 1, false},
        {"24 hours after the last show", 2, 0, -1, std::to_string(now - 24 * engine::kTicksPerHour), 1, true},
        {"three shows so far", 2, 0, -1, std::nullopt, 3, false},
        {"stored time 0", 2, 0, -1, std::string("0"), 2, true},
        {"stored time below 0", 2, 0, -1, std::string("-5"), 2, true},
        {"stored time unreadable", 2, 0, -1, std::string("yesterday"), 2, true},
        {"stored time in the future", 2, 0, -1, std::to_string(now + engine::kTicksPerHour), 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameConfig::ResetForTests();
        Configure(c.showInFirstSession, 0);
        Saves::SetInt(kSessionsKey, c.sessions);
        Saves::SetInt(RateScreen::kDontShowAgainKey, c.dontShowAgain);
        Saves::SetInt(RateScreen::kShowCountKey, c.shows);
        if (c.lastShow) {
            Saves::SetString(RateScreen::kLastShowKey, *c.lastShow);
        } else {
            Saves::DeleteKey(RateScreen::kLastShowKey);
        }
        // The default "0" stands for a deleted key, so the comparison after a refusal also catches
        // a key that was newly written.
        const std::string lastBefore = Saves::GetString(RateScreen::kLastShowKey, "0");
        m_closes = 0;
        // Calls UIManager directly and not through Show(), because the callback count has to be
        // read before any frame runs.
        UIManager::ShowRateScreen([this] { ++m_closes; });
        if (!c.shown) {
            EXPECT_EQ(m_closes, 1) << "called back at once";
            Step();
            EXPECT_EQ(Popup(), nullptr) << "no popup object remains";
            EXPECT_EQ(Saves::GetInt(RateScreen::kShowCountKey, 0), c.shows);
            EXPECT_EQ(Saves::GetString(RateScreen::kLastShowKey, "0"), lastBefore);
            continue;
        }
        EXPECT_EQ(m_closes, 0);
        Step();
        ASSERT_NE(Popup(), nullptr);
        EXPECT_EQ(Saves::GetInt(RateScreen::kShowCountKey, 0), c.shows + 1);
        EXPECT_EQ(Saves::GetString(RateScreen::kLastShowKey, ""), std::to_string(now));
        PressBack();
        StepSeconds(0.6);
        EXPECT_EQ(m_closes, 1);
        EXPECT_EQ(Popup(), nullptr);
    }
    // Five rows are marked as shown: flag on, 24 hours, and the times 0, below 0 and unreadable.
    // Each was closed once with the back key, and the refused rows must add no report.
    EXPECT_EQ(RateEvents().size(), 5u) << "one report per shown popup";
}

TEST_F(RateScreenTest, AShowIsCountedAndTimedAndAFourthRequestIsRefusedForever) {
    Configure(0, 0);
    for (int show = 1; show <= 3; ++show) {
        Show();
        ASSERT_NE(Popup(), nullptr) << show;
        EXPECT_EQ(Saves::GetInt(RateScreen::kShowCountKey, 0), show);
        EXPECT_EQ(Saves::GetString(RateScreen::kLastShowKey, ""),
                  std::to_string(engine::Clock::UtcNow().Ticks()));
        EXPECT_EQ(m_store->GetInt(RateScreen::kShowCountKey, 0), show) << "saved to the device";
        StepSeconds(0.6);
        ASSERT_TRUE(Tap(Popup()->CancelBtn.Get()));
        StepSeconds(0.6);
        EXPECT_EQ(m_closes, 1);
        // Moves past the 24-hour wait, so every request in the loop is due. The fourth one is due
        // as well, which leaves the count of three as the reason for its refusal.
        m_clock->Advance(engine::TimeSpan::FromHours(25));
    }
    Show();
    EXPECT_EQ(m_closes, 1);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(Saves::GetInt(RateScreen::kShowCountKey, 0), 3);
    EXPECT_EQ(RateEventStars(0), 0) << "a cancel reports no stars";
}

TEST_F(RateScreenTest, StarsFillUpToTheTappedOneAndEmptyFromTheRightOneByOne) {
    Configure(0, 0);
    Show();
    StepSeconds(0.6);
    std::vector<int> reported;
    int starts = 0;
    Stars()->On5StarClickedEvent.Add([&](int n) { reported.push_back(n); });
    Stars()->OnStarAnimStartEvent.Add([&] { ++starts; });

    ASSERT_TRUE(Tap(Star(3)));
    EXPECT_FALSE(Star(0)->Interactable()) << "the stars are locked while they fill";
    EXPECT_FALSE(RateBtn()->Interactable());
    // Waits 27 frames, after which stars 0 to 3 have to be full, the fifth still empty and the
    // buttons unlocked.
    StepSeconds(0.45);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Fill(i), i <= 3 ? 1.f : 0.f) << i;
    }
    EXPECT_TRUE(Star(0)->Interactable());
    EXPECT_TRUE(RateBtn()->Interactable());

    ASSERT_TRUE(Tap(Star(1))); // one frame of the first 0.1 s has run
    // Each star takes 0.1 s, or 6 frames, to empty. With the one from the tap, 5 frames have run
    // here, so star 3 is nearly empty and star 2 untouched. Six more make 11: star 3 is done and
    // star 2 is at its fifth frame. At 17 both are past their 12 frames and star 1 stays full.
    Step(4);
    EXPECT_LT(Fill(3), 1.f) << "the rightmost empties first";
    EXPECT_EQ(Fill(2), 1.f);
    Step(6);
    EXPECT_EQ(Fill(3), 0.f);
    EXPECT_GT(Fill(2), 0.f);
    Step(6);
    EXPECT_EQ(Fill(2), 0.f);
    EXPECT_EQ(Fill(1), 1.f);
    EXPECT_EQ(starts, 2);

    ASSERT_TRUE(Tap(Star(1))); // the same star again: reported, nothing animates
    EXPECT_EQ(starts, 2);
    EXPECT_TRUE(Star(0)->Interactable());
    // The event counts stars from 1, so taps on indexes 3, 1 and 1 report 4, 2 and 2. StarsIndex
    // follows the same count, in spite of its name.
    EXPECT_EQ(reported, (std::vector<int>{4, 2, 2}));
    EXPECT_EQ(Popup()->StarsIndex(), 2);
}

TEST_F(RateScreenTest, TheRateButtonBeforeAnyStarPopsTheHintInOnceAndRatesNothing) {
    Configure(0, 0);
    Show();
    StepSeconds(0.6);
    engine::RectTransform* hint = Popup()->descrTextRT.Get();
    EXPECT_EQ(hint->GetTransform().LocalScale().x, 0.f);
    ASSERT_TRUE(Tap(RateBtn()));
    StepSeconds(0.5);
    EXPECT_NEAR(hint->GetTransform().LocalScale().x, 1.f, 0.02f);
    // Start values outside the expected range, so the first sample replaces both. The 90 frames
    // that follow are 1.5 s, time for the pulse to reach both ends.
    float lowest = 2, highest = 0;
    for (int i = 0; i < 90; ++i) {
        Step();
        lowest = std::min(lowest, hint->GetTransform().LocalScale().x);
        highest = std::max(highest, hint->GetTransform().LocalScale().x);
    }
    EXPECT_NEAR(lowest, 1.f, 0.02f) << "it pulses between 1 and 1.1";
    EXPECT_NEAR(highest, 1.1f, 0.02f);
    ASSERT_TRUE(Tap(RateBtn())); // a second tap changes nothing
    StepSeconds(1.5);
    EXPECT_GE(hint->GetTransform().LocalScale().x, 0.98f);
    // Pressing the button without a star must not mark the game as rated, or the popup would never
    // come back.
    EXPECT_EQ(Saves::GetInt(RateScreen::kDontShowAgainKey, -1), -1);
    EXPECT_NE(Popup(), nullptr);
    EXPECT_EQ(m_closes, 0);
}

TEST_F(RateScreenTest, TheRateButtonByStarsAndLogicVersion) {
    struct Case {
        const char* name;
        int logic;
        int starIndex;
        bool pressRate;
        bool storePage;
    };
    // Only five stars lead to the store page; three are rated and reported without it. With logic
    // 1 the fifth star does the whole job by itself, so that row never presses the rate button.
    const Case cases[] = {
        {"three stars, rate", 0, 2, true, false},
        {"five stars, rate", 0, 4, true, true},
        {"five stars, second version, no press", 1, 4, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameConfig::ResetForTests();
        Configure(0, c.logic);
        // The pass before left the rated mark, a show count and a show time, and the mark alone
        // would refuse this popup.
        Saves::DeleteKey(RateScreen::kDontShowAgainKey);
        Saves::DeleteKey(RateScreen::kShowCountKey);
        Saves::DeleteKey(RateScreen::kLastShowKey);
        platform::Browser::ResetForTests();
        GameEventsAnalyticsManager::ResetForTests();
        testsupport::LogCapture log;
        Show();
        StepSeconds(0.6);
        ASSERT_TRUE(Tap(Star(c.starIndex)));
        if (c.logic == 1) {
            EXPECT_FALSE(Popup()->CancelBtn->Interactable())
                << "Cancel locked from the fifth star's click on";
        }
        StepSeconds(0.6);
        if (c.pressRate) {
            ASSERT_TRUE(Tap(RateBtn()));
        }
        StepSeconds(0.6);
        EXPECT_EQ(m_closes, 1);
        EXPECT_EQ(Popup(), nullptr);
        EXPECT_EQ(Saves::GetInt(RateScreen::kDontShowAgainKey, -1), 1);
        EXPECT_EQ(m_store->GetInt(RateScreen::kDontShowAgainKey, -1), 1);
        EXPECT_EQ(platform::Browser::OpenedForTests(),
                  c.storePage ? std::vector<std::string>{kStorePage} : std::vector<std::string>{});
        EXPECT_EQ(log.Contains("[Browser] store page com.example.quillmoor"), c.storePage);
        // Star indexes start at 0 and reports at 1, so index 2 is reported as 3 and index 4 as 5.
        EXPECT_EQ(RateEventStars(0), c.starIndex + 1);
        EXPECT_EQ(RateEvents().size(), 1u);
        // Never again, whatever the time.
        m_clock->Advance(engine::TimeSpan::FromDays(3));
        Show();
        EXPECT_EQ(m_closes, 1);
        EXPECT_EQ(Popup(), nullptr);
    }
}

TEST_F(RateScreenTest, TheBackKeyReportsTheStarsSoFarAndCallsBackOnce) {
    Configure(0, 0);
    Show();
    StepSeconds(0.6);
    ASSERT_TRUE(Tap(Star(2)));
    StepSeconds(0.5);
    PressBack();
    StepSeconds(0.6);
    EXPECT_EQ(m_closes, 1);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(RateEventStars(0), 3);
    EXPECT_EQ(Saves::GetInt(RateScreen::kDontShowAgainKey, -1), -1) << "closing is not rating";
    EXPECT_TRUE(platform::Browser::OpenedForTests().empty());
    // One more second of frames, to catch a callback that comes a second time after the popup has
    // gone.
    StepSeconds(1);
    EXPECT_EQ(m_closes, 1);
}

} // namespace
