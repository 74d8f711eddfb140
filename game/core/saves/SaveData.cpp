/*
 * Keeps the cloud record as three key-value lists and turns it into JSON text and back. The
 * setters and DeleteKey edit the lists through two shared templates, and ToJson writes them out in
 * list order. Parse goes the other way: it checks the size and the root, then has ReadList
 * validate each list and hand accepted pairs to a callback that fills a fresh record. A fault in
 * one pair discards that whole record, so a caller gets a complete one or none.
 */
#include "core/saves/SaveData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/base/Format.h"

namespace {

// Searches from the front, so an existing key keeps its position and a new one goes to the end.
// Only the list of the value's own kind is searched: setting an int under a key leaves a float or
// text pair of that key in place.
template <class Pair, class T> void SetIn(std::vector<Pair>& list, const std::string& key, T value) {
    for (Pair& p : list) {
        if (p.key == key) {
            p.val = std::move(value);
            return;
        }
    }
    list.push_back(Pair{key, std::move(value)});
}

template <class Pair> void EraseFrom(std::vector<Pair>& list, std::string_view key) {
    std::erase_if(list, [key](const Pair& p) { return p.key == key; });
}

// A float as the shortest decimal that reads back as the same float, so the document holds 0.1, not the
// double nearest to the float 0.1.
double DocumentFloat(float value) {
    double d = 0;
    engine::ParseDouble(engine::ToText(value), d);
    return d;
}

enum class ValueKind { Int, Float, String };

// Reads one list into `read`; false with `error` on the first fault.
template <class ReadPair>
bool ReadList(const nlohmann::json& root, const char* name, ValueKind kind, std::string& error,
              ReadPair read) {
    auto list = root.find(name);
    if (list == root.end() || list->is_null()) {
        return true; // a missing list is an empty one
    }
    if (!list->is_array()) {
        error = engine::Format("{0} is not an array", name);
        return false;
    }
    // Scoped to this call, hence to one list: the same key may occur in the int list and again in
    // the text list.
    std::set<std::string, std::less<>> seen;
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& pair = (*list)[i];
        const std::string where = engine::Format("{0}[{1}]", name, i);
        if (!pair.is_object()) {
            error = where + " is not an object";
            return false;
        }
        auto key = pair.find("key");
        if (key == pair.end() || !key->is_string() || key->get_ref<const std::string&>().empty()) {
            error = where + " has no text key";
            return false;
        }
        const std::string& k = key->get_ref<const std::string&>();
        if (!seen.insert(k).second) {
            error = where + " repeats the key " + SaveData::LogExcerpt(k);
            return false;
        }
        auto val = pair.find("val");
        if (val == pair.end()) {
            error = where + " has no value";
            return false;
        }
        bool ok = false;
        switch (kind) {
        case ValueKind::Int:
            if (val->is_number_integer()) {
                // An unsigned number above INT64_MAX is pinned to INT64_MAX before the range
                // check. Without that, 18446744073709551615 would convert to -1 and pass as a
                // valid int.
                const int64_t v = val->is_number_unsigned() && val->get<uint64_t>() > uint64_t(INT64_MAX)
                                      ? INT64_MAX
                                      : val->get<int64_t>();
                ok = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
            }
            break;
        case ValueKind::Float:
            if (val->is_number()) {
                // Whole numbers are accepted too, so 3 reads as 3.0. The bound is tested on the
                // double because the callback narrows it afterwards, and 1e39 does not fit a
                // float.
                const double v = val->get<double>();
                ok = std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max();
            }
            break;
        case ValueKind::String:
            ok = val->is_string();
            break;
        }
        if (!ok) {
            error =
                where + " (" + SaveData::LogExcerpt(k) + ") has a value of the wrong kind or out of range";
            return false;
        }
        read(k, *val);
    }
    return true;
}

} // namespace

void SaveData::SetInt(const std::string& key, int value) {
    SetIn(KeyValuesInt, key, value);
}

void SaveData::SetFloat(const std::string& key, float value) {
    SetIn(KeyValuesFloat, key, value);
}

void SaveData::SetString(const std::string& key, const std::string& value) {
    SetIn(KeyValuesString, key, value);
}

void SaveData::DeleteKey(std::string_view key) {
    EraseFrom(KeyValuesString, key);
    EraseFrom(KeyValuesInt, key);
    EraseFrom(KeyValuesFloat, key);
}

std::string SaveData::ToJson() const {
    nlohmann::ordered_json doc;
    // Writes the constant, not the DeviceId member, so the document says -1 whatever the member
    // holds.
    doc["DeviceId"] = kDeviceId;
    // Creating the array before the loop makes an empty list come out as []; otherwise its member
    // would be absent.
    doc["KeyValuesInt"] = nlohmann::ordered_json::array();
    for (const KeyValInt& p : KeyValuesInt) {
        doc["KeyValuesInt"].push_back({{"key", p.key}, {"val", p.val}});
    }
    doc["KeyValuesFloat"] = nlohmann::ordered_json::array();
    for (const KeyValFloat& p : KeyValuesFloat) {
        doc["KeyValuesFloat"].push_back({{"key", p.key}, {"val", DocumentFloat(p.val)}});
    }
    doc["KeyValuesString"] = nlohmann::ordered_json::array();
    for (const KeyValString& p : KeyValuesString) {
        doc["KeyValuesString"].push_back({{"key", p.key}, {"val", p.val}});
    }
    // Invalid UTF-8 in a text (a value written by a caller) is replaced rather than failing the whole save.
    return doc.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<SaveData> SaveData::Parse(std::string_view json, std::string& error) {
    if (json.size() > kMaxDocumentBytes) {
        error = engine::Format("the document is {0} bytes, over the limit of {1}", json.size(),
                               kMaxDocumentBytes);
        return std::nullopt;
    }
    // With exceptions turned off, a syntax error gives a discarded value instead of a throw.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    SaveData data;
    if (auto id = root.find("DeviceId"); id != root.end() && !id->is_null()) {
        // Any integer passes and its value is dropped: the parsed record keeps its default id.
        if (!id->is_number_integer()) {
            error = "DeviceId is not an integer";
            return std::nullopt;
        }
    }
    // The && chain stops at the first bad list, so error keeps that list's message and later lists
    // are not read. ReadList has range-checked each value before its callback runs, so the cast to
    // int below cannot change it.
    const bool ok = ReadList(root, "KeyValuesInt", ValueKind::Int, error,
                             [&](const std::string& k, const nlohmann::json& v) {
                                 data.KeyValuesInt.push_back({k, static_cast<int>(v.get<int64_t>())});
                             }) &&
                    ReadList(root, "KeyValuesFloat", ValueKind::Float, error,
                             [&](const std::string& k, const nlohmann::json& v) {
                                 data.KeyValuesFloat.push_back({k, static_cast<float>(v.get<double>())});
                             }) &&
                    ReadList(root, "KeyValuesString", ValueKind::String, error,
                             [&](const std::string& k, const nlohmann::json& v) {
                                 data.KeyValuesString.push_back({k, v.get<std::string>()});
                             });
    if (!ok) {
        return std::nullopt;
    }
    return data;
}

std::string SaveData::LogExcerpt(std::string_view text) {
    std::string out;
    // Lengths are bytes, not characters: a 70-byte text gives its first 64 bytes and then ...(70
    // bytes), and a two-byte UTF-8 letter becomes two question marks.
    const size_t shown = std::min(text.size(), kMaxLoggedChars);
    out.reserve(shown + 24);
    for (size_t i = 0; i < shown; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        out += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
    }
    if (text.size() > shown) {
        out += engine::Format("...({0} bytes)", text.size());
    }
    return out;
}
