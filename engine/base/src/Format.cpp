#include "engine/base/Format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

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
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) {
        t.remove_prefix(1);
    }
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) {
        t.remove_suffix(1);
    }
    if (!t.empty() && t.front() == '+') {
        t.remove_prefix(1);
        if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
            return {};
        }
    }
    return t;
}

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

std::string ToFixed(double value, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", std::clamp(decimals, 0, 15), value);
    return buf;
}

std::string FormatArgs(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '{') {
            if (i + 1 < format.size() && format[i + 1] == '{') {
                out += '{';
                ++i;
                continue;
            }
            size_t close = format.find('}', i + 1);
            if (close != std::string_view::npos) {
                int index = 0;
                if (ParseInt(format.substr(i + 1, close - i - 1), index) && index >= 0 &&
                    static_cast<size_t>(index) < args.size()) {
                    out += args[static_cast<size_t>(index)];
                    i = close;
                    continue;
                }
            }
        } else if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        out += c;
    }
    return out;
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
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    if (from.empty()) {
        return text;
    }
    size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        pos += to.size();
    }
    return text;
}

} // namespace engine
