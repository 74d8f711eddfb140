#pragma once
// Dates, times and numbers written as the device's culture writes them (its language and region), for the
// texts of the screens, the log lines that carry a time and the recorded tap positions.
#include <string>
#include <string_view>

#include "engine/base/DateTime.h"

namespace quillmoor::ui {

class CultureFormats {
public:
    // "3/15/2026" in the United States, "15.03.2026" in Germany, ...
    static std::string ShortDate(const engine::DateTime& local);
    // "1:05:09 PM" in the United States, "13:05:09" elsewhere.
    static std::string LongTime(const engine::DateTime& local);

    // A number with `decimals` decimals and grouped thousands ("{0:N2}"): "1,234.50" in the United States,
    // "1.234,50" in Germany.
    static std::string Number(double value, int decimals);

    // The patterns for a language and region code ("en", "US").
    static std::string_view ShortDatePattern(std::string_view language, std::string_view region);
    static std::string_view LongTimePattern(std::string_view language, std::string_view region);

    struct NumberSeparators {
        std::string_view decimal;
        std::string_view group;
    };
    static NumberSeparators NumberSeparatorsOf(std::string_view language, std::string_view region);
    static std::string FormatNumber(double value, int decimals, NumberSeparators separators);

    // The day a week starts on in calendars, 0 = Sunday ... 6 = Saturday (engine::DateTime::DayOfWeek):
    // Sunday in the United States, Monday in Germany, Saturday in Egypt and most Gulf countries. The region
    // decides; without a region the language's main country does (English: the United States, Arabic:
    // Saturday).
    static int FirstDayOfWeek();
    static int FirstDayOfWeekOf(std::string_view language, std::string_view region);
};

} // namespace quillmoor::ui
