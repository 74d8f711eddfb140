/*
 * Reads the level inputs from JSON and checks them before anything is built from them. Load
 * fetches the text and Parse does the work: picture size first, then the types, then the levels,
 * whose scene numbers need the bases read with the types. Any broken rule ends in Fail, which
 * throws with the place in the document, so a returned LevelInputs has passed all the checks.
 * Settings and CountOf look up the result by type.
 */
#include "levelgen/LevelInputs.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "levelgen/BackgroundArt.h"

namespace levelgen {

namespace {
using nlohmann::json;

// Being noreturn, it lets the readers below go on after a failed check as if the value were good,
// with no return of their own.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error("levels inputs: " + where + ": " + what);
}

// A missing key gives the fallback, or fails if the key is required. A key that is present must
// hold an integer: null, "3" and 1.0 all fail and do not fall back.
int ReadInt(const json& j, const char* key, const std::string& where, int fallback, bool required = false) {
    if (!j.contains(key)) {
        if (required) {
            Fail(where, std::string("missing \"") + key + "\"");
        }
        return fallback;
    }
    if (!j[key].is_number_integer()) {
        Fail(where + "." + key, "not an integer");
    }
    return j[key].get<int>();
}

// The colour is taken whole or not at all: a missing key gives the fallback, but a list of three
// values fails instead of being filled up.
std::array<int, 4> ReadColour(const json& j, const char* key, const std::string& where,
                              std::array<int, 4> fallback) {
    if (!j.contains(key)) {
        return fallback;
    }
    const json& c = j[key];
    if (!c.is_array() || c.size() != 4) {
        Fail(where + "." + key, "a colour is four bytes");
    }
    std::array<int, 4> out{};
    for (size_t i = 0; i < 4; ++i) {
        if (!c[i].is_number_integer() || c[i].get<int>() < 0 || c[i].get<int>() > 255) {
            Fail(where + "." + key, "colour bytes are 0 to 255");
        }
        out[i] = c[i].get<int>();
    }
    return out;
}

LevelType ReadType(const json& j, const std::string& where) {
    if (!j.contains("type") || !j["type"].is_string()) {
        Fail(where, "missing \"type\"");
    }
    auto type = ContentNames::ParseType(j["type"].get<std::string>());
    if (!type) {
        Fail(where + ".type", "unknown level type " + j["type"].get<std::string>());
    }
    return *type;
}
} // namespace

// The reference points into the types vector, so it must not be kept across changes to that
// vector.
const TypeSettings& LevelInputs::Settings(LevelType type) const {
    for (const TypeSettings& t : types) {
        if (t.type == type) {
            return t;
        }
    }
    throw std::runtime_error("levels inputs: no settings for " + ContentNames::TypeName(type));
}

int LevelInputs::CountOf(LevelType type) const {
    int n = 0;
    for (const LevelSpec& l : levels) {
        n += l.type == type ? 1 : 0;
    }
    return n;
}

LevelInputs LevelInputs::Parse(std::string_view jsonText) {
    json root;
    // A syntax error is rethrown through Fail, so callers get the same kind of exception as for a
    // broken rule.
    try {
        root = json::parse(jsonText);
    } catch (const json::exception& e) {
        Fail("document", e.what());
    }
    // The defaults of a fresh LevelInputs serve as fallbacks for the optional values read next.
    LevelInputs in;
    in.width = ReadInt(root, "width", "document", in.width);
    in.height = ReadInt(root, "height", "document", in.height);
    in.packagedPerType = ReadInt(root, "packagedPerType", "document", in.packagedPerType);
    if (in.width < 64 || in.height < 64 || in.width > 4096 || in.height > 4096) {
        Fail("document", "picture size out of range");
    }
    // Scene bases are needed just while parsing, to work out scene numbers, so they are kept
    // outside the result.
    std::map<LevelType, int> sceneBase;
    if (!root.contains("types") || !root["types"].is_array()) {
        Fail("document", "missing \"types\"");
    }
    for (size_t i = 0; i < root["types"].size(); ++i) {
        const json& t = root["types"][i];
        std::string where = "types[" + std::to_string(i) + "]";
        TypeSettings s;
        s.type = ReadType(t, where);
        for (const TypeSettings& other : in.types) {
            if (other.type == s.type) {
                Fail(where, "type listed twice");
            }
        }
        if (!t.contains("locakey") || !t["locakey"].is_string()) {
            Fail(where, "missing \"locakey\"");
        }
        s.locakey = t["locakey"].get<std::string>();
        s.savesActive = ReadInt(t, "saves_active", where, s.savesActive);
        s.unlockOnLevel = ReadInt(t, "unlock_on_level", where, s.unlockOnLevel);
        s.selectedDark = ReadColour(t, "text_color_rgba_selected_darktheme", where, s.selectedDark);
        s.unselectedDark = ReadColour(t, "text_color_rgba_unselected_darktheme", where, s.unselectedDark);
        s.selectedLight = ReadColour(t, "text_color_rgba_selected_lighttheme", where, s.selectedLight);
        s.unselectedLight = ReadColour(t, "text_color_rgba_unselected_lighttheme", where, s.unselectedLight);
        s.active = ReadInt(t, "active", where, s.active);
        s.disabled = ReadInt(t, "disabled", where, s.disabled);
        s.scenesToCache = ReadInt(t, "dlc_scenes_to_cache", where, s.scenesToCache);
        s.previewsToCache = ReadInt(t, "dlc_previews_to_cache", where, s.previewsToCache);
        sceneBase[s.type] = ReadInt(t, "sceneNumberBase", where, 0, true);
        in.types.push_back(s);
    }
    // With duplicates refused above, this leaves exactly one entry per type, so the scene base
    // lookup for a level always finds a value that was read.
    for (LevelType type : ContentNames::kAllTypes) {
        if (!sceneBase.count(type)) {
            Fail("types", "no entry for " + ContentNames::TypeName(type));
        }
    }
    if (!root.contains("levels") || !root["levels"].is_array()) {
        Fail("document", "missing \"levels\"");
    }
    // Scene numbers must be unique across all types, level numbers just within their own type.
    std::set<int> sceneNumbers;
    std::map<LevelType, std::set<int>> numbers;
    for (size_t i = 0; i < root["levels"].size(); ++i) {
        const json& l = root["levels"][i];
        std::string where = "levels[" + std::to_string(i) + "]";
        LevelSpec levelInput;
        levelInput.type = ReadType(l, where);
        levelInput.number = ReadInt(l, "number", where, 0, true);
        // The parser marks whole numbers without a minus sign as unsigned, so -1 and 1.0 are both
        // refused and the full 64-bit range is open to seeds.
        if (!l.contains("seed") || !l["seed"].is_number_unsigned()) {
            Fail(where, "\"seed\" must be a non-negative integer");
        }
        levelInput.seed = l["seed"].get<uint64_t>();
        if (!l.contains("theme") || !l["theme"].is_string() ||
            !BackgroundArt::Has(l["theme"].get<std::string>())) {
            Fail(where, "unknown or missing \"theme\"");
        }
        levelInput.theme = l["theme"].get<std::string>();
        levelInput.items = ReadInt(l, "items", where, 0, true);
        if (levelInput.items < kMinItems || levelInput.items > kMaxItems) {
            Fail(where + ".items", "a level has 8 to 25 items");
        }
        // insert reports false in second if the number was already there, so one call both records
        // the number and finds duplicates.
        if (levelInput.number < 1 || !numbers[levelInput.type].insert(levelInput.number).second) {
            Fail(where + ".number", "numbers start at 1 and are unique per type");
        }
        // A base of 100 and number 7 give scene 107. Another type with base 105 and number 2 would
        // give 107 as well and is refused below.
        levelInput.sceneNumber = sceneBase[levelInput.type] + levelInput.number;
        if (!sceneNumbers.insert(levelInput.sceneNumber).second) {
            Fail(where, "scene number " + std::to_string(levelInput.sceneNumber) + " is used twice");
        }
        in.levels.push_back(levelInput);
    }
    for (const auto& [type, set] : numbers) {
        // The numbers are distinct and at least 1, so they run without gaps exactly when their
        // count equals the largest. For 1, 2 and 4 the count is 3 but the largest is 4, which
        // fails. A set exists only after an insert, so rbegin is valid.
        if (static_cast<int>(set.size()) != *set.rbegin()) {
            Fail("levels", ContentNames::TypeName(type) + " numbers must run from 1 without gaps");
        }
    }
    // A type without levels has no set in numbers, so the loop above cannot notice it.
    for (LevelType type : ContentNames::kAllTypes) {
        if (in.CountOf(type) < 1) {
            Fail("levels", "every level type needs at least one level");
        }
    }
    return in;
}

// The file is read in binary so the parser sees its bytes unchanged. An empty file opens normally
// and then fails in Parse as invalid JSON.
LevelInputs LevelInputs::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("levels inputs: cannot read " + path);
    }
    std::stringstream text;
    text << file.rdbuf();
    return Parse(text.str());
}

} // namespace levelgen
