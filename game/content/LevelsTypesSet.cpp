/*
 * Loads the level-type settings document on first request and answers lookups from the one set
 * held in memory. LevelsTypesSettings is the gate: GetLevelSets and GetLevelsSettings go through
 * it, and it calls loadSettings while no set is held. createFromJSON builds a set without touching
 * shared state, so a malformed document never leaves a half-read set behind.
 */
#include "content/LevelsTypesSet.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "content/CatalogueJson.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/io/Resources.h"

namespace quillmoor::content {

namespace {

// Owns the set that the lookups point into. Null until a load succeeds, and then kept until
// ResetForTests.
std::unique_ptr<LevelsTypesSet> s_levelsTypesSet;

// All four bytes are scaled alike: 255 gives 1 and 51 gives 0.2.
engine::Color ToColor(const LevelsTypesSet::Rgba& rgba) {
    return {rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, rgba[3] / 255.0f};
}

// A colour key replaces the whole default list, as long as it is four bytes.
void ReadRgba(const nlohmann::ordered_json& j, const char* key, LevelsTypesSet::Rgba& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != out.size()) {
        return;
    }
    // Read into a separate array first, so one bad byte, such as 256, leaves all four defaults in
    // place.
    LevelsTypesSet::Rgba read{};
    for (size_t i = 0; i < read.size(); ++i) {
        const auto& v = (*it)[i];
        if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 255) {
            return;
        }
        read[i] = static_cast<uint8_t>(v.get<int64_t>());
    }
    out = read;
}

} // namespace

engine::Color LevelsTypesSet::LevelTypeSet::text_color_dark_selected() const {
    return ToColor(text_color_rgba_selected_darktheme);
}
engine::Color LevelsTypesSet::LevelTypeSet::text_color_dark_unselected() const {
    return ToColor(text_color_rgba_unselected_darktheme);
}
engine::Color LevelsTypesSet::LevelTypeSet::text_color_light_selected() const {
    return ToColor(text_color_rgba_selected_lighttheme);
}
engine::Color LevelsTypesSet::LevelTypeSet::text_color_light_unselected() const {
    return ToColor(text_color_rgba_unselected_lighttheme);
}

std::unique_ptr<LevelsTypesSet> LevelsTypesSet::createFromJSON(const std::string& jsonString) {
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(jsonString, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error("[LevelsTypesSet::CreateFromJSON] Wrong json format!!!");
        return nullptr;
    }
    auto set = std::make_unique<LevelsTypesSet>();
    auto list = doc.find("LevelsTypes");
    // A document without the list is valid: the caller gets an empty set, which is then held and
    // not loaded again.
    if (list == doc.end()) {
        return set;
    }
    if (!list->is_array()) {
        engine::Log::Error("[LevelsTypesSet::CreateFromJSON] Wrong json format!!!");
        return nullptr;
    }
    for (const auto& e : *list) {
        // One entry that is not an object rejects the whole document, including entries already
        // read.
        if (!e.is_object()) {
            engine::Log::Error("[LevelsTypesSet::CreateFromJSON] Wrong json format!!!");
            return nullptr;
        }
        // A fresh entry each time, so an omitted key gets its default and not the previous entry's
        // value.
        LevelTypeSet entry;
        catalogue_json::Read(e, "id", entry.id);
        catalogue_json::Read(e, "typename", entry.typeName);
        catalogue_json::Read(e, "locakey", entry.locakey);
        catalogue_json::Read(e, "maxlevels", entry.maxlevels);
        catalogue_json::Read(e, "diffs_folder", entry.diffs_folder);
        catalogue_json::Read(e, "saves_active", entry.saves_active);
        catalogue_json::Read(e, "unlock_on_level", entry.unlock_on_level);
        ReadRgba(e, "text_color_rgba_selected_darktheme", entry.text_color_rgba_selected_darktheme);
        ReadRgba(e, "text_color_rgba_unselected_darktheme", entry.text_color_rgba_unselected_darktheme);
        ReadRgba(e, "text_color_rgba_selected_lighttheme", entry.text_color_rgba_selected_lighttheme);
        ReadRgba(e, "text_color_rgba_unselected_lighttheme", entry.text_color_rgba_unselected_lighttheme);
        catalogue_json::Read(e, "active", entry.active);
        catalogue_json::Read(e, "disabled", entry.disabled);
        catalogue_json::Read(e, "dlc_scenes_begin_load_at_level", entry.dlc_scenes_begin_load_at_level);
        catalogue_json::Read(e, "dlc_previews_begin_load_at_level", entry.dlc_previews_begin_load_at_level);
        catalogue_json::Read(e, "dlc_scenes_to_cache", entry.dlc_scenes_to_cache);
        catalogue_json::Read(e, "dlc_previews_to_cache", entry.dlc_previews_to_cache);
        set->LevelsTypes.push_back(std::move(entry));
    }
    return set;
}

void LevelsTypesSet::loadSettings() {
    const std::string path = engine::Format(kPathFormat, kFolder);
    std::optional<std::string> text = engine::Resources::LoadText(path);
    // Nothing is stored, so the next request tries the resource again. A parse failure below
    // stores null, with the same effect.
    if (!text) {
        engine::Log::Error("[LevelsTypesSet::CreateFromJSON] Wrong json format!!!");
        return;
    }
    s_levelsTypesSet = createFromJSON(catalogue_json::WithoutLineFeeds(*text));
}

const LevelsTypesSet* LevelsTypesSet::LevelsTypesSettings() {
    if (!s_levelsTypesSet) {
        loadSettings();
    }
    return s_levelsTypesSet.get();
}

const LevelsTypesSet::LevelTypeSet* LevelsTypesSet::GetLevelSets(LevelTypes levelType) {
    const LevelsTypesSet* set = LevelsTypesSettings();
    if (!set) {
        return nullptr;
    }
    // Ids are not checked for duplicates; the first match wins. The pointer leads into the held
    // set and is valid until ResetForTests.
    for (const LevelTypeSet& entry : set->LevelsTypes) {
        if (entry.id == static_cast<int>(levelType)) {
            return &entry;
        }
    }
    return nullptr;
}

const std::vector<LevelsTypesSet::LevelTypeSet>& LevelsTypesSet::GetLevelsSettings() {
    // Static, so the returned reference stays valid when there is no set.
    static const std::vector<LevelTypeSet> kNone;
    const LevelsTypesSet* set = LevelsTypesSettings();
    return set ? set->LevelsTypes : kNone;
}

// The next request reads the document again. Pointers and references handed out earlier must not
// be used after this.
void LevelsTypesSet::ResetForTests() {
    s_levelsTypesSet.reset();
}

} // namespace quillmoor::content
