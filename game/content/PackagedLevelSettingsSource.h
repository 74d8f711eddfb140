#pragma once
// The level catalogue read from the documents that ship with the application: per level type, chunks of 50
// records under "platforms/android/diffs/[<diffs_folder>/]LevelSettings_<first>_<last>" and the section
// settings of "platforms/android/levelstypes/levels_types". Each type keeps the one chunk it read last.
// Numbers past a type's last level wrap to a plain copy of the level they land on.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "content/contracts/ILevelSettingsSource.h"

class PackagedLevelSettingsSource final : public ILevelSettingsSource {
public:
    static constexpr int kLevelsPerChunk = 50;
    static constexpr const char* kDiffsRoot = "platforms/android/diffs/";
    static constexpr const char* kLevelsTypesPath = "platforms/android/levelstypes/levels_types";

    std::shared_ptr<const ILevelSettings> GetLevelSettings(LevelTypes levelType, int startLvl,
                                                           int endLvl) override;
    LevelDiffPtr GetLevelStandard(LevelTypes levelType, int num) override;
    std::optional<LevelTypeSetInfo> GetLevelSets(LevelTypes levelType) override;

    // The resource path of the chunk that starts at `startLvl` (tests, tools).
    static std::string ChunkPath(const std::string& diffsFolder, int startLvl);

private:
    struct TypeEntry {
        LevelTypeSetInfo info;
        std::string diffsFolder;
    };
    struct Chunk {
        int start = 0;
        std::shared_ptr<const ILevelSettings> settings;
    };
    const std::map<int, TypeEntry>& Types();
    std::shared_ptr<const ILevelSettings> LoadChunk(LevelTypes levelType, int startLvl);

    std::optional<std::map<int, TypeEntry>> m_types; // read once
    std::map<LevelTypes, Chunk> m_chunks;
};
