/*
 * Turns numbers, booleans and argument lists into text, reads numbers back, and holds small string
 * helpers. FormatArgs calls FormatArgsQuiet, which copies literal text and gives each '{' to
 * ReadHole; that parses the index, alignment and format, and FormattedText then applies a standard
 * letter format or a picture through PictureText. A hole that cannot be filled stays in the output
 * as written. The only state kept between calls is the mutex-guarded set of bad formats that
 * FormatArgs has already reported.
 */
#include "engine/base/Format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <unordered_set>

#include "engine/base/Log.h"

namespace engine {
namespace {

// 32 characters hold the longest 64-bit value (20 with its sign), so the result of to_chars needs
// no check.
template <class T> std::string IntText(T value) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

template <class T> std::string FloatText(T value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    std::string s(buf, res.ptr);
    if (s == "-0") {
        s = "0";
    }
    return s;
}

// The text of a number without surrounding spaces and without an explicit '+' (from_chars takes only '-');
// empty when nothing is left or another sign follows the '+'.
std::string_view NumberBody(std::string_view t) {
    // isspace is undefined for negative values, which a plain char can hold for bytes above 127;
    // hence the cast.
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) {
        t.remove_prefix(1);
    }
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) {
        t.remove_suffix(1);
    }
    if (!t.empty() && t.front() == '+') {
        t.remove_prefix(1);
        // Without this check "+-5" would lose its plus and be read as -5.
        if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
            return {};
        }
    }
    return t;
}

// The whole trimmed text must be one decimal number that fits T: " 12 " gives 12, while "12a", an
// empty text and, for an int, "3000000000" fail. The value is read into a local first, so a
// failure leaves out untouched.
template <class T> bool ParseIntegral(std::string_view text, T& out) {
    const std::string_view t = NumberBody(text);
    if (t.empty()) {
        return false;
    }
    T value{};
    auto res = std::from_chars(t.data(), t.data() + t.size(), value);
    if (res.ec != std::errc() || res.ptr != t.data() + t.size()) {
        return false;
    }
    out = value;
    return true;
}

template <class T> bool ParseFloating(std::string_view text, T& out) {
    const std::string_view t = NumberBody(text);
    if (t.empty()) {
        return false;
    }
    T value{};
    auto res = std::from_chars(t.data(), t.data() + t.size(), value);
    // from_chars also accepts "inf" and "nan", which the finite check refuses. "1.5x" fails on the
    // end pointer and "1e999" on the range error.
    if (res.ec != std::errc() || res.ptr != t.data() + t.size() || !std::isfinite(value)) {
        return false;
    }
    out = value;
    return true;
}

} // namespace

std::string ToText(int value) {
    return IntText(value);
}
std::string ToText(long value) {
    return IntText(value);
}
std::string ToText(long long value) {
    return IntText(value);
}
std::string ToText(unsigned value) {
    return IntText(value);
}
std::string ToText(unsigned long value) {
    return IntText(value);
}
std::string ToText(unsigned long long value) {
    return IntText(value);
}
std::string ToText(float value) {
    return FloatText(value);
}
std::string ToText(double value) {
    return FloatText(value);
}
std::string ToText(bool value) {
    return value ? "True" : "False";
}

// The clamp bounds the decimals at 0 to 15: a request for 20 prints 15, a negative one prints
// none.
std::string ToFixed(double value, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", std::clamp(decimals, 0, 15), value);
    return buf;
}

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The digits of the integer part grouped in threes with ','.
std::string Grouped(std::string_view digits) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: in "1234567"
        // before i = 1 (six left) and i = 4 (three left), giving "1,234,567". The test for i > 0
        // keeps "123" from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return out;
}

// Integers beyond 2^53 can lose their low digits here; the D and X formats avoid that by working
// on the integer itself. Text arguments never get this far, as FormattedText answers them first.
double AsDouble(const FormatArg& a) {
    switch (a.GetKind()) {
    case FormatArg::Kind::Signed:
        return static_cast<double>(a.Signed());
    case FormatArg::Kind::Unsigned:
        return static_cast<double>(a.Unsigned());
    default:
        return a.Floating();
    }
}

// Fixed-point text with `decimals` decimals; the integer part grouped when asked.
std::string FixedText(double value, int decimals, bool grouped) {
    std::string fixed = ToFixed(value, decimals);
    if (!grouped) {
        return fixed;
    }
    // The sign is set aside so that grouping counts digits only; left in, "-123456" would become
    // "-,123,456".
    const bool negative = !fixed.empty() && fixed[0] == '-';
    std::string_view body(fixed);
    if (negative) {
        body.remove_prefix(1);
    }
    // With no decimals there is no '.', and substr(0, npos) takes the whole body.
    const size_t dot = body.find('.');
    std::string out = negative ? "-" : "";
    out += Grouped(body.substr(0, dot));
    if (dot != std::string_view::npos) {
        out += body.substr(dot);
    }
    return out;
}

// A picture of '0' (a digit always shown), '#' (a digit shown when significant), '.' and ','
// (grouping): "00", "0.00", "#,##0.#". False when the picture holds anything else.
bool PictureText(double value, std::string_view picture, std::string& out) {
    const size_t dot = picture.find('.');
    const std::string_view whole = picture.substr(0, dot);
    const std::string_view fraction =
        dot == std::string_view::npos ? std::string_view() : picture.substr(dot + 1);
    int minWhole = 0;
    bool grouped = false;
    // Only the number of zeros and the presence of a comma matter, not where they stand: "#,##0"
    // gives minWhole 1 and grouping in threes.
    for (char c : whole) {
        if (c == '0') {
            ++minWhole;
        } else if (c == ',') {
            grouped = true;
        } else if (c != '#') {
            return false;
        }
    }
    int minFraction = 0;
    int maxFraction = 0;
    // minFraction ends as the position of the last '0', so a '#' before it is always shown too:
    // "0.0#" gives 1 and 2, "0.#0" gives 2 and 2. A second '.' is refused here.
    for (char c : fraction) {
        if (c != '0' && c != '#') {
            return false;
        }
        ++maxFraction;
        if (c == '0') {
            minFraction = maxFraction;
        }
    }
    // Works on the magnitude; the sign comes back at the end, when the rounded digits are known.
    std::string fixed = ToFixed(std::fabs(value), maxFraction);
    const size_t fixedDot = fixed.find('.');
    std::string digits = fixed.substr(0, fixedDot);
    std::string decimals = fixedDot == std::string::npos ? std::string() : fixed.substr(fixedDot + 1);
    // Drops only the zeros that the picture leaves optional: 2.5 under "0.0##" is first "2.500",
    // then "2.5".
    while (static_cast<int>(decimals.size()) > minFraction && decimals.back() == '0') {
        decimals.pop_back();
    }
    // With no '0' before the point a lone zero is not shown: 0.5 under "#.##" gives ".5", and 0
    // under "#" gives an empty text.
    if (digits == "0" && minWhole == 0) {
        digits.clear();
    }
    if (static_cast<int>(digits.size()) < minWhole) {
        digits.insert(0, static_cast<size_t>(minWhole) - digits.size(), '0');
    }
    // Tests the rounded digits and not the value, so -0.001 under "0.00" gives "0.00" without a
    // minus.
    const bool zero = digits.find_first_not_of('0') == std::string::npos &&
                      decimals.find_first_not_of('0') == std::string::npos;
    out = value < 0 && !zero ? "-" : "";
    // The zeros were added before grouping, so they are grouped as well: 7 under "0,000" gives
    // "0,007".
    out += grouped ? Grouped(digits) : digits;
    if (!decimals.empty()) {
        out += '.' + decimals;
    }
    return true;
}

// The text of an argument under a format; false when the format does not apply to it.
bool FormattedText(const FormatArg& arg, std::string_view numberFormat, std::string& out) {
    if (numberFormat.empty() || arg.GetKind() == FormatArg::Kind::Text) {
        out = arg.Text(); // texts and booleans ignore formats
        return true;
    }
    const char letter = numberFormat[0];
    const std::string_view precisionText = numberFormat.substr(1);
    // A letter followed by at most two digits is a standard format, such as "F2" or "X08".
    // Anything else goes to PictureText, which refuses letters, so "F123" makes the hole fail.
    bool standard = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    // -1 means that no precision was given; each case below then uses its own default.
    int precision = -1;
    if (standard && !precisionText.empty()) {
        standard =
            precisionText.size() <= 2 && std::all_of(precisionText.begin(), precisionText.end(), IsDigit);
        if (standard) {
            ParseInt(precisionText, precision);
        }
    }
    if (!standard) {
        return PictureText(AsDouble(arg), numberFormat, out);
    }
    const bool integer = arg.GetKind() != FormatArg::Kind::Floating;
    const double value = AsDouble(arg);
    switch (letter) {
    case 'D':
    case 'd': {
        if (!integer) {
            return false;
        }
        // The magnitude is computed in unsigned arithmetic, because negating the lowest signed
        // value would overflow.
        const bool negative = arg.GetKind() == FormatArg::Kind::Signed && arg.Signed() < 0;
        std::string digits = arg.GetKind() == FormatArg::Kind::Signed
                                 ? ToText(negative ? 0ULL - static_cast<unsigned long long>(arg.Signed())
                                                   : static_cast<unsigned long long>(arg.Signed()))
                                 : ToText(arg.Unsigned());
        // The precision counts digits without the sign: -5 under "D3" gives "-005".
        if (precision > static_cast<int>(digits.size())) {
            digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
        }
        out = negative ? "-" + digits : digits;
        return true;
    }
    case 'X':
    case 'x': {
        if (!integer) {
            return false;
        }
        // A negative value shows its 64-bit two's complement, so -1 under "X" gives sixteen F's.
        const unsigned long long bits = arg.GetKind() == FormatArg::Kind::Signed
                                            ? static_cast<unsigned long long>(arg.Signed())
                                            : arg.Unsigned();
        char buf[32];
        auto res = std::to_chars(buf, buf + sizeof buf, bits, 16);
        std::string digits(buf, res.ptr);
        // to_chars writes hexadecimal digits in lower case, so only 'X' needs a conversion.
        if (letter == 'X') {
            digits = ToUpper(digits);
        }
        if (precision > static_cast<int>(digits.size())) {
            digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
        }
        out = digits;
        return true;
    }
    case 'F':
    case 'f':
        out = FixedText(value, precision < 0 ? 2 : precision, false);
        return true;
    case 'N':
    case 'n':
        out = FixedText(value, precision < 0 ? 2 : precision, true);
        return true;
    case 'P':
    case 'p':
        // The value is a ratio: 0.256 under "P1" gives "25.6 %".
        out = FixedText(value * 100, precision < 0 ? 2 : precision, true) + " %";
        return true;
    case 'E':
    case 'e': {
        char buf[64];
        std::snprintf(buf, sizeof buf, letter == 'E' ? "%.*E" : "%.*e", precision < 0 ? 6 : precision, value);
        // Three exponent digits at least, as the invariant culture writes them ("1.5E+003").
        std::string text(buf);
        // The last sign in the text belongs to the exponent if an 'e' stands before it. That test
        // leaves "-inf" alone, whose only sign is at the front. 1500 under "E1" comes as "1.5E+03"
        // and gets one zero.
        const size_t sign = text.find_last_of("+-");
        if (sign != std::string::npos && sign > 0 && (text[sign - 1] == 'E' || text[sign - 1] == 'e')) {
            while (text.size() - sign - 1 < 3) {
                text.insert(sign + 1, "0");
            }
        }
        out = text;
        return true;
    }
    case 'G':
    case 'g':
    case 'R':
    case 'r':
        out = arg.Text();
        return true;
    default:
        return false;
    }
}

// One hole from the '{' at `open`: its end (the '}') and its text, or false when it is malformed.
bool ReadHole(std::string_view format, size_t open, const std::vector<FormatArg>& args, size_t& close,
              std::string& out) {
    // Reads {index[,alignment][:format]}. Spaces are accepted only between the comma and the
    // alignment, and out is appended to only on success.
    size_t i = open + 1;
    const size_t n = format.size();
    size_t indexStart = i;
    while (i < n && IsDigit(format[i])) {
        ++i;
    }
    // At most six digits, so the index always fits an int and the ParseInt below cannot fail.
    if (i == indexStart || i - indexStart > 6) {
        return false;
    }
    int index = 0;
    ParseInt(format.substr(indexStart, i - indexStart), index);
    int alignment = 0;
    if (i < n && format[i] == ',') {
        ++i;
        while (i < n && format[i] == ' ') {
            ++i;
        }
        const size_t alignStart = i;
        if (i < n && format[i] == '-') {
            ++i;
        }
        const size_t digitsStart = i;
        while (i < n && IsDigit(format[i])) {
            ++i;
        }
        // Four digits limit the padding to 9999 characters, so a mistyped format cannot ask for a
        // huge text.
        if (i == digitsStart || i - digitsStart > 4) {
            return false;
        }
        ParseInt(format.substr(alignStart, i - alignStart), alignment);
    }
    std::string_view numberFormat;
    if (i < n && format[i] == ':') {
        const size_t numberFormatStart = ++i;
        // A '{' ends the format too and then fails the test for '}' below, so an unclosed hole
        // does not swallow the next one. Nothing after the ':' counts as no format.
        while (i < n && format[i] != '}' && format[i] != '{') {
            ++i;
        }
        numberFormat = format.substr(numberFormatStart, i - numberFormatStart);
    }
    if (i >= n || format[i] != '}') {
        return false;
    }
    // Set before the argument is looked at, so that the caller can tell the two failures apart:
    // "{9}" with a single argument has an end and is kept whole, "{x}" has none and only its brace
    // is kept.
    close = i;
    if (static_cast<size_t>(index) >= args.size()) {
        return false;
    }
    std::string text;
    if (!FormattedText(args[static_cast<size_t>(index)], numberFormat, text)) {
        return false;
    }
    // The alignment is a minimum width and longer text is never cut. For 42, "{0,5}" puts three
    // spaces in front and "{0,-5}" puts them behind.
    const size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
    if (text.size() < width) {
        if (alignment > 0) {
            text.insert(0, width - text.size(), ' ');
        } else {
            text.append(width - text.size(), ' ');
        }
    }
    out += text;
    return true;
}

} // namespace

// Logs nothing itself. problem may be null; otherwise it receives the first hole that failed, and
// is empty afterwards if there was none.
std::string FormatArgsQuiet(std::string_view format, const std::vector<FormatArg>& args,
                            std::string* problem) {
    if (problem) {
        problem->clear();
    }
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '{') {
            // Tested before a hole is tried, so "{{0}}" gives "{0}", and "{{{0}}}" gives the
            // argument in braces.
            if (i + 1 < format.size() && format[i + 1] == '{') {
                out += '{';
                ++i;
                continue;
            }
            size_t close = std::string_view::npos;
            if (ReadHole(format, i, args, close, out)) {
                i = close;
                continue;
            }
            // As written: a hole that ended is kept whole, else only its brace (what follows is read on).
            const size_t end = close != std::string_view::npos ? close + 1 : i + 1;
            if (problem && problem->empty()) {
                // For the message only: the text up to the next '}' or the end is shown, even when
                // just the brace is kept in the output.
                const size_t shown = format.find('}', i);
                *problem =
                    format.substr(i, shown == std::string_view::npos ? format.size() - i : shown + 1 - i);
            }
            out.append(format.substr(i, end - i));
            // The loop's own ++i then lands on end.
            i = end - 1;
            continue;
        }
        // A single '}' outside a hole is not an error; it falls through and is copied.
        if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        out += c;
    }
    return out;
}

std::string FormatArgs(std::string_view format, const std::vector<FormatArg>& args) {
    std::string problem;
    std::string out = FormatArgsQuiet(format, args, &problem);
    if (!problem.empty()) {
        static std::mutex mutex;
        static std::unordered_set<std::string> reported;
        bool first = false;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Each bad format is reported once, since it may be used every frame. After 512
            // different ones new formats are no longer reported, which bounds the memory held.
            if (reported.size() < 512) {
                first = reported.emplace(format).second;
            }
        }
        // Logged after the lock is released: a log listener may format text itself and come back
        // to this mutex, which is not recursive.
        if (first) {
            Log::Warning("[Format] the hole " + problem +
                         " is malformed or has no argument; kept as written in \"" + std::string(format) +
                         "\"");
        }
    }
    return out;
}

std::string FormatArgs(std::string_view format, const std::vector<std::string>& args) {
    std::vector<FormatArg> texts;
    texts.reserve(args.size());
    for (const std::string& a : args) {
        texts.emplace_back(a);
    }
    return FormatArgs(format, texts);
}

bool ParseInt(std::string_view text, int& out) {
    return ParseIntegral(text, out);
}
bool ParseInt64(std::string_view text, int64_t& out) {
    return ParseIntegral(text, out);
}
bool ParseFloat(std::string_view text, float& out) {
    return ParseFloating(text, out);
}
bool ParseDouble(std::string_view text, double& out) {
    return ParseFloating(text, out);
}

// Works byte by byte through the C library: in the default "C" locale only A to Z change, and
// multi-byte UTF-8 letters pass unaltered.
std::string ToLower(std::string_view text) {
    std::string s(text);
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return s;
}

std::string ToUpper(std::string_view text) {
    std::string s(text);
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return s;
}

std::string Trim(std::string_view text) {
    size_t b = 0;
    size_t e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) {
        ++b;
    }
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) {
        --e;
    }
    return std::string(text.substr(b, e - b));
}

// Empty parts are kept and there is always at least one: "a,,b," gives "a", "", "b", "", and an
// empty text gives one empty part.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t pos = text.find(separator, start);
        if (pos == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            break;
        }
        parts.emplace_back(text.substr(start, pos - start));
        start = pos + 1;
    }
    return parts;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}
// The size test must come first, because the subtraction would wrap around for a text shorter than
// the suffix.
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty search text matches at every position, so the loop below would never end.
    if (from.empty()) {
        return text;
    }
    size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        // Steps over the inserted text, so replacing "a" with "aa" ends: "aba" gives "aabaa".
        pos += to.size();
    }
    return text;
}

} // namespace engine
