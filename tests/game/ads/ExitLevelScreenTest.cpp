// The exit-level screen on its template: the mode each level and skip history gives, the skip by a watched
// ad with what it opens and stores, the cool-down's countdown, the three answers, the back key, and the
// events of every path.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OffersFixture.h"
#include "ads/ExitLevelScreenFactory.h"
#include "ads/UnlockedRegularLevelsManager.h"
#include "ads/contracts/IGameplayAds.h"
#include "content/LevelStatusManager.h"
#include "core/input/EscapeManager.h"
#include "core/saves/Saves.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/CirclePreloader.h"

using namespace quillmoor::ads;
using quillmoor::content::LevelStatusManager;
using Status = LevelStatusManager::Status;

namespace {

// Opens the real screen over the offers fixture's scripted ads and keeps the answers it gives.
// m_answers counts them and m_leave holds the last one, so a test can tell a missing or doubled
// answer from a wrong one.
class ExitLevelScreenTest : public offerstest::OffersTest {
protected:
    // The default setting is the one that offers the skip: the newest achieved level, regular,
    // with no skip stored. The cool-down of 300 s is the base of every time used in these tests.
    ExitLevelScreenTest() {
        m_configs.config.ExitLevelPopupTimerSecs = 300;
        LevelStatusManager::Reset();
        GlobalGameData::SetAchievedLevel(5);
        Select(LevelTypes::Regular, 5);
    }
    ~ExitLevelScreenTest() override {
        // Open popups are closed first, while the fixture and its members still exist, because
        // closing one can call the answer lambda that writes to them.
        offerstest::CloseAllPopups();
        LevelStatusManager::Reset();
    }

    // Sets type, number and scene name together. The scene name returns as the level name in the
    // events, so level 5 is logged as "5 scene_5".
    static void Select(LevelTypes type, int level) {
        GlobalGameData::SelectedLevelType = type;
        GlobalGameData::SetSelectedLevel(level);
        GlobalGameData::SelectedSceneName = "scene_" + std::to_string(level);
    }
    // Opens the screen (the back button's form, or the back key's) and waits for its show.
    ExitLevelScreenView* Open(bool native = false) {
        // The presenter is kept in a member so that it outlives this call, since the answer comes
        // later.
        m_presenter = ExitLevelScreenFactory().CreateInstance(nullptr);
        auto answer = [this](bool leave) {
            ++m_answers;
            m_leave = leave;
        };
        native ? m_presenter->ShowNative(answer) : m_presenter->Show(answer);
        // Lets the show animation finish, so that the buttons can be pressed by the time the view
        // is returned.
        StepSeconds(0.6);
        return View();
    }
    // Searches the popup container each time instead of remembering a pointer, so the result turns
    // null once the screen has been destroyed. A container that does not exist yet also gives
    // null.
    static ExitLevelScreenView* View() {
        engine::Transform* container = quillmoor::ui::UIManager::DynamicPopupsContainer();
        for (size_t i = 0; container && i < container->GetGameObject()->ChildCount(); ++i) {
            if (auto* v = container->GetGameObject()->Child(i)->GetComponent<ExitLevelScreenView>()) {
                return v;
            }
        }
        return nullptr;
    }
    // Turns the visible parts into one text in a fixed order, such as "preview skip exit close". A
    // part that is wrongly shown fails the comparison just like one that is missing.
    static std::string Shown(ExitLevelScreenView* v) {
        std::string s;
        auto on = [&](engine::GameObject* go, const char* name) {
            // Asks for activity in the hierarchy, so a button under a hidden parent counts as
            // hidden even if its own flag is set.
            if (go && go->ActiveInHierarchy()) {
                s += std::string(s.empty() ? "" : " ") + name;
            }
        };
        on(v->m_previewPanelGO.Get(), "preview");
        on(v->m_skipLevelBtn->GetGameObject(), "skip");
        on(v->m_skipTimerBtn->GetGameObject(), "timer");
        on(v->m_exitBtn->GetGameObject(), "exit");
        on(v->m_closeBtn->GetGameObject(), "close");
        return s;
    }
    // The stored form of a skip: UTC ticks as text. A negative offset is added to the present
    // time, so SkipTicks(100) is a skip 100 s old, with 200 s of the 300 still to wait.
    std::string SkipTicks(double secondsAgo) const {
        return engine::ToText(
            static_cast<long long>(engine::Clock::UtcNow().AddSeconds(-secondsAgo).Ticks()));
    }
    // The fields are joined by spaces in this order, for example "skip_ads_enabled show 5 scene_5
    // regular".
    static std::vector<std::string> ExitEvents() {
        return Events("exit_level_popup", {"type", "status", "level_number", "level_name", "level_type"});
    }

    std::shared_ptr<ExitLevelScreenPresenter> m_presenter;
    int m_answers = 0;
    bool m_leave = false;
};

} // namespace

TEST_F(ExitLevelScreenTest, TheModeFollowsTheLevelItsNextLevelAndTheLastSkip) {
    // Empty optionals mean that nothing is stored for that row, which is different from storing a
    // default.
    struct Case {
        const char* what;
        LevelTypes type;
        int level;
        std::optional<Status> selectedStatus, nextStatus;
        std::optional<std::string> lastSkip;
        bool native;
        ExitLevelScreenStates state;
        std::string shown;
        const char* eventType;
    };
    // The rows change one thing at a time from the newest level without a skip. 100 s falls inside
    // the 300 s cool-down and 301 s just outside it. A time that cannot be read, or that is too
    // large for 64 bits, counts as no skip, so damaged data cannot lock the button. The skip is
    // offered for regular levels only, and the back key's form leaves it out even there.
    const Case cases[] = {
        {"newest level, never skipped",
         LevelTypes::Regular,
         5,
         {},
         {},
         {},
         false,
         ExitLevelScreenStates::SkipState,
         "preview skip exit close",
         "skip_ads_enabled"},
        {"skipped 100 s ago",
         LevelTypes::Regular,
         5,
         {},
         {},
         SkipTicks(100),
         false,
         ExitLevelScreenStates::SkipTimerState,
         "preview timer exit close",
         "skip_ads_timer"},
        {"skipped 301 s ago",
         LevelTypes::Regular,
         5,
         {},
         {},
         SkipTicks(301),
         false,
         ExitLevelScreenStates::SkipState,
         "preview skip exit close",
         "skip_ads_enabled"},
        {"an unreadable skip time",
         LevelTypes::Regular,
         5,
         {},
         {},
         std::string("later"),
         false,
         ExitLevelScreenStates::SkipState,
         "preview skip exit close",
         "skip_ads_enabled"},
        {"a skip time past the clock's range",
         LevelTypes::Regular,
         5,
         {},
         {},
         std::string("31553789759999999990"),
         false,
         ExitLevelScreenStates::SkipState,
         "preview skip exit close",
         "skip_ads_enabled"},
        {"next level already opened",
         LevelTypes::Regular,
         5,
         {},
         Status::Active,
         {},
         false,
         ExitLevelScreenStates::ExitOnlyWithPreviewState,
         "preview exit close",
         "skip_ads_disabled"},
        {"level already completed",
         LevelTypes::Regular,
         3,
         Status::Completed,
         {},
         {},
         false,
         ExitLevelScreenStates::ExitOnlyWithPreviewState,
         "preview exit close",
         "skip_ads_disabled"},
        {"rare",
         LevelTypes::Rare,
         2,
         {},
         {},
         {},
         false,
         ExitLevelScreenStates::ExitOnlyWithPreviewState,
         "preview exit close",
         "skip_ads_disabled"},
        {"vip",
         LevelTypes::Vip,
         2,
         {},
         {},
         {},
         false,
         ExitLevelScreenStates::ExitOnlyWithPreviewState,
         "preview exit close",
         "skip_ads_disabled"},
        {"fantasy",
         LevelTypes::Fantasy,
         2,
         {},
         {},
         {},
         false,
         ExitLevelScreenStates::ExitOnlyWithPreviewState,
         "preview exit close",
         "skip_ads_disabled"},
        {"mistery",
         LevelTypes::Mistery,
         2,
         {},
         {},
         {},
         false,
         ExitLevelScreenStates::ExitOnlyWithPreviewState,
         "preview exit close",
         "skip_ads_disabled"},
        {"daily quest",
         LevelTypes::DailyQuests,
         1,
         {},
         {},
         {},
         false,
         ExitLevelScreenStates::ExitOnlyWithoutPreviewState,
         "exit close",
         "skip_ads_disabled"},
        {"daily challenge",
         LevelTypes::DailyChallenges,
         1,
         {},
         {},
         {},
         false,
         ExitLevelScreenStates::ExitOnlyWithoutPreviewState,
         "exit close",
         "skip_ads_disabled"},
        {"the back key's form",
         LevelTypes::Regular,
         5,
         {},
         {},
         {},
         true,
         ExitLevelScreenStates::ExitOnlyWithoutPreviewState,
         "exit close",
         "skip_ads_disabled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The stored statuses and the manager's own state are both cleared, so a status set for
        // one row does not reach the next.
        m_store->DeleteKey("savedata_levels_status_0");
        LevelStatusManager::Reset();
        m_store->DeleteKey(ExitLevelScreenModel::kSkipDtKey);
        // Events are cleared per row too, since exactly one is expected below.
        quillmoor::services::GameEventsAnalyticsManager::ResetForTests();
        Select(c.type, c.level);
        // The status is written under the regular type whatever the row's type is; the rows that
        // set one are regular.
        if (c.selectedStatus) {
            LevelStatusManager::SetNewStatusForLevel(LevelTypes::Regular, c.level, *c.selectedStatus);
        }
        if (c.nextStatus) {
            LevelStatusManager::SetNewStatusForLevel(LevelTypes::Regular, c.level + 1, *c.nextStatus);
        }
        if (c.lastSkip) {
            m_store->SetString(ExitLevelScreenModel::kSkipDtKey, *c.lastSkip);
        }
        ExitLevelScreenView* view = Open(c.native);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->State(), c.state);
        EXPECT_EQ(Shown(view), c.shown);
        const std::vector<std::string> events = ExitEvents();
        ASSERT_EQ(events.size(), 1u);
        // The first word of the event is its type. It follows the mode: enabled for the skip,
        // timer for the cool-down, disabled for both exit-only modes.
        EXPECT_EQ(events[0].substr(0, events[0].find(' ')), c.eventType);
        EXPECT_NE(events[0].find(" show "), std::string::npos) << events[0];
        // The screen has to be closed and its hide played out before the next row, or View could
        // find the old one.
        ASSERT_TRUE(Press(view->m_closeBtn.Get()));
        StepSeconds(0.6);
    }
}

TEST_F(ExitLevelScreenTest, AWatchedSkipOpensTheNextLevelRaisesTheAchievedLevelAndLeaves) {
    ExitLevelScreenView* view = Open();
    ASSERT_EQ(view->State(), ExitLevelScreenStates::SkipState);
    // The ad's answer is held back, which makes the time between the press and the result visible
    // to the test.
    m_ads.holdTryWatch = true;
    ASSERT_TRUE(Press(view->m_skipLevelBtn.Get()));
    EXPECT_EQ(m_ads.calls, std::vector<std::string>{"try SkipLevel block"});
    EXPECT_FALSE(view->m_skipLevelBtn->GetGameObject()->ActiveInHierarchy())
        << "hidden while the ad is awaited";
    EXPECT_TRUE(view->m_circlePreloader->IsSpinning());
    // Leaving now would drop the screen while its ad is still running, so the key must do nothing
    // until the answer is in.
    PressBack();
    EXPECT_EQ(m_answers, 0) << "the back key waits for the ad";
    // The held callback is taken out of the fixture before it runs, so the slot is already empty
    // during the call.
    std::exchange(m_ads.heldTryWatch, nullptr)(true);
    // No frame is stepped before these checks: the unlock, the achieved level and the skip time
    // are all stored within the callback. Only the answer waits for the hide animation.
    EXPECT_EQ(LevelStatusManager::GetStatusForLevel(LevelTypes::Regular, 6), Status::Active);
    EXPECT_EQ(UnlockedRegularLevelsManager::GetUnlockType(6), UnlockRegularLevelTypes::ads);
    // The raw 0 is the stored form of an unlock by ad. The default of -1 keeps a missing key from
    // passing as one.
    EXPECT_EQ(m_store->GetInt("savedata_unlocked_regular_level_6", -1), 0);
    EXPECT_EQ(GlobalGameData::AchievedLevel(), 6);
    // The clock has not moved since the skip, so the stored time can be compared exactly.
    EXPECT_EQ(m_store->GetString(ExitLevelScreenModel::kSkipDtKey, ""), SkipTicks(0));
    StepSeconds(0.6);
    EXPECT_EQ(m_answers, 1);
    EXPECT_TRUE(m_leave);
    EXPECT_EQ(View(), nullptr);
    // The type has changed between the two events: when the skip is logged, level 6 is open and
    // level 5 no longer offers a skip.
    EXPECT_EQ(ExitEvents(), (std::vector<std::string>{"skip_ads_enabled show 5 scene_5 regular",
                                                      "skip_ads_disabled skip 5 scene_5 regular"}));
}

TEST_F(ExitLevelScreenTest, AFailedSkipKeepsTheScreenInItsModeAndStoresNothing) {
    ExitLevelScreenView* view = Open();
    // The ad attempt answers false at once this time, so the screen has to recover without a held
    // callback.
    m_ads.tryWatchResult = false;
    ASSERT_TRUE(Press(view->m_skipLevelBtn.Get()));
    StepSeconds(0.6);
    EXPECT_EQ(View(), view);
    EXPECT_EQ(view->State(), ExitLevelScreenStates::SkipState);
    EXPECT_EQ(Shown(view), "preview skip exit close");
    // The spinner must be gone and the skip button back, or the player could not try again.
    EXPECT_FALSE(view->m_circlePreloader->GetGameObject()->ActiveSelf());
    // Storing the time here would start the cool-down for a skip the player did not get.
    EXPECT_FALSE(m_store->HasKey(ExitLevelScreenModel::kSkipDtKey));
    EXPECT_EQ(GlobalGameData::AchievedLevel(), 5);
    EXPECT_EQ(UnlockedRegularLevelsManager::GetUnlockType(6), UnlockRegularLevelTypes::none);
    // Only the show event exists: a failed attempt is not logged.
    EXPECT_EQ(ExitEvents().size(), 1u);
    EXPECT_EQ(m_answers, 0);
}

// The back key counts as a close in both the answer and the event. Exit is the one way of the
// three that answers true.
TEST_F(ExitLevelScreenTest, CloseAndTheBackKeyPlayOnExitLeaves) {
    struct Case {
        const char* what;
        int way; // 0 close, 1 exit, 2 back key
        bool leave;
        const char* status;
    };
    for (const Case& c : {Case{"close", 0, false, "close"}, Case{"exit", 1, true, "exit"},
                          Case{"back key", 2, false, "close"}}) {
        SCOPED_TRACE(c.what);
        m_answers = 0;
        quillmoor::services::GameEventsAnalyticsManager::ResetForTests();
        ExitLevelScreenView* view = Open();
        ASSERT_NE(view, nullptr);
        if (c.way == 0) {
            Press(view->m_closeBtn.Get());
        } else if (c.way == 1) {
            Press(view->m_exitBtn.Get());
        } else {
            PressBack();
        }
        StepSeconds(0.6);
        EXPECT_EQ(m_answers, 1);
        EXPECT_EQ(m_leave, c.leave);
        EXPECT_EQ(View(), nullptr) << "destroyed after its hide";
        // The last event is the one for the way taken, as the show event comes before it.
        EXPECT_EQ(ExitEvents().back(), std::string("skip_ads_enabled ") + c.status + " 5 scene_5 regular");
        // A handler left behind by the destroyed screen would raise the count to 2 here.
        PressBack(); // nothing is registered any more
        EXPECT_EQ(m_answers, 1);
    }
}

TEST_F(ExitLevelScreenTest, TheCountdownGivesWayToTheSkipWhenTheCoolDownEnds) {
    // A skip 100 s old leaves 300 - 100 = 200 s, shown as 03:20.
    m_store->SetString(ExitLevelScreenModel::kSkipDtKey, SkipTicks(100));
    ExitLevelScreenView* view = Open();
    ASSERT_EQ(view->State(), ExitLevelScreenStates::SkipTimerState);
    EXPECT_EQ(view->m_timerText->GetText(), "03:20");
    m_clock->Advance(engine::TimeSpan::FromSeconds(60));
    // Steps past a full second so that the countdown refreshes. The clock itself moves only
    // through Advance: 200 - 60 = 140 s gives exactly 02:20, which leaves no room for time added
    // by the frames.
    StepSeconds(1.1);
    EXPECT_EQ(view->m_timerText->GetText(), "02:20");
    // 60 + 140 s brings the skip to an age of exactly 300 s, and at that point the wait is already
    // over. The open screen changes its mode by itself.
    m_clock->Advance(engine::TimeSpan::FromSeconds(140));
    StepSeconds(1.1);
    EXPECT_EQ(view->State(), ExitLevelScreenStates::SkipState);
    EXPECT_EQ(Shown(view), "preview skip exit close");
}

TEST(ExitLevelScreenTimer, MinutesAndSecondsThenHours) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Negative time is held at zero and fractions are cut off, so 59.9 stays at 00:59. Hours
    // appear from 3600 s on and do not wrap into days: 90061 s is 25 h, 1 min and 1 s.
    for (const Case& c : {Case{0, "00:00"}, Case{-5, "00:00"}, Case{59.9, "00:59"}, Case{300, "05:00"},
                          Case{3599, "59:59"}, Case{3600, "1:00:00"}, Case{90061, "25:01:01"}}) {
        EXPECT_EQ(ExitLevelScreenView::FormatTimer(engine::TimeSpan::FromSeconds(c.seconds)), c.text)
            << c.seconds;
    }
}

TEST_F(ExitLevelScreenTest, TheLevelSessionOpensItThroughItsContract) {
    // The contract has to be registered already, since a level reaches the screen through it and
    // not through the factory.
    ASSERT_NE(IGameplayAds::Current(), nullptr);
    int answers = 0;
    IGameplayAds::Current()->ShowExitLevelPopup(nullptr, false, [&](bool leave) {
        ++answers;
        EXPECT_TRUE(leave);
    });
    StepSeconds(0.6);
    ASSERT_NE(View(), nullptr);
    // Showing the screen is not an answer; the callback waits for the player's choice.
    EXPECT_EQ(answers, 0);
    Press(View()->m_exitBtn.Get());
    StepSeconds(0.6);
    EXPECT_EQ(answers, 1);
}
