#pragma once
// The cloud record: integer, float and text key-value lists plus a device id that is always -1. It is the
// root of the cloud document "quillmoor_vale_warden_game_save_data" and of its local copy. Within one list a
// key occurs once; pairs keep the order in which their keys were first set.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SaveData {
    static constexpr int kDeviceId = -1;
    // A document larger than this is refused before it is parsed: the cloud service holds at most 3 MB, and
    // nothing the game writes comes near it.
    static constexpr size_t kMaxDocumentBytes = size_t{4} * 1024 * 1024;
    // Text taken from a record into a log line is cut to this many characters.
    static constexpr size_t kMaxLoggedChars = 64;

    struct KeyValInt {
        std::string key;
        int val = 0;
    };
    struct KeyValFloat {
        std::string key;
        float val = 0;
    };
    struct KeyValString {
        std::string key;
        std::string val;
    };

    int DeviceId = kDeviceId;
    std::vector<KeyValInt> KeyValuesInt;
    std::vector<KeyValFloat> KeyValuesFloat;
    std::vector<KeyValString> KeyValuesString;

    // Sets the value of the first pair with that key (ordinal comparison) or appends a pair.
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    // Removes every pair with that key from the text, integer and float lists, in that order.
    void DeleteKey(std::string_view key);

    // The document: {"DeviceId", "KeyValuesInt", "KeyValuesFloat", "KeyValuesString"} in that order, each
    // pair {"key", "val"}; empty lists as empty arrays; UTF-8 without a byte-order mark.
    std::string ToJson() const;

    // Reads a whole document or nothing: a missing list counts as empty (the record's Fix), but anything else
    // that is not a well-formed record (larger than kMaxDocumentBytes, not an object, a list that is not an
    // array, a pair without a text key, a value of the wrong kind or out of range, a key twice in one list)
    // fails with `error` saying where.
    static std::optional<SaveData> Parse(std::string_view json, std::string& error);

    // Record text as a log line may carry it: printable ASCII only (anything else becomes '?'), cut to
    // kMaxLoggedChars with the full length noted.
    static std::string LogExcerpt(std::string_view text);
};
