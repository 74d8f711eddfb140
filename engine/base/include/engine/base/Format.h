#pragma once
// Composite formatting with numbered holes ("{0} of {1}"), and the default text form of values: numbers in
// their shortest round-trip form ("0.5", "3", "1E-05" is written "1e-05"), booleans as "True"/"False".
#include <cstdint>
#include <string>
#include <string_view>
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

std::string FormatArgs(std::string_view format, const std::vector<std::string>& args);

template <class... Args> std::string Format(std::string_view format, const Args&... args) {
    return FormatArgs(format, std::vector<std::string>{ToText(args)...});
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
