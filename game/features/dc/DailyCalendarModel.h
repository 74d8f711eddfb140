#pragma once
// The arithmetic of the month calendar, apart from its cells so that it can be checked on its own: the week
// header in the culture's order, where a month's days fall in the grid, and which day a calendar selects
// when it opens.
#include <array>
#include <functional>
#include <string>

namespace engine {
class DateTime;
}

namespace quillmoor::modules::dc {

class DailyCalendarModel {
public:
    // A grid of 37 cells is the most a month needs: 31 days starting in the last column.
    static constexpr int kMinCells = 37;

    // The seven days of the week (0 = Sunday ... 6 = Saturday) starting at `firstDayOfWeek`, each next one
    // the day after (Saturday is followed by Sunday). A value outside 0..6 counts as Sunday.
    static std::array<int, 7> OrderedWeekDays(int firstDayOfWeek);
    // "sunday" ... "saturday".
    static const char* EnglishDayName(int dayOfWeek);
    // The header text's key of that day: "key_dailychallenge_monday".
    static std::string WeekDayKey(int dayOfWeek);

    struct CellRange {
        int first = 0; // the cell of day 1
        int last = 0;  // the cell of the month's last day
    };
    // The first cell is the column, in the ordered week, of the weekday of the month's first day.
    static CellRange DayCellStartEndIndexes(int year, int month, const std::array<int, 7>& weekDaysOrdered);

    // What the calendar knows of a day when it opens.
    struct Query {
        int year = 0;
        int month = 0;
        int daysInMonth = 0;
        int nowYear = 0, nowMonth = 0;
        int selectedYear = 0, selectedMonth = 0, selectedDay = 0; // the progress store's selected date
        std::function<float(int day)> progress;
        std::function<bool(int day)> active;
    };
    // The day selected when no remembered day of the month qualifies, 0 for none:
    //   the current month: its active day (none when no day is active);
    //   the month of the store's selected date: that day unless it is completed, else the first later day
    //     not completed, else the nearest earlier one, else none;
    //   any other month: the first day not completed, day 1 when all are.
    static int ActiveDayToSelect(const Query& query);
};

} // namespace quillmoor::modules::dc
