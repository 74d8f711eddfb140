#pragma once
// The level catalogue: for every level type and level number, the record (LevelDiff) that names the level's
// scene bundle and item count. Records come from JSON text resources shipped with the application, one per
// level type and block of 50 levels: "platforms/android/diffs/LevelSettings_{first}_{last}" for Regular and
// ".../diffs/<rare|vip|fantasy|mistery>/LevelSettings_{first}_{last}" for the others. Each level-type class
// keeps exactly one block in memory and reloads when a lookup leaves it; numbers past a type's last level
// wrap to the start of the type (Regular at GlobalGameData::MaxLoopLevel, the others at their maxlevels), so
// the game never runs out of levels. Main thread only.
//
// A lookup hands out the cached record itself, except a wrapped lookup, which hands out a new record with
// only the level number and the scene copied (no cohort variants, 0 items, no type name).
#include <memory>
#include <string>
#include <vector>

#include "content/contracts/ILevelSettings.h"
#include "content/contracts/LevelDiff.h"
#include "content/contracts/LevelTypes.h"

namespace quillmoor::content {

// One loaded block; its JSON key is "LevelsDiff".
class LevelSettingsChunk final : public ILevelSettings {
public:
    std::vector<LevelDiffPtr> LevelsDiff; // document order
    const std::vector<LevelDiffPtr>& LevelDiffs() const override { return LevelsDiff; }
};

class LevelSettings {
public:
    static constexpr int kLevelsPerChunk = 50;
    static constexpr const char* kDiffsRoot = "platforms/android/diffs";

    // Regular from this class, the other four from their classes. Any other type, or no record: the error
    // "[LevelSettings::GetLevel] lvl not found for <type>" and null.
    static LevelDiffPtr GetLevelStandard(LevelTypes levelType, int num);
    // The block starting at `startLvl` (a block's first level; `endLvl` is not consulted). Any other type,
    // another start or no block: "[LevelSettings::GetLevelSettings] lvl settings not found for <type>", null.
    static std::shared_ptr<const ILevelSettings> GetLevelSettings(LevelTypes levelType, int startLvl,
                                                                  int endLvl);
    // The Regular record of level `num` (wrapping at MaxLoopLevel); null when none.
    static LevelDiffPtr GetLevel_(int num);
    // The parsed block; null (and "[LevelsData::CreateFromJSON] Wrong json format!!!") on a parse error.
    static std::shared_ptr<LevelSettingsChunk> CreateFromJSON(const std::string& jsonString);
    // The resource path of the block holding level `levelNum` of the type.
    static std::string ChunkPath(LevelTypes levelType, int levelNum);

    // Every class back to no block and bounds 0..0.
    static void ResetForTests();
};

// The four other types; `MaxLevel` is the type's maxlevels from the levels types set (0 without an entry,
// and then nothing wraps).
class LevelSettingsRare {
public:
    static LevelDiffPtr GetLevel(int num);
    static int MaxLevel();
    static std::shared_ptr<const ILevelSettings> GetLevelSettings(int startLvl, int endLvl);
};
class LevelSettingsVip {
public:
    static LevelDiffPtr GetLevel(int num);
    static int MaxLevel();
    static std::shared_ptr<const ILevelSettings> GetLevelSettings(int startLvl, int endLvl);
};
class LevelSettingsFantasy {
public:
    static LevelDiffPtr GetLevel(int num);
    static int MaxLevel();
    static std::shared_ptr<const ILevelSettings> GetLevelSettings(int startLvl, int endLvl);
};
class LevelSettingsMistery {
public:
    static LevelDiffPtr GetLevel(int num);
    static int MaxLevel();
    static std::shared_ptr<const ILevelSettings> GetLevelSettings(int startLvl, int endLvl);
};

} // namespace quillmoor::content
