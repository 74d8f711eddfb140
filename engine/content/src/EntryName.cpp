/*
 * Decides whether an archive entry name is acceptable and renders names for messages. Problem runs
 * its checks in order and returns the first reason that applies, or an empty string; Quote takes
 * any bytes, so it can show names that Problem refuses.
 */
#include "EntryName.h"

#include "engine/content/Bundle.h"

namespace engine {

namespace {
constexpr size_t kQuotedLength = 120; // longer names are cut in messages

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}
} // namespace

std::string EntryName::Problem(std::string_view name) {
    if (name.empty()) {
        return "empty name";
    }
    // The specific reasons first: they say what the archive tried to do.
    if (name.front() == '/' || (name.size() >= 2 && name[1] == ':')) {
        return "absolute name";
    }
    if (name.find('\\') != std::string_view::npos) {
        return "backslash in name";
    }
    // Must come before the folder test, which would otherwise claim "../x" first. Dots inside a
    // name are not matched here: "a..b" goes on to the later tests.
    if (name == "." || name == ".." || name.starts_with("../") || name.ends_with("/..") ||
        name.find("/../") != std::string_view::npos) {
        return "path traversal";
    }
    if (name.find('/') != std::string_view::npos) {
        return "folder in name (names are flat)";
    }
    if (name.size() > Bundle::kMaxEntryNameLength) {
        return "longer than " + std::to_string(Bundle::kMaxEntryNameLength) + " characters";
    }
    for (char c : name) {
        if (!IsNameChar(c)) {
            return "character outside a-z A-Z 0-9 _ - .";
        }
    }
    return {};
}

std::string EntryName::Quote(std::string_view name) {
    static const char* kHex = "0123456789abcdef";
    std::string out = "\"";
    for (size_t i = 0; i < name.size() && i < kQuotedLength; ++i) {
        // Unsigned matters: where char is signed, a byte such as 0xe9 would be negative and c >> 4
        // would index before kHex. As it is, 0xe9 prints as \xe9.
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c >= 0x7f || c == '"') {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (name.size() > kQuotedLength) {
        out += "...";
    }
    return out + "\"";
}

} // namespace engine
