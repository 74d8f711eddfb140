#pragma once
// Reading the level catalogue documents the way their format asks: an omitted key keeps the field's
// default, and so does a value of another type (an integer field ignores text, a text field numbers).
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

namespace quillmoor::content::catalogue_json {

template <class T> void Read(const nlohmann::ordered_json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end()) {
        return;
    }
    if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) {
            out = it->template get<std::string>();
        }
    } else if (it->is_number_integer()) {
        const int64_t v = it->template get<int64_t>();
        if (v >= INT32_MIN && v <= INT32_MAX) {
            out = static_cast<int>(v);
        }
    }
}

// The documents are read with their line feeds removed, as the stored form has always been read.
inline std::string WithoutLineFeeds(std::string text) {
    std::erase(text, '\n');
    return text;
}

} // namespace quillmoor::content::catalogue_json
