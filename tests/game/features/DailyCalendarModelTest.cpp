// Where a culture starts its week, and the month calendar's arithmetic: the header order, where the days of
// a month fall in the grid and which day a calendar selects when it opens.
#include <gtest/gtest.h>

#include <map>

#include "core/loca/CultureFormats.h"
#include "core/loca/LocalizationManager.h"
#include "features/dc/DailyCalendarModel.h"
#include "features/dc/DailyChallengesDataManager.h"

using quillmoor::modules::dc::DailyCalendarModel;
using quillmoor::ui::CultureFormats;

namespace {

// Checks the calendar's pure arithmetic without a screen, in tables of inputs and expected
// results. Weekdays are numbers from Sunday 0 to Saturday 6. A culture gives the first weekday,
// OrderedWeekDays turns that into the seven header columns, and DayCellStartEndIndexes uses the
// columns to place a month in the grid. ActiveDayToSelect is separate and works on a Query holding
// the dates and two callbacks for the progress and the active day.
constexpr int kSunday = 0, kMonday = 1, kSaturday = 6;

// The region decides when there is one; an empty region falls back to the language. Arabic shows
// why the language is not enough: EG starts on Saturday, SA on Sunday and MA on Monday, while no
// region gives Saturday.
TEST(CultureFirstDayOfWeek, FollowsTheRegionAndElseTheLanguage) {
    struct Case {
        const char* language;
        const char* region;
        int first;
    };
    for (Case c : {Case{"en", "US", kSunday}, Case{"en", "", kSunday}, Case{"en", "GB", kMonday},
                   Case{"de", "DE", kMonday}, Case{"de", "", kMonday}, Case{"ar", "EG", kSaturday},
                   Case{"ar", "AE", kSaturday}, Case{"ar", "", kSaturday}, Case{"ar", "SA", kSunday},
                   Case{"ar", "MA", kMonday}, Case{"pt", "BR", kSunday}, Case{"ru", "RU", kMonday},
                   Case{"fr", "CA", kSunday}, Case{"ja", "JP", kSunday}, Case{"pl", "", kMonday}}) {
        SCOPED_TRACE(std::string(c.language) + "_" + c.region);
        EXPECT_EQ(CultureFormats::FirstDayOfWeekOf(c.language, c.region), c.first);
    }
}

TEST(CultureFirstDayOfWeek, TheDailyStoreAsksTheDevicesCulture) {
    using quillmoor::modules::dc::DailyChallengesDataManager;
    for (auto [locale, first] : {std::pair{"en_US", kSunday}, {"de_DE", kMonday}, {"ar_EG", kSaturday}}) {
        SCOPED_TRACE(locale);
        // The localization state is reset before each override, so a row does not depend on the
        // culture of the row before.
        LocalizationManager::ResetForTests();
        LocalizationManager::SetLocaleOverride(locale);
        EXPECT_EQ(DailyChallengesDataManager::FirstDayOfWeek(), first);
    }
    LocalizationManager::ResetForTests();
}

// Column i holds (first + i) % 7: with Saturday, column 0 is 6 and column 1 is 7 % 7 = 0. A first
// day outside 0 to 6 gives the Sunday order and is not wrapped; 9 would otherwise become 2,
// Tuesday.
TEST(DailyCalendarModel, TheWeekHeaderStartsOnTheCulturesFirstDayAndWraps) {
    EXPECT_EQ(DailyCalendarModel::OrderedWeekDays(kSunday), (std::array<int, 7>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(DailyCalendarModel::OrderedWeekDays(kMonday), (std::array<int, 7>{1, 2, 3, 4, 5, 6, 0}));
    EXPECT_EQ(DailyCalendarModel::OrderedWeekDays(kSaturday), (std::array<int, 7>{6, 0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(DailyCalendarModel::OrderedWeekDays(9), DailyCalendarModel::OrderedWeekDays(kSunday));
    EXPECT_EQ(DailyCalendarModel::WeekDayKey(kSaturday), "key_dailychallenge_saturday");
    EXPECT_EQ(DailyCalendarModel::WeekDayKey(3), "key_dailychallenge_wednesday");
}

// The first index is the column of day 1, and the last one, inclusive, is first + days - 1. May
// 2026 starts on a Friday, 5, so with Monday first the column is 5 - 1 = 4 and day 31 falls in
// cell 4 + 30 = 34.
TEST(DailyCalendarModel, DaysFallInTheColumnOfTheirWeekday) {
    struct Case {
        int year, month, firstDay;
        int first, last;
    };
    for (Case c : {
             // March 2026 starts on a Sunday: first column with Sunday first, seventh with Monday first.
             Case{2026, 3, kSunday, 0, 30},
             Case{2026, 3, kMonday, 6, 36}, // 31 days from the last column: all 37 cells
             Case{2026, 3, kSaturday, 1, 31},
             // February 2026 starts on a Sunday and has 28 days: exactly four rows.
             Case{2026, 2, kSunday, 0, 27},
             // February 2024 (leap) starts on a Thursday.
             Case{2024, 2, kMonday, 3, 31},
             // May 2026 starts on a Friday.
             Case{2026, 5, kSunday, 5, 35},
             Case{2026, 5, kMonday, 4, 34},
         }) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << " first day " << c.firstDay);
        const auto range = DailyCalendarModel::DayCellStartEndIndexes(
            c.year, c.month, DailyCalendarModel::OrderedWeekDays(c.firstDay));
        EXPECT_EQ(range.first, c.first);
        EXPECT_EQ(range.last, c.last);
        // The last index has to stay below the number of cells a calendar has at least. The
        // largest one possible is 6 + 31 - 1 = 36.
        EXPECT_LT(range.last, DailyCalendarModel::kMinCells);
    }
}

TEST(DailyCalendarModel, TheDaySelectedOnOpeningDependsOnWhichMonthItIs) {
    struct Case {
        const char* what;
        int month;                      // of 2026; now is May 2026
        int selectedMonth, selectedDay; // the store's selected date (2026)
        std::map<int, float> progress;  // other days 0
        int active;                     // the active day of the current month, 0 none
        int expected;
    };
    // Covers 30 days because the completed month in the table is April.
    const std::map<int, float> allDone = [] {
        std::map<int, float> m;
        for (int d = 1; d <= 30; ++d) {
            m[d] = 1;
        }
        return m;
    }();
    // Days 1 and 2 are both open. Searching from day 29 finds nothing open up to 30, then goes
    // backwards and meets day 2 before day 1, so the expected 2 tells the nearest open day from
    // the first one.
    std::map<int, float> allButFirstTwo = allDone;
    allButFirstTwo[1] = 0.5f;
    allButFirstTwo[2] = 0;
    // A completed month gives different answers: 0 when it is the store's selected month, 1 when
    // it is just another past month. In the current month progress plays no part; the active day
    // alone decides.
    for (const Case& c : {
             Case{"current month: its active day", 5, 0, 0, {{1, 1}}, 6, 6},
             Case{"current month without an active day", 5, 0, 0, {}, 0, 0},
             Case{"the selected day of the selected month", 4, 4, 10, {{10, 0.5f}}, 0, 10},
             Case{"the selected day completed: the next one not completed",
                  4,
                  4,
                  10,
                  {{10, 1}, {11, 1}, {12, 0.3f}},
                  0,
                  12},
             Case{"completed to the end: the nearest earlier one", 4, 4, 29, allButFirstTwo, 0, 2},
             Case{"a completed selected month: nothing", 4, 4, 10, allDone, 0, 0},
             Case{"another month: its first day not completed", 4, 0, 0, {{1, 1}, {2, 1}}, 0, 3},
             Case{"another month completed: day 1", 4, 0, 0, allDone, 0, 1},
         }) {
        SCOPED_TRACE(c.what);
        DailyCalendarModel::Query q;
        q.year = 2026;
        q.month = c.month;
        // The table uses April and May only, so two lengths are enough.
        q.daysInMonth = c.month == 5 ? 31 : 30;
        q.nowYear = 2026;
        q.nowMonth = 5;
        // A zero year, month and day stand for no selected date.
        q.selectedYear = c.selectedMonth ? 2026 : 0;
        q.selectedMonth = c.selectedMonth;
        q.selectedDay = c.selectedDay;
        // Days missing from the map count as not started. Both callbacks refer to the current row,
        // so the query must not outlive this loop pass.
        q.progress = [&c](int day) {
            auto it = c.progress.find(day);
            return it == c.progress.end() ? 0.0f : it->second;
        };
        q.active = [&c](int day) { return day == c.active; };
        EXPECT_EQ(DailyCalendarModel::ActiveDayToSelect(q), c.expected);
    }
}

} // namespace
