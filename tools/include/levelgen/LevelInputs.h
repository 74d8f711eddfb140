#pragma once
// The content tool's inputs (tools/levels.json): picture size, how many first levels of each type ship
// with the application, the tab and download settings of each level type, and one entry per level
// (type, number, seed, theme, item count).
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "levelgen/ContentNames.h"

namespace levelgen {

struct TypeSettings {
    LevelType type = LevelType::Regular;
    std::string locakey;
    int savesActive = 1;
    int unlockOnLevel = 0;
    std::array<int, 4> selectedDark{255, 255, 255, 255};
    std::array<int, 4> unselectedDark{160, 160, 170, 255};
    std::array<int, 4> selectedLight{60, 60, 70, 255};
    std::array<int, 4> unselectedLight{140, 140, 150, 255};
    int active = 1;
    int disabled = 0;
    int scenesToCache = 2;
    int previewsToCache = 4;
};

struct LevelSpec {
    LevelType type = LevelType::Regular;
    int number = 1;
    uint64_t seed = 0;
    std::string theme;
    int items = 8;
    int sceneNumber = 0; // unique over all types; names the scene and its previews
};

struct LevelInputs {
    static constexpr int kMinItems = 8;
    static constexpr int kMaxItems = 25;

    int width = 1200;
    int height = 900;
    int packagedPerType = 3;
    std::vector<TypeSettings> types;
    std::vector<LevelSpec> levels;

    const TypeSettings& Settings(LevelType type) const;
    int CountOf(LevelType type) const;
    bool IsPackaged(const LevelSpec& level) const { return level.number <= packagedPerType; }
    // The first level of a type whose content comes from the content server.
    int FirstServerLevel() const { return packagedPerType + 1; }

    // Throws std::runtime_error naming the offending entry.
    static LevelInputs Parse(std::string_view jsonText);
    static LevelInputs Load(const std::string& path);
};

} // namespace levelgen
