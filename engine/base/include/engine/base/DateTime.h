/*
 * Represents instants and durations as 64-bit counts of 100 ns ticks, so that arithmetic and
 * comparison are plain integer operations. DateTime counts from the start of year 1 and carries a
 * kind beside the count; TimeSpan is a signed difference. Clock parts such as the hour come from
 * division and remainder of the ticks. Adding a span to a date goes through Add, which keeps the
 * kind.
 */
#pragma once
// Calendar time in .NET-style ticks (100 ns since 0001-01-01 00:00:00), the unit stored dates use.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

constexpr int64_t kTicksPerMillisecond = 10'000;
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
// Ticks from year 1 to 1970-01-01: 719,162 days times 864,000,000,000 ticks per day.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

struct TimeSpan {
    int64_t ticks = 0;
    // The cast drops any fraction of a tick, rounding toward zero; 1.5 seconds gives 15,000,000
    // ticks.
    static constexpr TimeSpan FromSeconds(double s) { return {static_cast<int64_t>(s * kTicksPerSecond)}; }
    static constexpr TimeSpan FromMinutes(double m) { return {static_cast<int64_t>(m * kTicksPerMinute)}; }
    static constexpr TimeSpan FromHours(double h) { return {static_cast<int64_t>(h * kTicksPerHour)}; }
    static constexpr TimeSpan FromDays(double d) { return {static_cast<int64_t>(d * kTicksPerDay)}; }
    // The Total functions express the whole span in one unit, fraction included, while Days to
    // Seconds below split it into parts.
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks) / kTicksPerMinute; }
    constexpr double TotalHours() const { return static_cast<double>(ticks) / kTicksPerHour; }
    constexpr double TotalDays() const { return static_cast<double>(ticks) / kTicksPerDay; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks) / kTicksPerMillisecond; }
    // For 93,784 seconds the parts are 1 day, 2 hours, 3 minutes and 4 seconds, while TotalHours
    // is about 26.05. Parts of a negative span are negative or zero: -90 minutes gives Hours -1
    // and Minutes -30.
    constexpr int Days() const { return static_cast<int>(ticks / kTicksPerDay); }
    constexpr int Hours() const { return static_cast<int>((ticks / kTicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((ticks / kTicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((ticks / kTicksPerSecond) % 60); }
    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr TimeSpan operator+(TimeSpan o) const { return {ticks + o.ticks}; }
    constexpr TimeSpan operator-(TimeSpan o) const { return {ticks - o.ticks}; }
};

enum class DateTimeKind : uint8_t { Unspecified, Utc, Local };

class DateTime {
public:
    constexpr DateTime() = default;
    // The kind is only a label; giving one does not shift the ticks.
    constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : m_ticks(ticks), m_kind(kind) {}
    // Out-of-range parts are clamped into range.
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime FromUnixSeconds(int64_t seconds, DateTimeKind kind = DateTimeKind::Utc);

    constexpr int64_t Ticks() const { return m_ticks; }
    constexpr DateTimeKind Kind() const { return m_kind; }
    // Ignores the kind, so the ticks must already be UTC for a true Unix time. Fractions are
    // dropped: 1.9 seconds after the epoch gives 1.
    int64_t ToUnixSeconds() const { return (m_ticks - kUnixEpochTicks) / kTicksPerSecond; }

    int Year() const;
    int Month() const;
    int Day() const;
    // Tick 0 is a midnight, so the remainder within a day is the time of day.
    int Hour() const { return static_cast<int>((m_ticks / kTicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((m_ticks / kTicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((m_ticks / kTicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((m_ticks / kTicksPerMillisecond) % 1000); }
    int DayOfWeek() const; // 0 = Sunday
    int DayOfYear() const;
    // Cuts back to midnight of the same day and keeps the kind; Date plus TimeOfDay gives the
    // original ticks.
    DateTime Date() const { return DateTime(m_ticks - m_ticks % kTicksPerDay, m_kind); }
    TimeSpan TimeOfDay() const { return {m_ticks % kTicksPerDay}; }

    DateTime Add(TimeSpan span) const { return DateTime(m_ticks + span.ticks, m_kind); }
    DateTime AddSeconds(double s) const { return Add(TimeSpan::FromSeconds(s)); }
    DateTime AddMinutes(double m) const { return Add(TimeSpan::FromMinutes(m)); }
    DateTime AddHours(double h) const { return Add(TimeSpan::FromHours(h)); }
    // A day here is exactly 24 hours of ticks, with no regard to local clock changes.
    DateTime AddDays(double d) const { return Add(TimeSpan::FromDays(d)); }
    DateTime AddMonths(int months) const;

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    // Custom patterns: yyyy yy MM M dd d HH H hh h mm m ss s fff tt, other characters copied; text in '...'.
    std::string ToString(std::string_view pattern) const;
    // "2026-12-26T08:47:33Z" for UTC, without the Z otherwise.
    std::string ToIso8601() const;
    // Accepts "YYYY-MM-DD", "YYYY-MM-DDTHH:MM[:SS[.fff]]" with an optional "Z" or "+HH:MM"/"-HH:MM" (then
    // converted to UTC).
    static std::optional<DateTime> ParseIso8601(std::string_view text);

    // Order and equality look at ticks alone, so a Utc and a Local value with equal ticks compare
    // equal. Equality is written out because a <=> that is not defaulted does not supply it.
    constexpr auto operator<=>(const DateTime& o) const { return m_ticks <=> o.m_ticks; }
    constexpr bool operator==(const DateTime& o) const { return m_ticks == o.m_ticks; }
    // Meaningful only when both values are on the same footing, both UTC or both in the same local
    // offset, as no conversion is made.
    constexpr TimeSpan operator-(const DateTime& o) const { return {m_ticks - o.m_ticks}; }

private:
    // A default DateTime is therefore midnight on 0001-01-01, with no separate empty state.
    int64_t m_ticks = 0;
    DateTimeKind m_kind = DateTimeKind::Unspecified;
};

} // namespace engine
