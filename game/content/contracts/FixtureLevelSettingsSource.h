#pragma once
// A level catalogue built in code: `regularLevels` Regular levels named "level_{n}" and `otherLevels` levels
// of each of Rare, Vip, Fantasy and Mistery named "{type}_{n}" ("rare_3"), in blocks of 50. Each level has
// kFixtureItemsPerLevel items. Numbers past a type's last level wrap to a plain copy of the level they land
// on.
#include <map>
#include <vector>

#include "content/contracts/ILevelSettingsSource.h"

class FixtureLevelSettingsSource final : public ILevelSettingsSource {
public:
    static constexpr int kDefaultRegularLevels = 100;
    static constexpr int kDefaultOtherLevels = 20;
    static constexpr int kLevelsPerBlock = 50;
    static constexpr int kFixtureItemsPerLevel = 12;

    explicit FixtureLevelSettingsSource(int regularLevels = kDefaultRegularLevels,
                                        int otherLevels = kDefaultOtherLevels);

    std::shared_ptr<const ILevelSettings> GetLevelSettings(LevelTypes levelType, int startLvl,
                                                           int endLvl) override;
    LevelDiffPtr GetLevelStandard(LevelTypes levelType, int num) override;
    std::optional<LevelTypeSetInfo> GetLevelSets(LevelTypes levelType) override;

private:
    int LevelCount(LevelTypes levelType) const;
    LevelDiffPtr Find(LevelTypes levelType, int num) const;

    int m_regularLevels;
    int m_otherLevels;
    std::map<LevelTypes, std::vector<LevelDiffPtr>> m_levels;
};
