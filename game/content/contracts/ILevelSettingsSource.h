#pragma once
// What the app core reads of the level catalogue: blocks of level records, single records, and the per-type
// section settings. The catalogue proper comes later; until then FixtureLevelSettingsSource serves a small
// built-in set of levels.
#include <memory>
#include <optional>

#include "content/contracts/ILevelSettings.h"
#include "content/contracts/LevelDiff.h"
#include "content/contracts/LevelTypes.h"

// The part of a level type's section settings that the core reads.
struct LevelTypeSetInfo {
    int id = 0;           // the LevelTypes value
    int maxlevels = 0;    // levels of the type (their numbers wrap past it)
    int saves_active = 0; // 0: no saved in-level progress for the type
    int active = 0;
};

class ILevelSettingsSource {
public:
    virtual ~ILevelSettingsSource() = default;
    // The block that starts at `startLvl`; null when the type has no such block.
    virtual std::shared_ptr<const ILevelSettings> GetLevelSettings(LevelTypes levelType, int startLvl,
                                                                   int endLvl) = 0;
    // The record of level `num` of the type (numbers past the type's last level wrap); null when none.
    virtual LevelDiffPtr GetLevelStandard(LevelTypes levelType, int num) = 0;
    // The section settings of the type; none when the type has no entry.
    virtual std::optional<LevelTypeSetInfo> GetLevelSets(LevelTypes levelType) = 0;
};
