// The daily-challenges screen on its shipped templates: the month pages from the start month, the calendar
// in the culture's week, the play button's advertisement face for a past day, the chain after a won day
// (medal, chests, bar, cup, help), the chest popup with Get and Double, the help popup, and the chest bar,
// medal and sparkle animations on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "DailyFixture.h"
#include "core/loca/LocalizationManager.h"
#include "core/saves/Saves.h"
#include "core/state/GlobalGameData.h"
#include "core/wiring/GameComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "features/dc/DailyChallengesAnims.h"
#include "features/dc/DailyChallengesCalendar.h"
#include "features/dc/DailyChallengesGameController.h"
#include "features/dc/DailyChallengesHelpScreen.h"
#include "features/dc/DailyChallengesMonthPage.h"
#include "features/dc/DailyChallengesMonthProgress.h"
#include "features/dc/DailyChallengesScreen.h"
#include "ui/UIManager.h"
#include "ui/toolkit/BaseScreen.h"
#include "ui/toolkit/CarouselScrollViewHorizontalAdvanced.h"

using namespace dailytest;
using dc::DailyChallengesScreen;
using dc::DailyChallengesScreenTab;
using Page = dc::DailyChallengesScreen_ChallengeElem;
using Store = dc::DailyChallengesDataManager;
using Request = dc::DailyChallengesScreenShowRequestTypes;
using quillmoor::services::GameEventsAnalyticsManager;

namespace {

// Drives the daily-challenges tab through its real templates, with a scripted service object in
// place of advertisements and popups, and with sounds recorded here instead of played. A test
// writes days into the store, shows the tab, and then either waits for the whole chain of steps to
// end or stops partway to look at a moving state. Pages read the store when they are bound, so a
// test that changes a day on an open page calls Init again. The last fixture repeats some of these
// runs with a real graphics context and takes pictures. Sounds, store, tab and help controller are
// shared beyond one test, which is why setup resets so much.
std::vector<SoundTypes> s_sounds;

class DailyChallengesScreenTest : public DailyTest {
protected:
    static constexpr engine::IntSize kScreen{540, 960};

    // Settings are written before Store::Init, and the scripted services and sound hooks are in
    // place before a screen can use them. Tests may still change the start date afterwards,
    // because the screen lists its months when the tab is shown.
    DailyChallengesScreenTest() : m_backend(kScreen) {
        CopyResources({"shaders", "Materials", "fonts", "prefabs", "loca", "ui", "ExitLevelScreen"});
        RegisterGameComponents();
        engine::Templates::ClearCache();
        engine::Graphics::Current().Install(m_backend, nullptr, kScreen);
        LocalizationManager::ResetForTests();
        LocalizationManager::SetLocaleOverride("en_US");
        quillmoor::ui::BaseScreen::ResetForTests();
        quillmoor::ui::UIManager::ResetForTests();
        dc::DailyChallenges_HelpScreenController::ResetForTests();
        Page::ResetForTests();
        dc::DailyFlowServices::SetForTests(&m_ui);
        // The hook needs no fixture pointer because the list has namespace scope; clearing the
        // list below keeps one test's sounds out of the next.
        dc::DcScreenSounds::s_play = [](SoundTypes t) { s_sounds.push_back(t); };
        dc::DcScreenSounds::s_stop = [](SoundTypes) {};
        s_sounds.clear();
        m_root = engine::Templates::Instantiate("prefabs/UIRoot");
        EXPECT_NE(m_root, nullptr) << engine::Templates::LastError();
        Config().DailyChallenges_Active = 1;
        // One page unless a test needs earlier months: every page is a copy of a large view.
        Config().DailyChallenges_StartDate = "2026_5";
        // Completed days needed for each chest, ascending and counted from the start of the month.
        // The line below pairs them with rewards: 3 days give 3 hints, 7 days give 5, 14 give 7
        // and 21 give 10.
        Config().DC_ChestDaysCounts = {3, 7, 14, 21};
        Config().DC_ChestRewards = {{0, 3}, {0, 5}, {0, 7}, {0, 10}};
        GameEventsAnalyticsManager::ResetForTests();
        Store::Init();
        Step();
    }
    // The tab instance outlives the test, so it lets go of its screen first, while the runtime
    // that owns the objects still exists. The runtime is reset here and not left to the base
    // class, whose members are destroyed after m_backend.
    ~DailyChallengesScreenTest() override {
        DailyChallengesScreenTab::Instance().ResetForTests();
        dc::DcScreenSounds::Restore();
        Page::ResetForTests();
        m_runtime.reset();
        dc::DailyChallenges_HelpScreenController::ResetForTests();
        quillmoor::ui::BaseScreen::ResetForTests();
        quillmoor::ui::UIManager::ResetForTests();
        LocalizationManager::SetLocaleOverride("");
        LocalizationManager::ResetForTests();
    }

    // Opens the tab as the bottom panel does and waits for its chain to end.
    DailyChallengesScreen* Open(Request request = Request::BottomMenu, bool medal = false) {
        DailyChallengesScreenTab::Instance().ShowDailyChallengesScreen(request, medal);
        DailyChallengesScreen* screen = DailyChallengesScreenTab::Instance().Screen();
        EXPECT_NE(screen, nullptr) << engine::Templates::LastError();
        if (screen) {
            EXPECT_TRUE(StepFramesUntil([screen] { return screen->ChainDone(); }, 60 * 20))
                << "the chain ends";
        }
        return screen;
    }
    // The first day's cell when the page shows `month`: its column in the grid.
    static int ColumnOfDayOne(Page* page) {
        auto* calendar = page->m_Calendar.Get();
        for (size_t k = 0; k < calendar->m_DaysList.size(); ++k) {
            // Cells are stored row by row, seven to a row, so the index modulo 7 is the column.
            // Day 1 in cell 5 gives column 5; -1 means that no cell holds day 1.
            if (calendar->m_DaysList[k].Get() == calendar->GetDay(1)) {
                return static_cast<int>(k % 7);
            }
        }
        return -1;
    }
    // An empty handle gives a question mark, so a missing text shows up as a failed comparison and
    // not as a crash.
    static std::string TextOf(const engine::Handle<engine::Text>& t) { return t ? t->GetText() : "?"; }
    static const quillmoor::services::RecordedGameEvent* LastEvent(const std::string& name) {
        // Static because the function returns a pointer into it. The next call overwrites the
        // list, so a result must be used before asking for another event.
        static std::vector<quillmoor::services::RecordedGameEvent> events;
        events = GameEventsAnalyticsManager::Recorded();
        // Searches from the back, so of several events with the same name the latest is returned.
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            if (it->name == name) {
                return &*it;
            }
        }
        return nullptr;
    }
    // A progress of 1.0 is a completed day. This changes the store only; a page that is already
    // open keeps its old state until it is bound again.
    static void CompleteDays(int year, int month, std::initializer_list<int> days) {
        for (int d : days) {
            Store::SaveDay(year, month, d, 1.0f);
        }
    }
    dc::DCChestRewardAnim* WaitForChestPopup(DailyChallengesScreen* screen) {
        dc::DCChestRewardAnim* popup = nullptr;
        // Looks the popup up afresh on every frame, because the controller exists only while there
        // is a chest to hand out and the popup appears later in the chain. Ready means that Get
        // accepts a press: pressing during the opening animation would do nothing useful for the
        // test.
        StepFramesUntil(
            [&] {
                auto* controller = screen->ChestController();
                engine::GameObject* go = controller ? controller->OpenPopup() : nullptr;
                popup = go && go->ActiveSelf() ? go->GetComponent<dc::DCChestRewardAnim>() : nullptr;
                return popup && popup->m_GetRewardBtn && popup->m_GetRewardBtn->Interactable();
            },
            60 * 10);
        return popup;
    }

    // Answers for the outside services: rewardAdWatched sets how the next reward advertisement
    // ends, and the requests made are kept for Called and CountOf.
    ScriptedServices m_ui;
    engine::NullBackend m_backend;
    engine::GameObject* m_root = nullptr;
};

// Months run from the start month through the current one, May 2026: from 2025_11 that is two
// months of 2025 and five of 2026, seven pages. A start month in the future, 2026_8, still gives
// one page, its own, so the list is not empty.
TEST_F(DailyChallengesScreenTest, TheTabListsTheMonthsFromTheStartMonthAndOpensOnTheCurrentOne) {
    struct Case {
        const char* start;
        size_t pages;
        int firstYear, firstMonth;
    };
    for (Case c : {Case{"2026_1", 5, 2026, 1}, Case{"2025_11", 7, 2025, 11}, Case{"2026_5", 1, 2026, 5},
                   Case{"2026_8", 1, 2026, 8}}) {
        SCOPED_TRACE(c.start);
        Config().DailyChallenges_StartDate = c.start;
        DailyChallengesScreen* screen = Open();
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->UsedMonths().size(), c.pages);
        EXPECT_EQ(screen->UsedMonths().front().Year(), c.firstYear);
        EXPECT_EQ(screen->UsedMonths().front().Month(), c.firstMonth);
        Page* current = screen->GetCurElem();
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->Month(), screen->UsedMonths().back().Month())
            << "the last listed month is in focus";
        // The content moves left by one element width per page: with five pages the last one is in
        // focus at minus four widths.
        EXPECT_NEAR(screen->m_ScrollView->ContentX(),
                    -static_cast<float>(c.pages - 1) * screen->m_ScrollView->ElemWidth(), 0.5f);
        DailyChallengesScreenTab::Instance().HideDailyChallengesScreen();
    }
    // One enter event per opening, so hiding the tab and showing it again counts as a new visit.
    EXPECT_EQ(GameEventsAnalyticsManager::CountOf("daily_challenges_screen_enter"), 4);

    DailyChallengesScreen* screen = Open();
    screen->settingsBtn->Press();
    EXPECT_TRUE(m_ui.Called("settings")) << "the settings button opens the settings popup";
}

// The focus is the month of the store's selected day, or the current month when none is selected.
// The medal flag chooses the long chain. An enter event is sent for the two ways in from the menu,
// and not for a return from a level.
TEST_F(DailyChallengesScreenTest, TheTabFocusesTheMonthLastPlayedAndRunsTheChainForTheWayItWasOpened) {
    Config().DailyChallenges_StartDate = "2026_1";
    struct Case {
        const char* what;
        Request request;
        bool medal;
        int selectedMonth; // of 2026, day 10; 0: nothing played in this run
        std::vector<std::string> steps;
        const char* enterType; // nullptr: no enter event
    };
    for (const Case& c : {
             // The won day is the last row on purpose: it saves March 10 as completed and nothing
             // takes that back, so the rows above run without a completed day.
             Case{"the bottom tab before any play",
                  Request::BottomMenu,
                  false,
                  0,
                  {"chests", "help"},
                  "bottom_menu"},
             Case{"the today card after a day of March was played",
                  Request::Banner,
                  false,
                  3,
                  {"chests", "help"},
                  "banner"},
             Case{"back from a lost day of March",
                  Request::ReturnFromGame,
                  false,
                  3,
                  {"chests", "help"},
                  nullptr},
             Case{"back from a won day of March",
                  Request::ReturnFromGame,
                  true,
                  3,
                  {"medal", "chests", "progress", "cup", "help"},
                  nullptr},
         }) {
        SCOPED_TRACE(c.what);
        // Clears the events of the previous row; otherwise LastEvent would find an old enter event
        // where none is expected.
        GameEventsAnalyticsManager::ResetForTests();
        Store::SelectDay(c.selectedMonth ? 2026 : 0, c.selectedMonth, c.selectedMonth ? 10 : 0);
        if (c.medal) {
            Store::SaveDay(2026, 3, 10, 1.0f);
        }
        DailyChallengesScreen* screen = Open(c.request, c.medal);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->ChainSteps(), c.steps);
        Page* focus = screen->GetCurElem();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->Month(), c.selectedMonth ? 3 : 5);
        // Position of the month in a list that starts with January: March is 2 and May is 4.
        const int index = c.selectedMonth ? 2 : 4;
        EXPECT_NEAR(screen->m_ScrollView->ContentX(), -index * screen->m_ScrollView->ElemWidth(), 0.5f);
        if (c.medal) {
            dc::DailyChallenges_CalendarDay* cell = focus->GetDay(10);
            EXPECT_TRUE(cell->StateShown(cell->m_CompletedState)) << "the medal landed on March 10";
        }
        const auto* enter = LastEvent("daily_challenges_screen_enter");
        if (c.enterType) {
            ASSERT_NE(enter, nullptr);
            EXPECT_EQ(enter->parameters["enter_type"], c.enterType);
        } else {
            EXPECT_EQ(enter, nullptr);
        }
        DailyChallengesScreenTab::Instance().HideDailyChallengesScreen();
    }
}

// The header texts, the column of day 1 and the title must change together with the culture. May
// 1, 2026 is a Friday: column 5 when the week starts on Sunday, column 4 when it starts on Monday.
TEST_F(DailyChallengesScreenTest, TheCalendarStartsOnTheCulturesFirstDayOfTheWeek) {
    struct Case {
        const char* locale;
        const char* firstHeader;
        int dayOneColumn; // May 2026 starts on a Friday
        const char* title;
    };
    for (Case c : {Case{"en_US", "Sun", 5, "May 2026"}, Case{"de_DE", "Mo", 4, "Mai 2026"}}) {
        SCOPED_TRACE(c.locale);
        LocalizationManager::ResetForTests();
        LocalizationManager::SetLocaleOverride(c.locale);
        DailyChallengesScreen* screen = Open();
        ASSERT_NE(screen, nullptr);
        Page* page = screen->GetCurElem();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(TextOf(page->m_Calendar->m_WeekDaysTexts[0]), c.firstHeader);
        EXPECT_EQ(ColumnOfDayOne(page), c.dayOneColumn);
        EXPECT_EQ(TextOf(page->m_Calendar->m_MontAndYearText), c.title);
        // Resets the tab and does not merely hide it, so that the next locale starts without the
        // screen made for this one.
        DailyChallengesScreenTab::Instance().ResetForTests();
    }
}

// Follows a page through several bindings. The store is the source: each change to it is followed
// by Init before the counter, cup or selection is checked.
TEST_F(DailyChallengesScreenTest, TodayIsSelectedFutureDaysAreClosedAndTheCounterAndCupFollowTheMonth) {
    Config().DailyChallenges_StartDate = "2026_1";
    CompleteDays(2026, 4, {});
    // Days 1 to 12 are completed and 13 to 30 are stored with zero progress; day 31 has no record.
    // Both kinds count as not completed, which gives 12/31 and makes 13 the first open day.
    for (int d = 1; d <= 30; ++d) {
        Store::SaveDay(2026, 3, d, d <= 12 ? 1.0f : 0.0f);
    }
    DailyChallengesScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    Page* may = screen->GetCurElem();
    ASSERT_NE(may, nullptr);
    EXPECT_EQ(may->m_Calendar->SelectedDay(), 6) << "today is the active day";
    EXPECT_FALSE(may->GetDay(6)->IsFuture());
    EXPECT_TRUE(may->GetDay(7)->IsFuture());
    EXPECT_FALSE(may->GetDay(7)->Btn()->Interactable());
    // Calls Select directly, past the button, to show that the cell refuses a future day itself
    // and does not rely on the disabled button.
    may->GetDay(7)->Select();
    EXPECT_FALSE(may->GetDay(7)->IsSelected()) << "a future day ignores Select";
    EXPECT_TRUE(may->GetDay(6)->StateShown(may->GetDay(6)->m_SelectedState));
    EXPECT_EQ(TextOf(may->m_CompletedCounterText), "0/31");
    EXPECT_TRUE(may->m_PlayBtn->Interactable());

    // A completed earlier day can be selected and is remembered, but the next binding drops it for the
    // active day.
    Store::SaveDay(2026, 5, 4, 1.0f);
    // The page was bound before day 4 was saved, so it has to be bound again to show that day as
    // completed.
    may->Init(2026, 5, false);
    may->GetDay(4)->Btn()->Press();
    EXPECT_EQ(may->m_Calendar->SelectedDay(), 4);
    EXPECT_TRUE(may->GetDay(4)->StateShown(may->GetDay(4)->m_CompletedSelectedState));
    ASSERT_FALSE(Page::SelectedDays().empty());
    EXPECT_EQ(Page::SelectedDays().back().Day, 4);
    may->Init(2026, 5, false);
    EXPECT_EQ(may->m_Calendar->SelectedDay(), 6);
    EXPECT_EQ(TextOf(may->m_CompletedCounterText), "1/31");

    // March: 12 of its 31 days done, then all of them.
    screen->m_ScrollView->GoToIndex(2);
    Page* march = screen->PageOfMonth(2026, 3);
    ASSERT_NE(march, nullptr);
    EXPECT_EQ(TextOf(march->m_CompletedCounterText), "12/31");
    EXPECT_TRUE(march->m_IconNonCompleted->GetGameObject()->ActiveSelf());
    EXPECT_EQ(march->m_Calendar->SelectedDay(), 13) << "another month: its first day not completed";
    for (int d = 13; d <= 31; ++d) {
        Store::SaveDay(2026, 3, d, 1.0f);
    }
    march->Init(2026, 3, false);
    EXPECT_EQ(TextOf(march->m_CompletedCounterText), "31/31");
    EXPECT_TRUE(march->m_IconCompleted->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(march->m_IconNonCompleted->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(march->m_IconParticlesAnim->IsAnimating());
    EXPECT_EQ(march->m_Calendar->SelectedDay(), 1) << "a completed past month opens on day 1";

    // A completed month that is the store's selected month selects nothing: the play button stays closed
    // and shows no advertisement face, whatever the page selected in the month it showed before.
    Config().DailyChallengesOldLevelsForAdEnabled = 1;
    for (int d = 1; d <= 30; ++d) {
        Store::SaveDay(2026, 4, d, 1.0f);
    }
    // Makes April the store's selected month. This is what leads to no selection at all; March,
    // completed in the same way but not selected, opened on day 1.
    Store::SelectDay(2026, 4, 30);
    may->GetDay(3)->Btn()->Press(); // a past day never played: the advertisement face
    EXPECT_TRUE(may->AdFaceShown());
    // The variable is still called may, but from here the page shows April. The day selected
    // before and its advertisement face must not carry over into the new month.
    may->Init(2026, 4, false); // the page rebound to April
    EXPECT_EQ(may->m_Calendar->SelectedDay(), 0);
    EXPECT_FALSE(may->m_PlayBtn->Interactable());
    EXPECT_FALSE(may->AdFaceShown());
}

// Day 3 lies before today and has no progress, so with the setting on it costs an advertisement.
// Declining leaves the page as it was, and the player can press again.
TEST_F(DailyChallengesScreenTest, APastDayNeverPlayedAsksForAnAdvertisementBeforeItIsPlayed) {
    Config().DailyChallengesOldLevelsForAdEnabled = 1;
    DailyChallengesScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    Page* may = screen->GetCurElem();
    EXPECT_FALSE(may->AdFaceShown()) << "today is free";
    may->GetDay(3)->Btn()->Press();
    EXPECT_EQ(may->SelectedDayOfPage(), 3);
    EXPECT_TRUE(may->AdFaceShown());

    m_ui.rewardAdWatched = false;
    may->m_PlayBtn->Press();
    EXPECT_TRUE(m_ui.Called("reward ad old_dc_level"));
    EXPECT_FALSE(dc::DailyChallengesGameController::IsRunning()) << "declined: the day is not played";
    EXPECT_TRUE(may->AdFaceShown());

    m_ui.rewardAdWatched = true;
    may->m_PlayBtn->Press();
    EXPECT_TRUE(dc::DailyChallengesGameController::IsRunning()) << "watched: the day starts";
    EXPECT_FALSE(may->AdFaceShown()) << "paid for: the normal face";
    // The declined request counts too: each press on the advertisement face asks once.
    EXPECT_EQ(m_ui.CountOf("reward ad old_dc_level"), 2);
    // The started day may leave coroutines running; they are dropped before the fixture takes the
    // runtime apart.
    CoroutinerInstance::ClearAll();
}

// The day is already completed in the store when the tab opens, but the page holds that back: cell
// and bar show the state before the win until the chain reaches them.
TEST_F(DailyChallengesScreenTest, AWonDayPlaysTheMedalThenTheChestStepTheBarTheCupAndTheHelp) {
    Store::SelectDay(2026, 5, 6);
    CompleteDays(2026, 5, {6});
    // Shows the tab directly instead of through Open, which would wait for the end of the chain
    // and miss the medal in flight.
    DailyChallengesScreenTab::Instance().ShowDailyChallengesScreen(Request::ReturnFromGame, true);
    DailyChallengesScreen* screen = DailyChallengesScreenTab::Instance().Screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(StepFramesUntil([&] { return screen->m_MedalAnim->IsFlying(); }, 120));
    Page* may = screen->PageOfMonth(2026, 5);
    ASSERT_NE(may, nullptr);
    dc::DailyChallenges_CalendarDay* cell = may->GetDay(6);
    EXPECT_FALSE(cell->StateShown(cell->m_CompletedState))
        << "the day looks unfinished until the medal lands";
    EXPECT_EQ(may->ChestsProgressPanel()->SegmentPercent(0), 0) << "the bar starts one day short";
    ASSERT_TRUE(StepFramesUntil([&] { return screen->ChainDone(); }, 60 * 10));
    EXPECT_EQ(screen->ChainSteps(), (std::vector<std::string>{"medal", "chests", "progress", "cup", "help"}));
    EXPECT_TRUE(cell->StateShown(cell->m_CompletedState));
    // One completed day of the three needed for the first chest is 33 percent. The bar had started
    // at 0 of 3.
    EXPECT_EQ(may->ChestsProgressPanel()->SegmentPercent(0), 33);
    EXPECT_NE(std::find(s_sounds.begin(), s_sounds.end(), SoundTypes::StarGet), s_sounds.end());
    EXPECT_EQ(GameEventsAnalyticsManager::CountOf("daily_challenges_screen_enter"), 0)
        << "a return from a level is no new visit";
}

// The third completed day reaches the first threshold, so the chest step has a popup to show. The
// reward is 3 hints, doubled to 6 on top of the 2 held before, which makes 8.
TEST_F(DailyChallengesScreenTest, TheThirdDayOpensTheFirstChestAndDoubleWithAWatchedAdGivesTwiceTheHints) {
    GlobalGameData::SetBoosterHintCount(2);
    Store::SelectDay(2026, 5, 6);
    CompleteDays(2026, 5, {4, 5, 6});
    ASSERT_TRUE(Store::GetRewardData(2026, 5, 0).RewardCount == 3);
    DailyChallengesScreenTab::Instance().ShowDailyChallengesScreen(Request::ReturnFromGame, true);
    DailyChallengesScreen* screen = DailyChallengesScreenTab::Instance().Screen();
    ASSERT_NE(screen, nullptr);
    dc::DCChestRewardAnim* popup = WaitForChestPopup(screen);
    ASSERT_NE(popup, nullptr);
    Page* may = screen->PageOfMonth(2026, 5);
    EXPECT_EQ(may->ChestsProgressPanel()->SegmentPercent(0), 100) << "the bar's first segment is full";
    EXPECT_TRUE(may->ChestsProgressPanel()->ChestOpened(0));
    EXPECT_EQ(TextOf(popup->m_RewardCountText), "x3");
    // The blocker covers the screen while the popup is open and must be gone once the chain has
    // ended.
    EXPECT_TRUE(screen->m_Blocker->ActiveSelf());

    m_ui.rewardAdWatched = true;
    popup->m_DoubleRewardBtn->Press();
    EXPECT_TRUE(m_ui.Called("reward ad DCChestDouble"));
    // The grant happens within the press, before any frame is stepped. Store, balance and text are
    // already final while the icons have yet to fly, so the flight is just for show.
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 8) << "granted before the icons fly";
    EXPECT_TRUE(Store::GetRewardData(2026, 5, 0).IsReceived);
    EXPECT_EQ(TextOf(popup->m_RewardCountText), "x6");
    EXPECT_EQ(popup->FlyingIcons().size(), 6u);
    ASSERT_TRUE(StepFramesUntil([&] { return screen->ChainDone(); }, 60 * 15));
    // The steps contain no progress entry here, unlike after a win that reaches no chest. Code
    // that reads the steps must not expect that entry after every win.
    EXPECT_EQ(screen->ChainSteps(), (std::vector<std::string>{"medal", "chests", "cup", "help"}))
        << "the chest step filled the bar itself";
    const auto* event = LastEvent("dc_reward_receive");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->parameters["reward_count"], 6);
    EXPECT_EQ(event->parameters["days_completed"], 3);
    EXPECT_EQ(event->parameters["reward_type"], "hint") << "the kind's name, as analytics writes it";
    EXPECT_FALSE(screen->m_Blocker->ActiveSelf());
    // Checked again after the flight: the arriving icons must not add the 6 hints a second time.
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 8);
}

// The chest is handed out on an ordinary visit too, not just after a won day. A failed
// advertisement grants nothing and uses nothing up, so Get still pays the single 3.
TEST_F(DailyChallengesScreenTest, AFailedDoublingAdLeavesBothButtonsAndGetGrantsTheSingleAmount) {
    GlobalGameData::SetBoosterHintCount(0);
    CompleteDays(2026, 5, {1, 2, 3});
    DailyChallengesScreen* screen = nullptr;
    DailyChallengesScreenTab::Instance().ShowDailyChallengesScreen(Request::BottomMenu, false);
    screen = DailyChallengesScreenTab::Instance().Screen();
    dc::DCChestRewardAnim* popup = WaitForChestPopup(screen);
    ASSERT_NE(popup, nullptr);
    m_ui.rewardAdWatched = false;
    popup->m_DoubleRewardBtn->Press();
    EXPECT_TRUE(popup->m_DoubleRewardBtn->Interactable());
    EXPECT_TRUE(popup->m_GetRewardBtn->Interactable());
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 0);
    popup->m_GetRewardBtn->Press();
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 3);
    ASSERT_TRUE(StepFramesUntil([&] { return screen->ChainDone(); }, 60 * 15));
    EXPECT_EQ(LastEvent("dc_reward_receive")->parameters["reward_count"], 3);
}

// Guards the order of granting first and animating afterwards. If the hints were added as the
// icons land, leaving after five frames would lose them; here 1 + 3 = 4 holds whatever becomes of
// the popup.
TEST_F(DailyChallengesScreenTest, LeavingTheScreenDuringTheFlightKeepsTheReward) {
    GlobalGameData::SetBoosterHintCount(1);
    CompleteDays(2026, 5, {1, 2, 3});
    DailyChallengesScreenTab::Instance().ShowDailyChallengesScreen(Request::BottomMenu, false);
    DailyChallengesScreen* screen = DailyChallengesScreenTab::Instance().Screen();
    dc::DCChestRewardAnim* popup = WaitForChestPopup(screen);
    ASSERT_NE(popup, nullptr);
    // A handle, because the popup is destroyed with the screen and its raw pointer must not be
    // touched after that.
    engine::Handle<engine::GameObject> popupGO(popup->GetGameObject());
    popup->m_GetRewardBtn->Press();
    Step(5); // icons in the air
    DailyChallengesScreenTab::Instance().HideDailyChallengesScreen();
    Step();
    EXPECT_EQ(popupGO.Get(), nullptr) << "the popup went with the screen";
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 4);
    EXPECT_TRUE(Store::GetRewardData(2026, 5, 0).IsReceived);

    // The next visit has no chest left to hand out.
    screen = Open();
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 4);
    // With the chest marked as received there is nothing left to hand out, so no chest controller
    // exists. WaitForChestPopup has to cope with that null.
    EXPECT_EQ(screen->ChestController(), nullptr);
}

// Shows the popup alone, without screen or chain. Two numbers are checked separately: the real
// balance, which jumps from 5 to 8 at the press, and the popup's own counter, which goes up as
// icons arrive.
TEST_F(DailyChallengesScreenTest, TheChestPopupFliesOneIconPerHintIntoItsCounterAndAnswersAfterItsHide) {
    GlobalGameData::SetBoosterHintCount(5);
    engine::GameObject* go =
        engine::Templates::Instantiate(DailyChallengesScreen::kChestPopupPath,
                                       quillmoor::ui::UIManager::DynamicPopupsContainer()->GetGameObject());
    ASSERT_NE(go, nullptr) << engine::Templates::LastError();
    auto* popup = go->GetComponent<dc::DCChestRewardAnim>();
    // Two start settings for three icons: the third starts at one of them, drawn at random.
    popup->m_RewardIconsSettings = {{{-100, 50}, {0, 0, 20}}, {{100, 50}, {0, 0, -20}}};
    Store::RewardData chest{2026, 5, 1, 0, 3, false};
    int answers = 0;
    // Starts as true, so a false afterwards proves that the callback passed the value.
    bool doubled = true;
    popup->Show(chest, nullptr, nullptr, nullptr, [&](bool d) {
        ++answers;
        doubled = d;
    });
    EXPECT_EQ(TextOf(popup->m_HintsCounterText), "5");
    EXPECT_EQ(TextOf(popup->m_RewardCountText), "x3");
    Step(30);
    popup->m_GetRewardBtn->Press();
    EXPECT_FALSE(popup->m_GetRewardBtn->GetGameObject()->ActiveSelf());
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 8);
    EXPECT_TRUE(Store::GetRewardData(2026, 5, 1).IsReceived);
    ASSERT_EQ(popup->FlyingIcons().size(), 3u);
    const float thirdX = popup->FlyingIcons()[2]->AnchoredPosition().x;
    EXPECT_TRUE(thirdX == -100 || thirdX == 100) << thirdX;
    // The configured height is 50, so the first icon begins at 50 - 20 = 30. No frame has passed
    // since the press, so the position is still the exact start value.
    EXPECT_EQ(popup->FlyingIcons()[0]->AnchoredPosition().y, 30) << "each icon starts 20 below its place";
    ASSERT_TRUE(StepFramesUntil([&] { return answers > 0; }, 60 * 5));
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(doubled);
    EXPECT_EQ(popup->ShownHintsCount(), 8) << "the popup's counter rose by one per icon";
    EXPECT_EQ(TextOf(popup->m_HintsCounterText), "8");
    // One sound for each of the three icons that land.
    EXPECT_EQ(std::count(s_sounds.begin(), s_sounds.end(), SoundTypes::BoosterAchieve), 3);
    EXPECT_NE(std::find(s_sounds.begin(), s_sounds.end(), SoundTypes::ChestOpen), s_sounds.end());
}

// The key is written when the help opens, so a player who quits with the help still on screen does
// not see it again. The chain does not wait for the help to close.
TEST_F(DailyChallengesScreenTest, TheHelpOpensOnceItsKeyIsSetAtOnceAndItReportsShowThenClose) {
    DailyChallengesScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    auto* help = dc::DailyChallenges_HelpScreenController::Current();
    ASSERT_NE(help, nullptr) << "the first visit shows the help";
    EXPECT_EQ(Saves::GetInt(dc::DailyChallenges_HelpScreenController::kShownKey, 0), 1)
        << "set when it opens";
    dc::DailyChallenges_HelpScreenView* view = help->View();
    ASSERT_NE(view, nullptr);
    Step(40);
    EXPECT_EQ(help->CurViewState(), dc::DailyChallenges_HelpScreenController::ViewStates::Page0);
    EXPECT_TRUE(view->SectionIndicator0()->IsOn());
    EXPECT_TRUE(view->Particles0()->IsAnimating());
    EXPECT_EQ(view->DescrText()->GetText(),
              LocalizationManager::GetLoca("key_dailychallenge_helpscreen_descr0"));
    view->NextBtn()->Press();
    EXPECT_EQ(help->CurViewState(), dc::DailyChallenges_HelpScreenController::ViewStates::Page1);
    EXPECT_TRUE(view->SectionIndicator1()->IsOn());
    EXPECT_FALSE(view->SectionIndicator0()->IsOn());
    EXPECT_EQ(view->IconImg()->GetSprite(), screen->GetCurElem()->GoldCupSprite()) << "the month's cup";
    EXPECT_TRUE(view->Particles1()->IsAnimating());
    // On the last page the same button closes the help. The controller is gone some frames later,
    // hence the wait.
    view->NextBtn()->Press();
    ASSERT_TRUE(
        StepFramesUntil([] { return dc::DailyChallenges_HelpScreenController::Current() == nullptr; }, 120));

    std::vector<std::pair<int, std::string>> stages;
    for (const auto& e : GameEventsAnalyticsManager::Recorded()) {
        if (e.name == "daily_challenges_tutorial_show") {
            stages.emplace_back(e.parameters["stage"].get<int>(), e.parameters["status"].get<std::string>());
        }
    }
    // The stage is the page in view at the time: shown on page 0, closed on page 1. Turning the
    // page sends no event of its own.
    EXPECT_EQ(stages, (std::vector<std::pair<int, std::string>>{{0, "show"}, {1, "close"}}));

    DailyChallengesScreenTab::Instance().HideDailyChallengesScreen();
    Open();
    EXPECT_EQ(dc::DailyChallenges_HelpScreenController::Current(), nullptr) << "never again";
}

// A segment's percent is (count - previous) / (threshold - previous), rounded and held between 0
// and 100. For count 10 the third segment runs from 7 to 14: 3 / 7 is 43 percent. With thresholds
// 5 and 10, a count of 7 gives 2 / 5 = 40. A chest is open when the count has reached its
// threshold.
TEST_F(DailyChallengesScreenTest, TheChestBarShowsEachSegmentFromThePreviousThreshold) {
    DailyChallengesScreen* screen = Open();
    auto* panel = screen->GetCurElem()->ChestsProgressPanel();
    ASSERT_NE(panel, nullptr);
    struct Case {
        std::vector<int> thresholds;
        int count;
        std::vector<int> percents;
        std::vector<bool> opened;
    };
    for (const Case& c : {Case{{1, 2, 3, 4}, 3, {100, 100, 100, 0}, {true, true, true, false}},
                          Case{{5, 10}, 7, {100, 40}, {true, false}},
                          Case{{3, 7, 14, 21}, 0, {0, 0, 0, 0}, {false, false, false, false}},
                          Case{{3, 7, 14, 21}, 10, {100, 100, 43, 0}, {true, true, false, false}}}) {
        SCOPED_TRACE(c.count);
        panel->Init(c.count, c.thresholds);
        for (size_t i = 0; i < c.thresholds.size(); ++i) {
            EXPECT_EQ(panel->SegmentPercent(i), c.percents[i]) << "segment " << i;
            EXPECT_EQ(panel->ChestOpened(i), c.opened[i]) << "chest " << i;
            EXPECT_EQ(TextOf(panel->m_CountTexts[i]), engine::ToText(c.thresholds[i]));
        }
    }
    // Animated to a threshold, the segment fills and its chest opens.
    panel->Init(2, {3, 7, 14, 21});
    bool done = false;
    panel->AnimateToValue(3, [&] { done = true; });
    ASSERT_TRUE(StepFramesUntil([&] { return done; }, 120));
    EXPECT_EQ(panel->SegmentPercent(0), 100);
    EXPECT_TRUE(panel->ChestOpened(0));
    EXPECT_NE(std::find(s_sounds.begin(), s_sounds.end(), SoundTypes::ProgressBarChestOpen), s_sounds.end());
}

// Whoever waits for the medal can still use its object in the completion callback, because it is
// hidden after that call and not before.
TEST_F(DailyChallengesScreenTest, TheMedalLandsBeforeItsObjectHidesAndAStartDelayHoldsIt) {
    DailyChallengesScreen* screen = Open();
    dc::DailyChallengesScreen_MedalAnim* medal = screen->m_MedalAnim.Get();
    dc::DailyChallenges_CalendarDay* target = screen->GetCurElem()->GetDay(10);
    for (float delay : {0.0f, 0.5f}) {
        SCOPED_TRACE(delay);
        medal->m_StartDelaySec = delay;
        bool objectShownAtCompletion = false;
        bool completed = false;
        medal->StartAnim(target->UnSelectedRT(), [&] {
            completed = true;
            // Records the state inside the callback, since the object is already inactive by the
            // time the test gets to look.
            objectShownAtCompletion = medal->GetGameObject()->ActiveSelf();
        });
        const engine::Vec3 start = medal->m_MedalIconTr->GetTransform().Position();
        // Shorter than the half-second delay, so a delayed medal must still be exactly at its
        // start while an undelayed one has moved.
        Step(20); // a third of a second
        const engine::Vec3 later = medal->m_MedalIconTr->GetTransform().Position();
        if (delay > 0) {
            EXPECT_EQ(later.x, start.x);
            EXPECT_EQ(later.y, start.y);
        } else {
            EXPECT_NE(later.y, start.y);
        }
        ASSERT_TRUE(StepFramesUntil([&] { return completed; }, 200));
        EXPECT_TRUE(objectShownAtCompletion);
        EXPECT_FALSE(medal->GetGameObject()->ActiveSelf());
        const engine::Vec3 landed = medal->m_MedalIconTr->GetTransform().Position();
        const engine::Vec3 cell = target->UnSelectedRT()->GetTransform().Position();
        EXPECT_NEAR(landed.x, cell.x, 0.01f);
        EXPECT_NEAR(landed.y, cell.y, 0.01f);
    }
    // Disabled mid-flight: no completion.
    bool completed = false;
    medal->StartAnim(target->UnSelectedRT(), [&] { completed = true; });
    Step(10);
    // Completion is not guaranteed: with the screen switched off, the callback has still not run
    // 120 frames later. Code that waits for it must allow for the screen going away.
    screen->GetGameObject()->SetActive(false);
    Step(120);
    EXPECT_FALSE(completed);
}

TEST_F(DailyChallengesScreenTest, SparklesGrowAndFadeInTheFirstHalfOfEachLoopAndFadeOutInTheSecond) {
    DailyChallengesScreen* screen = Open();
    dc::DailyChallengesScreen_ParticlesAnim* sparkles = screen->GetCurElem()->m_IconParticlesAnim.Get();
    sparkles->StartAnimate();
    engine::Image* first = sparkles->m_Particles[0].Get();
    EXPECT_EQ(first->GetColor().a, 0);
    Step(45); // 0.75 s
    EXPECT_NEAR(first->GetColor().a, 0.5f, 0.05f);
    EXPECT_NEAR(first->GetTransform().LocalScale().x, 0.5f, 0.05f);
    Step(45); // 1.5 s
    EXPECT_NEAR(first->GetColor().a, 1.0f, 0.05f);
    Step(45); // 2.25 s
    EXPECT_NEAR(first->GetColor().a, 0.5f, 0.05f);
    // After 2.25 of 3 seconds three quarters of the full turn are done, 270 degrees. The absolute
    // value is taken because a sparkle may turn either way.
    EXPECT_NEAR(std::fabs(first->GetTransform().LocalRotationZ()), 270.0f, 10.0f);
    // 195 frames in all, 3.25 seconds, so a quarter of a second into the second loop. The opacity
    // should be near 0.25 / 1.5, about 0.17.
    Step(60); // into the second loop
    EXPECT_LT(first->GetColor().a, 0.5f) << "each loop restarts from the start values";
    for (float turn : sparkles->Turns()) {
        EXPECT_TRUE(turn == 360.0f || turn == -360.0f);
    }
    EXPECT_TRUE(sparkles->IsAnimating());
}

// [Pictures] The states that only a running chain shows, drawn by the real renderer offscreen (skipped
// without GL) and kept in QM_TEST_IMAGE_DIR when it is set.

class DailyChallengesScreenPictures : public DailyChallengesScreenTest {
protected:
    // The context is created once for the whole suite and shared by its tests. A failure is not
    // reported here; it leaves s_context empty, with the reason in s_error for SetUp to print.
    static void SetUpTestSuite() {
        engine::GraphicsOptions options;
        options.headless = true;
        options.width = kScreen.width;
        options.height = kScreen.height;
        s_context = engine::GraphicsContext::Create(options, &s_error);
    }
    static void TearDownTestSuite() { s_context.reset(); }
    // Runs after the base constructor has installed the null backend, and replaces it with the
    // real one. The skip belongs here because gtest leaves out the test body when SetUp skips.
    void SetUp() override {
        if (!s_context) {
            GTEST_SKIP() << "no GL context: " << s_error;
        }
        engine::Graphics::Current().Install(s_context->Backend(), s_context.get(), kScreen);
        // The UI root alone was enough for the null backend; for a real picture the scene gets a
        // main camera with a background colour.
        engine::Templates::InstantiateJson(nlohmann::ordered_json::parse(R"({"name": "Scene", "children": [
            {"name": "MainCamera", "components": [{"type": "Camera", "main": true, "orthographicSize": 9.6,
                                                   "backgroundColor": "#F6EEE1"}]}]})"),
                                           "scene");
        // Marks the help as already seen, so it does not open over the states to be pictured.
        Saves::SetInt(dc::DailyChallenges_HelpScreenController::kShownKey, 1);
    }
    // Distinct colours of a box (a blank box has one).
    int Colours(const engine::Bitmap& image, int x0, int y0, int x1, int y1) {
        std::set<uint32_t> colours;
        for (int y = y0; y < y1; y += 2) {
            for (int x = x0; x < x1; x += 2) {
                const uint8_t* p = image.PixelAt(x, y);
                // Packs the first three bytes of the pixel into one number and leaves out the
                // fourth, so pixels that differ only there count as the same colour.
                colours.insert(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16);
            }
        }
        return static_cast<int>(colours.size());
    }
    // Captures in any case, but writes a file only when the directory variable is set. The name
    // medal_flight becomes dc_medal_flight.png.
    engine::Bitmap Shot(const std::string& name) {
        engine::Bitmap image =
            engine::Screenshot::Capture(s_context->Backend(), engine::Graphics::Current().ScreenTarget());
        if (const char* dir = std::getenv("QM_TEST_IMAGE_DIR")) {
            image.SavePng((std::filesystem::path(dir) / ("dc_" + name + ".png")).string());
        }
        return image;
    }
    static inline std::unique_ptr<engine::GraphicsContext> s_context;
    static inline std::string s_error;
};

// Pictures three moments of one chain and the screen after it. The checks are coarse, a minimum
// number of distinct colours, so they catch a blank or nearly empty picture and not a wrong
// layout.
TEST_F(DailyChallengesScreenPictures, TheMedalFlightTheChestPopupAndTheIconsFlight) {
    GlobalGameData::SetBoosterHintCount(2);
    Store::SelectDay(2026, 5, 6);
    CompleteDays(2026, 5, {4, 5, 6});
    DailyChallengesScreenTab::Instance().ShowDailyChallengesScreen(Request::ReturnFromGame, true);
    DailyChallengesScreen* screen = DailyChallengesScreenTab::Instance().Screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(StepFramesUntil([&] { return screen->m_MedalAnim->IsFlying(); }, 120));
    Step(30);
    const engine::Bitmap medal = Shot("medal_flight");
    dc::DCChestRewardAnim* popup = WaitForChestPopup(screen);
    ASSERT_NE(popup, nullptr);
    Step(30);
    const engine::Bitmap chest = Shot("chest_popup");
    // The popup's window: the chest, the count and both buttons.
    EXPECT_GT(Colours(chest, 60, 250, 480, 800), 200);
    m_ui.rewardAdWatched = true;
    popup->m_DoubleRewardBtn->Press();
    Step(40);
    // Taken to be looked at; its contents are not checked.
    Shot("chest_icons_flight");
    ASSERT_TRUE(StepFramesUntil([&] { return screen->ChainDone(); }, 60 * 15));
    Step(10);
    const engine::Bitmap after = Shot("after_chest");
    EXPECT_GT(Colours(medal, 0, 0, 540, 960), 100);
    EXPECT_GT(Colours(after, 0, 0, 540, 960), 100);
}

// All 30 days of April lie above the highest threshold, 21, so all four chests are due in one
// visit. Selecting April 30 brings that month into focus instead of May.
TEST_F(DailyChallengesScreenPictures, AFullyCompletedMonthShowsItsGoldCupWithSparkles) {
    Config().DailyChallenges_StartDate = "2026_4";
    for (int d = 1; d <= 30; ++d) {
        Store::SaveDay(2026, 4, d, 1.0f);
    }
    Store::SelectDay(2026, 4, 30);
    DailyChallengesScreenTab::Instance().ShowDailyChallengesScreen(Request::BottomMenu, false);
    DailyChallengesScreen* screen = DailyChallengesScreenTab::Instance().Screen();
    ASSERT_NE(screen, nullptr);
    // Its four chests are handed out first, one popup after the other: Get on each.
    for (int chest = 0; chest < 4; ++chest) {
        dc::DCChestRewardAnim* popup = WaitForChestPopup(screen);
        ASSERT_NE(popup, nullptr) << "chest " << chest;
        // Waiting until this popup is destroyed keeps the next pass from finding the same one
        // again while it is still closing.
        engine::Handle<engine::GameObject> gone(popup->GetGameObject());
        popup->m_GetRewardBtn->Press();
        ASSERT_TRUE(StepFramesUntil([&] { return !gone; }, 60 * 10)) << "destroyed after its callback";
    }
    ASSERT_TRUE(StepFramesUntil([&] { return screen->ChainDone(); }, 60 * 10));
    EXPECT_EQ(GameEventsAnalyticsManager::CountOf("dc_reward_receive"), 4);
    Page* april = screen->PageOfMonth(2026, 4);
    ASSERT_NE(april, nullptr);
    EXPECT_TRUE(april->m_IconCompleted->GetGameObject()->ActiveSelf());
    // One second into a sparkle loop, where opacity and scale are well above their start value of
    // 0 and the sparkles show in the picture.
    Step(60);
    Shot("april_completed");
}

} // namespace
