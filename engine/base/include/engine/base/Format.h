#pragma once
// Composite formatting with numbered holes ("{0} of {1}"), and the default text form of values: numbers in
// their shortest round-trip form ("0.5", "3", "1E-05" is written "1e-05"), booleans as "True"/"False".
//
// A hole is {index[,alignment][:format]}: alignment pads to that width (negative: on the right); the format
// of a number is one of the standard ones, letter and optional precision, in the invariant culture:
//   D2 (integers: at least 2 digits, "07"), F1 (fixed: "3.5"), N0 (grouped: "1,234"), X4 (integers: hex,
//   "00FF"; x for lower case), P0 (percent: "45 %"), E2 ("1.23E+004"), G (the default text),
// or a picture of zeros ("00" is D2 for integers; "0.00" is F2 with at least one integer digit). Texts and
// booleans ignore the format. "{{" and "}}" stand for braces.
//
// Formatting never throws. A malformed hole ("{0", "{x}", "{0:Q}", "{0:D2}" on a fraction) or one without
// its argument ("{3}" with two arguments) stays in the result as written, and a warning names the format
// text (once per text).
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

std::string ToText(int value);
std::string ToText(long value);
std::string ToText(long long value);
std::string ToText(unsigned value);
std::string ToText(unsigned long value);
std::string ToText(unsigned long long value);
std::string ToText(float value);
std::string ToText(double value);
std::string ToText(bool value);
inline std::string ToText(std::string_view value) {
    return std::string(value);
}
inline std::string ToText(const std::string& value) {
    return value;
}
inline std::string ToText(const char* value) {
    return value ? std::string(value) : std::string();
}
// Fixed number of decimals ("F2").
std::string ToFixed(double value, int decimals);

// One argument of Format: its default text and, for a number, the value that a format works on.
class FormatArg {
public:
    enum class Kind : uint8_t { Text, Signed, Unsigned, Floating };

    FormatArg(std::string text) : m_text(std::move(text)) {}
    template <class T> static FormatArg Of(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return FormatArg(ToText(value));
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            return FormatArg(ToText(value), Kind::Signed, static_cast<long long>(value), 0, 0);
        } else if constexpr (std::is_integral_v<T>) {
            return FormatArg(ToText(value), Kind::Unsigned, 0, static_cast<unsigned long long>(value), 0);
        } else if constexpr (std::is_floating_point_v<T>) {
            return FormatArg(ToText(value), Kind::Floating, 0, 0, static_cast<double>(value));
        } else if constexpr (std::is_enum_v<T> && std::is_convertible_v<T, long long>) {
            const auto v = static_cast<long long>(value);
            return FormatArg(ToText(v), Kind::Signed, v, 0, 0);
        } else {
            return FormatArg(ToText(value));
        }
    }

    Kind GetKind() const { return m_kind; }
    const std::string& Text() const { return m_text; }
    long long Signed() const { return m_signed; }
    unsigned long long Unsigned() const { return m_unsigned; }
    double Floating() const { return m_floating; }

private:
    FormatArg(std::string text, Kind kind, long long s, unsigned long long u, double f)
        : m_text(std::move(text)), m_kind(kind), m_signed(s), m_unsigned(u), m_floating(f) {}

    std::string m_text;
    Kind m_kind = Kind::Text;
    long long m_signed = 0;
    unsigned long long m_unsigned = 0;
    double m_floating = 0;
};

std::string FormatArgs(std::string_view format, const std::vector<FormatArg>& args);
// Arguments given as their texts (formats of numbers do not apply to them).
std::string FormatArgs(std::string_view format, const std::vector<std::string>& args);
// The same without the warning: `problem` (when given) receives the first malformed hole, "" when none.
std::string FormatArgsQuiet(std::string_view format, const std::vector<FormatArg>& args,
                            std::string* problem);

template <class... Args> std::string Format(std::string_view format, const Args&... args) {
    return FormatArgs(format, std::vector<FormatArg>{FormatArg::Of(args)...});
}

// Parsing that never throws: false on any malformed or out-of-range text.
bool ParseInt(std::string_view text, int& out);
bool ParseInt64(std::string_view text, int64_t& out);
bool ParseFloat(std::string_view text, float& out);
bool ParseDouble(std::string_view text, double& out);

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
std::string Trim(std::string_view text);
std::vector<std::string> Split(std::string_view text, char separator);
bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);

} // namespace engine
