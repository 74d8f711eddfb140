/*
 * Does the calendar's date arithmetic as functions that keep nothing between calls. A first
 * weekday becomes a seven-day order, that order and a month become a range of grid cells, and a
 * query of dates and callbacks becomes the day to select.
 */
#include "features/dc/DailyCalendarModel.h"

#include "engine/base/DateTime.h"

namespace quillmoor::modules::dc {

std::array<int, 7> DailyCalendarModel::OrderedWeekDays(int firstDayOfWeek) {
    const int first = firstDayOfWeek >= 0 && firstDayOfWeek <= 6 ? firstDayOfWeek : 0;
    std::array<int, 7> days{};
    for (int k = 0; k < 7; ++k) {
        // The modulo wraps the week: with first = 1 the order is 1, 2, 3, 4, 5, 6, 0.
        days[static_cast<size_t>(k)] = (first + k) % 7;
    }
    return days;
}

const char* DailyCalendarModel::EnglishDayName(int dayOfWeek) {
    static constexpr const char* kNames[] = {"sunday",   "monday", "tuesday", "wednesday",
                                             "thursday", "friday", "saturday"};
    return dayOfWeek >= 0 && dayOfWeek <= 6 ? kNames[dayOfWeek] : kNames[0];
}

std::string DailyCalendarModel::WeekDayKey(int dayOfWeek) {
    return std::string("key_dailychallenge_") + EnglishDayName(dayOfWeek);
}

DailyCalendarModel::CellRange DailyCalendarModel::DayCellStartEndIndexes(int year, int month,
                                                                         const std::array<int, 7>& ordered) {
    const int weekday = engine::DateTime::FromParts(year, month, 1).DayOfWeek();
    CellRange range;
    for (int k = 0; k < 7; ++k) {
        if (ordered[static_cast<size_t>(k)] == weekday) {
            range.first = k;
            break;
        }
    }
    // A 31-day month that starts in column 6 ends in cell 6 + 31 - 1 = 36, the last of 37 cells.
    range.last = range.first + engine::DateTime::DaysInMonth(year, month) - 1;
    return range;
}

int DailyCalendarModel::ActiveDayToSelect(const Query& q) {
    // Without a progress callback a day reads as 0, so it counts as not completed.
    const auto progress = [&q](int day) { return q.progress ? q.progress(day) : 0.0f; };
    if (q.year == q.nowYear && q.month == q.nowMonth) {
        for (int day = 1; day <= q.daysInMonth; ++day) {
            if (q.active && q.active(day)) {
                return day;
            }
        }
        // The current month stops here and never falls through to the progress rules below.
        return 0;
    }
    if (q.year == q.selectedYear && q.month == q.selectedMonth && q.selectedDay >= 1 &&
        q.selectedDay <= q.daysInMonth) {
        if (progress(q.selectedDay) != 1.0f) {
            return q.selectedDay;
        }
        for (int day = q.selectedDay + 1; day <= q.daysInMonth; ++day) {
            if (progress(day) < 1.0f) {
                return day;
            }
        }
        // With day 10 selected and completed, days 11 to the end are tried first, then 9 down to
        // 1.
        for (int day = q.selectedDay - 1; day >= 1; --day) {
            if (progress(day) < 1.0f) {
                return day;
            }
        }
        return 0;
    }
    for (int day = 1; day <= q.daysInMonth; ++day) {
        if (progress(day) < 1.0f) {
            return day;
        }
    }
    // A month with no days skips the loop and gives 0, which callers take as no selection.
    return q.daysInMonth >= 1 ? 1 : 0;
}

} // namespace quillmoor::modules::dc
