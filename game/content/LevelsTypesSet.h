#pragma once
// The per-type settings of the level library's sections, read once from the JSON resource
// "platforms/android/levelstypes/levels_types" and held for the life of the process: whether a section is
// in use, its number of levels, after how many completed Regular levels it opens, its tab's title and
// colours, the saved-progress switch, and where its content starts to come from the content server and how
// far ahead it is prefetched. For Regular only the tab fields are used (the rest comes from the game
// configuration). Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/contracts/LevelTypes.h"
#include "engine/base/Math.h"

namespace quillmoor::content {

class LevelsTypesSet {
public:
    static constexpr const char* kFolder = "platforms/android/levelstypes";
    static constexpr const char* kPathFormat = "{0}/levels_types";

    using Rgba = std::array<uint8_t, 4>;

    // One type's entry; field names are the document's keys, defaults apply to omitted keys.
    struct LevelTypeSet {
        int id = 0;           // the LevelTypes value
        std::string typeName; // key "typename"; read by nothing
        std::string locakey;  // the section tab's title
        int maxlevels = 0;    // levels of the type (their numbers wrap past it)
        std::string diffs_folder;
        int saves_active = 0;    // 0: no saved in-level progress for the type
        int unlock_on_level = 0; // completed Regular levels that open the section
        Rgba text_color_rgba_selected_darktheme{};
        Rgba text_color_rgba_unselected_darktheme{};
        Rgba text_color_rgba_selected_lighttheme{};
        Rgba text_color_rgba_unselected_lighttheme{};
        int active = 0;   // 0: shown as coming soon, nothing prefetched
        int disabled = 0; // 1: no tab
        int dlc_scenes_begin_load_at_level = 0;
        int dlc_previews_begin_load_at_level = 0;
        int dlc_scenes_to_cache = 0;
        int dlc_previews_to_cache = 0;

        // The colours as 0..1 floats (each byte / 255).
        engine::Color text_color_dark_selected() const;
        engine::Color text_color_dark_unselected() const;
        engine::Color text_color_light_selected() const;
        engine::Color text_color_light_unselected() const;
    };

    std::vector<LevelTypeSet> LevelsTypes; // document order

    // The loaded set, loading it first while none is held; null when the document cannot be read.
    static const LevelsTypesSet* LevelsTypesSettings();
    // The first entry of the type, or null.
    static const LevelTypeSet* GetLevelSets(LevelTypes levelType);
    // Every entry in document order (empty while no set is held).
    static const std::vector<LevelTypeSet>& GetLevelsSettings();
    // The parsed set; null (and "[LevelsTypesSet::CreateFromJSON] Wrong json format!!!") on a parse error.
    static std::unique_ptr<LevelsTypesSet> createFromJSON(const std::string& jsonString);

    static void ResetForTests();

private:
    static void loadSettings();
};

} // namespace quillmoor::content
