/*
 * Converts between calendar fields, text and a count of ticks since 0001-01-01. Building a date
 * turns year, month and day into a day number and adds the time of day; the getters and ToString
 * divide the ticks by a day and run the inverse conversion, with the remainder as time of day.
 * FromParts clamps fields that are out of range, whereas ParseIso8601 rejects them before calling
 * it.
 */
#include "engine/base/DateTime.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Format.h"

namespace engine {
namespace {

// Days since 0001-01-01 for a proleptic Gregorian date.
int64_t DaysFromCivil(int y, int m, int d) {
    // January and February count as the end of the previous year, which puts the leap day last,
    // where it cannot shift other months.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day of a year starting on 1 March. The 153 / 5 term reproduces the 31 and 30 day pattern: 1
    // April gives (153 + 2) / 5 = 31.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t daysSince1970 = era * 146097 + doe - 719468;
    // Moves the origin so that 0001-01-01 is day 0: it counts as day 306 of year 0, and 306 -
    // 719468 + 719162 = 0.
    return daysSince1970 + 719162; // 0001-01-01 .. 1970-01-01
}

// Exact inverse of DaysFromCivil, using the same 400-year eras of 146097 days and years that begin
// in March.
void CivilFromDays(int64_t days0001, int& y, int& m, int& d) {
    int64_t z = days0001 - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365, so the last day of a leap year stays in its
    // year: day 1460 gives 1459 / 365 = 3, not 4.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Undoes the March start: January and February belong to the next calendar year.
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

std::string Pad(int v, int width) {
    std::string s = ToText(v);
    while (static_cast<int>(s.size()) < width) {
        s.insert(s.begin(), '0');
    }
    return s;
}

// Reads exactly count digits, with no sign or spaces. On failure pos and out keep their values.
bool ReadDigits(std::string_view t, size_t& pos, int count, int& out) {
    if (pos + count > t.size()) {
        return false;
    }
    int v = 0;
    for (int i = 0; i < count; ++i) {
        char c = t[pos + i];
        if (c < '0' || c > '9') {
            return false;
        }
        v = v * 10 + (c - '0');
    }
    pos += count;
    out = v;
    return true;
}

} // namespace

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Keeps the table index valid for any month passed in.
    month = std::clamp(month, 1, 12);
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int millisecond,
                             DateTimeKind kind) {
    year = std::clamp(year, 1, 9999);
    month = std::clamp(month, 1, 12);
    // Has to follow the year and month, whose clamped values set the limit: 31 February 2023
    // becomes the 28th.
    day = std::clamp(day, 1, DaysInMonth(year, month));
    int64_t ticks = DaysFromCivil(year, month, day) * kTicksPerDay + std::clamp(hour, 0, 23) * kTicksPerHour +
                    std::clamp(minute, 0, 59) * kTicksPerMinute +
                    std::clamp(second, 0, 59) * kTicksPerSecond +
                    std::clamp(millisecond, 0, 999) * kTicksPerMillisecond;
    return DateTime(ticks, kind);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds, DateTimeKind kind) {
    return DateTime(kUnixEpochTicks + seconds * kTicksPerSecond, kind);
}

int DateTime::Year() const {
    int y = 0, m = 0, d = 0;
    CivilFromDays(m_ticks / kTicksPerDay, y, m, d);
    return y;
}
int DateTime::Month() const {
    int y = 0, m = 0, d = 0;
    CivilFromDays(m_ticks / kTicksPerDay, y, m, d);
    return m;
}
int DateTime::Day() const {
    int y = 0, m = 0, d = 0;
    CivilFromDays(m_ticks / kTicksPerDay, y, m, d);
    return d;
}
int DateTime::DayOfWeek() const {
    // The + 1 makes Sunday 0: day 0 gives 1, Monday.
    return static_cast<int>((m_ticks / kTicksPerDay + 1) % 7);
} // 0001-01-01: Monday
int DateTime::DayOfYear() const {
    int y = 0, m = 0, d = 0;
    CivilFromDays(m_ticks / kTicksPerDay, y, m, d);
    return static_cast<int>(m_ticks / kTicksPerDay - DaysFromCivil(y, 1, 1)) + 1;
}

DateTime DateTime::AddMonths(int months) const {
    int y = 0, m = 0, d = 0;
    CivilFromDays(m_ticks / kTicksPerDay, y, m, d);
    // Months counted from zero, so division and remainder give year and month: January 2024 plus 1
    // is 24289, that is 2024 and 1, February. The total must stay within years 1 to 9999, as it is
    // not clamped.
    int total = y * 12 + (m - 1) + months;
    int ny = total / 12;
    int nm = total % 12 + 1;
    // 31 January 2024 plus one month is 29 February. The lost days do not return, so adding one
    // month twice can differ from adding two.
    int nd = std::min(d, DaysInMonth(ny, nm));
    return DateTime(DaysFromCivil(ny, nm, nd) * kTicksPerDay + m_ticks % kTicksPerDay, m_kind);
}

std::string DateTime::ToString(std::string_view p) const {
    int y = 0, mo = 0, d = 0;
    CivilFromDays(m_ticks / kTicksPerDay, y, mo, d);
    std::string out;
    size_t i = 0;
    // Length of the run of equal letters at i, which selects the form of a field: "M" gives 3,
    // "MM" gives 03.
    auto run = [&](char c) {
        size_t n = 0;
        while (i + n < p.size() && p[i + n] == c) {
            ++n;
        }
        return n;
    };
    while (i < p.size()) {
        char c = p[i];
        if (c == '\'') {
            size_t close = p.find('\'', i + 1);
            // An unclosed quote takes the rest of the pattern as literal text.
            if (close == std::string_view::npos) {
                close = p.size();
            }
            out.append(p.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        size_t n = run(c);
        switch (c) {
        case 'y':
            out += n >= 4 ? Pad(y, 4) : Pad(y % 100, 2);
            break;
        case 'M':
            out += n >= 2 ? Pad(mo, 2) : ToText(mo);
            break;
        case 'd':
            out += n >= 2 ? Pad(d, 2) : ToText(d);
            break;
        case 'H':
            out += n >= 2 ? Pad(Hour(), 2) : ToText(Hour());
            break;
        case 'h': {
            // Midnight and noon are both written 12, and 13 becomes 1.
            int h12 = Hour() % 12 == 0 ? 12 : Hour() % 12;
            out += n >= 2 ? Pad(h12, 2) : ToText(h12);
            break;
        }
        case 'm':
            out += n >= 2 ? Pad(Minute(), 2) : ToText(Minute());
            break;
        case 's':
            out += n >= 2 ? Pad(Second(), 2) : ToText(Second());
            break;
        case 'f': {
            // Padding to 7 digits keeps the leading zeros: 50000 ticks is "0050000", so "fff"
            // gives "005". Extra digits are cut, not rounded.
            std::string frac = Pad(static_cast<int>(m_ticks % kTicksPerSecond), 7);
            out += frac.substr(0, std::min<size_t>(n, 7));
            break;
        }
        case 't':
            out += Hour() < 12 ? (n >= 2 ? "AM" : "A") : (n >= 2 ? "PM" : "P");
            break;
        default:
            out.append(n, c);
            break;
        }
        i += n;
    }
    return out;
}

std::string DateTime::ToIso8601() const {
    // Only UTC is marked. Local and unspecified times look alike, and fractions of a second are
    // dropped.
    return ToString("yyyy-MM-dd'T'HH:mm:ss") + (m_kind == DateTimeKind::Utc ? "Z" : "");
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view t) {
    size_t pos = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    // Each position is checked before its character is read, so a text that ends early fails
    // instead of reading past the end.
    if (!ReadDigits(t, pos, 4, y) || pos >= t.size() || t[pos++] != '-' || !ReadDigits(t, pos, 2, mo) ||
        pos >= t.size() || t[pos++] != '-' || !ReadDigits(t, pos, 2, d)) {
        return std::nullopt;
    }
    if (mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || y < 1) {
        return std::nullopt;
    }
    // Stays unspecified unless the text carries a Z or an offset.
    DateTimeKind kind = DateTimeKind::Unspecified;
    int64_t offsetTicks = 0;
    if (pos < t.size()) {
        if (t[pos] != 'T' && t[pos] != ' ') {
            return std::nullopt;
        }
        ++pos;
        if (!ReadDigits(t, pos, 2, h) || pos >= t.size() || t[pos++] != ':' || !ReadDigits(t, pos, 2, mi)) {
            return std::nullopt;
        }
        if (pos < t.size() && t[pos] == ':') {
            ++pos;
            if (!ReadDigits(t, pos, 2, s)) {
                return std::nullopt;
            }
            if (pos < t.size() && t[pos] == '.') {
                ++pos;
                int digits = 0;
                int frac = 0;
                while (pos < t.size() && t[pos] >= '0' && t[pos] <= '9') {
                    // Digits after the third are consumed but ignored: ".1239" is 123 ms. The loop
                    // further down scales short fractions, so ".5" is 500 ms.
                    if (digits < 3) {
                        frac = frac * 10 + (t[pos] - '0');
                    }
                    ++digits;
                    ++pos;
                }
                if (digits == 0) {
                    return std::nullopt;
                }
                for (int k = digits; k < 3; ++k) {
                    frac *= 10;
                }
                ms = frac;
            }
        }
        if (pos < t.size()) {
            if (t[pos] == 'Z') {
                kind = DateTimeKind::Utc;
                ++pos;
            } else if (t[pos] == '+' || t[pos] == '-') {
                int sign = t[pos] == '-' ? -1 : 1;
                ++pos;
                int oh, om = 0;
                if (!ReadDigits(t, pos, 2, oh)) {
                    return std::nullopt;
                }
                if (pos < t.size() && t[pos] == ':') {
                    ++pos;
                }
                // Minutes are optional and so is the colon: "+02", "+0230" and "+02:30" are all
                // accepted.
                if (pos < t.size() && !ReadDigits(t, pos, 2, om)) {
                    return std::nullopt;
                }
                offsetTicks = sign * (oh * kTicksPerHour + om * kTicksPerMinute);
                kind = DateTimeKind::Utc;
            }
        }
        // Anything left over fails the whole text, as does a leap second written as 60.
        if (pos != t.size() || h > 23 || mi > 59 || s > 59) {
            return std::nullopt;
        }
    }
    DateTime dt = FromParts(y, mo, d, h, mi, s, ms, kind);
    // An offset says how far local time is ahead of UTC, so it is subtracted: 12:00+02:00 becomes
    // 10:00 UTC.
    return DateTime(dt.Ticks() - offsetTicks, kind);
}

} // namespace engine
