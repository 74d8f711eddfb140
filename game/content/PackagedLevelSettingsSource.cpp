/*
 * Forwards each catalogue query to LevelSettings or LevelsTypesSet and keeps no state of its own;
 * ChunkPath only builds a string, and none of the queries here use it.
 */
#include "content/PackagedLevelSettingsSource.h"

#include "content/LevelSettings.h"
#include "content/LevelsTypesSet.h"
#include "engine/base/Format.h"

using quillmoor::content::LevelSettings;
using quillmoor::content::LevelsTypesSet;

std::string PackagedLevelSettingsSource::ChunkPath(const std::string& diffsFolder, int startLvl) {
    std::string folder = diffsFolder.empty() ? "" : diffsFolder + "/";
    // Both level numbers are inclusive, hence the - 1: folder "a" and level 51 give
    // "platforms/android/diffs/a/LevelSettings_51_100". An empty folder adds no extra slash.
    return engine::Format("{0}{1}LevelSettings_{2}_{3}", kDiffsRoot, folder, startLvl,
                          startLvl + kLevelsPerChunk - 1);
}

std::shared_ptr<const ILevelSettings>
PackagedLevelSettingsSource::GetLevelSettings(LevelTypes levelType, int startLvl, int endLvl) {
    return LevelSettings::GetLevelSettings(levelType, startLvl, endLvl);
}

LevelDiffPtr PackagedLevelSettingsSource::GetLevelStandard(LevelTypes levelType, int num) {
    return LevelSettings::GetLevelStandard(levelType, num);
}

std::optional<LevelTypeSetInfo> PackagedLevelSettingsSource::GetLevelSets(LevelTypes levelType) {
    const LevelsTypesSet::LevelTypeSet* sets = LevelsTypesSet::GetLevelSets(levelType);
    if (!sets) {
        return std::nullopt;
    }
    // Copied field by field, so the caller gets a value and no pointer into the LevelsTypesSet
    // data.
    LevelTypeSetInfo info;
    info.id = sets->id;
    info.maxlevels = sets->maxlevels;
    info.saves_active = sets->saves_active;
    info.active = sets->active;
    return info;
}
