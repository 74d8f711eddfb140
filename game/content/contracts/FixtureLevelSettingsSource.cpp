/*
 * Builds a whole level catalogue in memory in the constructor, then answers queries from it
 * without changing it. LevelCount supplies the sizes for both building and answering, so the lists
 * and the range checks agree. GetLevelSettings cuts the lists into blocks, while GetLevelStandard
 * looks up single levels and wraps numbers past the end.
 */
#include "content/contracts/FixtureLevelSettingsSource.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace {
// Owns its list but shares the level objects with the catalogue, so a block stays valid even after
// the source is destroyed.
class Block final : public ILevelSettings {
public:
    explicit Block(std::vector<LevelDiffPtr> diffs) : m_diffs(std::move(diffs)) {}
    const std::vector<LevelDiffPtr>& LevelDiffs() const override { return m_diffs; }

private:
    std::vector<LevelDiffPtr> m_diffs;
};
} // namespace

FixtureLevelSettingsSource::FixtureLevelSettingsSource(int regularLevels, int otherLevels)
    : m_regularLevels(regularLevels), m_otherLevels(otherLevels) {
    for (LevelTypes type : kAllLevelTypes) {
        if (!IsCatalogueLevelType(type)) {
            continue;
        }
        std::string lower = engine::ToLower(ToString(type));
        std::vector<LevelDiffPtr>& list = m_levels[type];
        for (int n = 1; n <= LevelCount(type); ++n) {
            auto diff = std::make_shared<LevelDiff>();
            diff->lvl = n;
            diff->scene = type == LevelTypes::Regular ? engine::Format("level_{0}", n)
                                                      : engine::Format("{0}_{1}", lower, n);
            diff->sprites = kFixtureItemsPerLevel;
            // Other types keep the default typeName of LevelDiff.
            if (type == LevelTypes::Rare || type == LevelTypes::Vip) {
                diff->typeName = lower;
            }
            list.push_back(std::move(diff));
        }
    }
}

int FixtureLevelSettingsSource::LevelCount(LevelTypes levelType) const {
    if (!IsCatalogueLevelType(levelType)) {
        return 0;
    }
    return levelType == LevelTypes::Regular ? m_regularLevels : m_otherLevels;
}

// Returns null for a type without a list and for a number outside it, such as 0; it does not log,
// which is left to the callers.
LevelDiffPtr FixtureLevelSettingsSource::Find(LevelTypes levelType, int num) const {
    auto it = m_levels.find(levelType);
    if (it == m_levels.end()) {
        return nullptr;
    }
    for (const LevelDiffPtr& diff : it->second) {
        if (diff->lvl == num) {
            return diff;
        }
    }
    return nullptr;
}

std::shared_ptr<const ILevelSettings> FixtureLevelSettingsSource::GetLevelSettings(LevelTypes levelType,
                                                                                   int startLvl, int) {
    int count = LevelCount(levelType);
    // Only the first level of a block is accepted: with blocks of 50, levels 1 and 51 pass and 2
    // does not. The end level is ignored, as the parameter without a name shows.
    if (startLvl < 1 || startLvl > count || (startLvl - 1) % kLevelsPerBlock != 0) {
        engine::Log::Error("[LevelSettings::GetLevelSettings] lvl settings not found for " +
                           ToString(levelType));
        return nullptr;
    }
    std::vector<LevelDiffPtr> diffs;
    // The last block is shorter when the count is no multiple of the block size.
    for (int n = startLvl; n < startLvl + kLevelsPerBlock && n <= count; ++n) {
        diffs.push_back(Find(levelType, n));
    }
    return std::make_shared<Block>(std::move(diffs));
}

LevelDiffPtr FixtureLevelSettingsSource::GetLevelStandard(LevelTypes levelType, int num) {
    int count = LevelCount(levelType);
    LevelDiffPtr found;
    if (count > 0 && num > count) {
        // This is the remainder of num / count, with 0 standing for the last level: with 20
        // levels, 45 becomes 5, and 40 becomes 0 and so 20.
        int wrapped = num - (num / count) * count;
        if (LevelDiffPtr orig = Find(levelType, wrapped == 0 ? count : wrapped)) {
            // The repeated level carries only lvl and scene, the other fields keep their defaults,
            // and lvl is the original's number: 5 for a request of 45.
            auto copy = std::make_shared<LevelDiff>();
            copy->lvl = orig->lvl;
            copy->scene = orig->scene;
            found = std::move(copy);
        }
    } else {
        // Numbers below 1 and types without levels end here too, find nothing and are logged
        // below.
        found = Find(levelType, num);
    }
    if (!found) {
        engine::Log::Error("[LevelSettings::GetLevel] lvl not found for " + ToString(levelType));
    }
    return found;
}

std::optional<LevelTypeSetInfo> FixtureLevelSettingsSource::GetLevelSets(LevelTypes levelType) {
    if (!IsCatalogueLevelType(levelType)) {
        return std::nullopt;
    }
    LevelTypeSetInfo info;
    info.id = static_cast<int>(levelType);
    info.maxlevels = LevelCount(levelType);
    info.saves_active = 1;
    info.active = 1;
    return info;
}
