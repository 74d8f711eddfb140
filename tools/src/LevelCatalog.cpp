/*
 * Turns parsed level inputs into JSON settings texts and returns them with their paths, without
 * writing anything to disk. For each level type, Documents sorts the levels, groups their records
 * by chunk path and emits one text per chunk. A last text lists the types with their display and
 * loading settings.
 */
#include "levelgen/LevelCatalog.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

namespace levelgen {

namespace {
using Json = nlohmann::ordered_json;

// A level here has a single scene, so the B, C and D fields get an empty string or -1. The
// tutorial flag is 1 just for regular level 1, and regular levels leave typename empty.
Json Record(const LevelSpec& levelInput) {
    Json r;
    r["lvl"] = levelInput.number;
    r["scene"] = ContentNames::SceneName(levelInput.sceneNumber);
    r["scene_B"] = "";
    r["scene_C"] = "";
    r["scene_D"] = "";
    r["tutorlevel"] = levelInput.type == LevelType::Regular && levelInput.number == 1 ? 1 : 0;
    r["tutorlevel_B"] = -1;
    r["tutorlevel_C"] = -1;
    r["tutorlevel_D"] = -1;
    r["sprites"] = levelInput.items;
    r["sprites_B"] = -1;
    r["sprites_C"] = -1;
    r["sprites_D"] = -1;
    r["typename"] = levelInput.type == LevelType::Regular ? "" : ContentNames::TypeFolder(levelInput.type);
    r["lvlorig"] = 0;
    return r;
}

Json Colour(const std::array<int, 4>& c) {
    return Json::array({c[0], c[1], c[2], c[3]});
}
} // namespace

std::vector<TextFile> LevelCatalog::Documents(const LevelInputs& inputs) {
    std::vector<TextFile> out;
    for (LevelType type : ContentNames::kAllTypes) {
        std::vector<LevelSpec> levels;
        for (const LevelSpec& l : inputs.levels) {
            if (l.type == type) {
                levels.push_back(l);
            }
        }
        // Inputs may list levels in any order. Sorting first makes the records inside a chunk rise
        // by number.
        std::sort(levels.begin(), levels.end(),
                  [](const LevelSpec& a, const LevelSpec& b) { return a.number < b.number; });
        std::map<std::string, Json> chunks;
        // The map finds a chunk by its path, while this list remembers the order of first use.
        // Walking the map instead would sort paths as text, which puts 10 before 2.
        std::vector<std::string> order;
        for (const LevelSpec& l : levels) {
            std::string path = ContentNames::SettingsChunkPath(type, l.number);
            if (!chunks.count(path)) {
                chunks[path] = Json::array();
                order.push_back(path);
            }
            chunks[path].push_back(Record(l));
        }
        for (const std::string& path : order) {
            Json doc;
            doc["LevelsDiff"] = chunks[path];
            out.push_back(TextFile{path + ".json", doc.dump(2) + "\n"});
        }
    }

    Json types = Json::array();
    // The order comes from kAllTypes, not from the input file. Settings throws if a type has no
    // entry.
    for (LevelType type : ContentNames::kAllTypes) {
        const TypeSettings& s = inputs.Settings(type);
        Json e;
        e["id"] = static_cast<int>(type);
        e["typename"] = ContentNames::TypeName(type);
        e["locakey"] = s.locakey;
        // Parsed inputs number a type's levels from 1 without gaps, so this count is also the
        // highest level number.
        e["maxlevels"] = inputs.CountOf(type);
        e["diffs_folder"] = type == LevelType::Regular ? "" : ContentNames::TypeFolder(type);
        e["saves_active"] = s.savesActive;
        e["unlock_on_level"] = s.unlockOnLevel;
        e["text_color_rgba_selected_darktheme"] = Colour(s.selectedDark);
        e["text_color_rgba_unselected_darktheme"] = Colour(s.unselectedDark);
        e["text_color_rgba_selected_lighttheme"] = Colour(s.selectedLight);
        e["text_color_rgba_unselected_lighttheme"] = Colour(s.unselectedLight);
        e["active"] = s.active;
        e["disabled"] = s.disabled;
        // Scenes and previews share the same first level for loading.
        e["dlc_scenes_begin_load_at_level"] = inputs.FirstServerLevel();
        e["dlc_previews_begin_load_at_level"] = inputs.FirstServerLevel();
        e["dlc_scenes_to_cache"] = s.scenesToCache;
        e["dlc_previews_to_cache"] = s.previewsToCache;
        types.push_back(e);
    }
    Json doc;
    doc["LevelsTypes"] = types;
    out.push_back(TextFile{std::string(ContentNames::kLevelsTypesPath) + ".json", doc.dump(2) + "\n"});
    return out;
}

} // namespace levelgen
