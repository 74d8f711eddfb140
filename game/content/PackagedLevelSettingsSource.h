#pragma once
// The level catalogue as the app core reads it (ILevelSettingsSource): the shipped level-settings blocks of
// LevelSettings and the section settings of LevelsTypesSet. The game installs one at start-up in place of
// the built-in fixture the unit tests use.
#include <optional>
#include <string>

#include "content/contracts/ILevelSettingsSource.h"

class PackagedLevelSettingsSource final : public ILevelSettingsSource {
public:
    static constexpr int kLevelsPerChunk = 50;
    static constexpr const char* kDiffsRoot = "platforms/android/diffs/";

    std::shared_ptr<const ILevelSettings> GetLevelSettings(LevelTypes levelType, int startLvl,
                                                           int endLvl) override;
    LevelDiffPtr GetLevelStandard(LevelTypes levelType, int num) override;
    std::optional<LevelTypeSetInfo> GetLevelSets(LevelTypes levelType) override;

    // The resource path of the chunk that starts at `startLvl` (tests, tools).
    static std::string ChunkPath(const std::string& diffsFolder, int startLvl);
};
