/*
 * Checks how a level record picks its scene, sprite count and type, and how the fixture level
 * source answers lookups. The test class hands GlobalGameData a config object it owns; a test
 * changes that config and the saved cohort, then asks an unchanged record for its values, so a
 * different answer comes from the global state alone.
 */
#include "../core/GameDataFixture.h"
#include "content/contracts/FixtureLevelSettingsSource.h"
#include "core/state/CohortAssignment.h"

using namespace gamedatatest;

namespace {

class LevelDiffTest : public GameDataTest {
protected:
    LevelDiffTest() { GlobalGameData::SetConfigManager(&m_configs); }
    // Both keys are saved before InitializeCohort runs, because the cohort it sets up is the one
    // the record's getters then go by.
    static void UseCohort(int cohort) {
        Saves::SetInt(CohortAssignment::kSelectedGroupKey,
                      static_cast<int>(GameConfig::ParamGroupTypes::LevelsConfig_group));
        Saves::SetInt(CohortAssignment::kCohortTypeKey, cohort);
        GlobalGameData::InitializeCohort(false);
    }
    FakeConfigs m_configs;
};

// Cohort 0 reads the _B fields, 1 the _C and 2 the _D ones; 3 and 100 have no variant. An empty
// scene or -1 sprites falls back to the base, but 0 sprites is a real value: cohort 0 gives
// "level_7b" with 12, cohort 1 gives "level_7" with 0.
TEST_F(LevelDiffTest, CohortVariantsApplyOnlyWhileTheLevelsConfigSwitchIsOn) {
    LevelDiff d;
    d.scene = "level_7";
    d.scene_B = "level_7b";
    d.scene_C = "";
    d.scene_D = "level_7d";
    d.sprites = 12;
    d.sprites_B = -1;
    d.sprites_C = 0;
    d.sprites_D = 20;
    struct Case {
        bool switchOn;
        int cohort;
        const char* scene;
        int sprites;
    };
    const Case cases[] = {
        {false, 0, "level_7", 12}, {true, 0, "level_7b", 12},  {true, 1, "level_7", 0},
        {true, 2, "level_7d", 20}, {true, 100, "level_7", 12}, {true, 3, "level_7", 12},
    };
    for (const Case& c : cases) {
        m_configs.config.LevelsConfig = 0;
        // Base and variants carry the same value, so the cohort alone cannot turn the switch on or
        // off.
        m_configs.config.LevelsConfig_B = m_configs.config.LevelsConfig_C = m_configs.config.LevelsConfig_D =
            c.switchOn ? 1 : 0;
        m_configs.config.LevelsConfig = c.switchOn ? 1 : 0;
        UseCohort(c.cohort);
        EXPECT_EQ(d.GetSceneName(), c.scene) << c.switchOn << " " << c.cohort;
        EXPECT_EQ(d.GetSprites(), c.sprites) << c.switchOn << " " << c.cohort;
    }
}

TEST_F(LevelDiffTest, RecordTypeIsAnExactLowerCaseName) {
    struct Case {
        const char* typeName;
        LevelTypes expected;
    };
    // A name that differs by case or by a trailing space falls back to Regular instead of failing.
    const Case cases[] = {{"", LevelTypes::Regular},
                          {"rare", LevelTypes::Rare},
                          {"Rare", LevelTypes::Regular},
                          {"mistery", LevelTypes::Mistery},
                          {"dailyquests", LevelTypes::DailyQuests},
                          {"vip ", LevelTypes::Regular}};
    for (const Case& c : cases) {
        LevelDiff d;
        d.typeName = c.typeName;
        EXPECT_EQ(d.GetLvlType(), c.expected) << c.typeName;
    }
    EXPECT_EQ(ToString(LevelTypes::DailyChallenges), "DailyChallenges");
    EXPECT_EQ(ToString(static_cast<LevelTypes>(7)), "7");
}

TEST_F(LevelDiffTest, FixtureWrapsPastTheLastLevelToAPlainCopy) {
    FixtureLevelSettingsSource source(100, 20);
    LevelDiffPtr level1 = source.GetLevelStandard(LevelTypes::Regular, 1);
    // With 100 Regular levels, 101 lands on 1 and 200 on 100, not on 0.
    LevelDiffPtr wrapped = source.GetLevelStandard(LevelTypes::Regular, 101);
    ASSERT_TRUE(level1 && wrapped);
    EXPECT_NE(wrapped, level1);
    EXPECT_EQ(wrapped->lvl, 1);
    EXPECT_EQ(wrapped->scene, "level_1");
    EXPECT_EQ(wrapped->GetSprites(), 0);
    EXPECT_EQ(source.GetLevelStandard(LevelTypes::Regular, 200)->lvl, 100);
    EXPECT_EQ(source.GetLevelStandard(LevelTypes::Regular, 100),
              source.GetLevelStandard(LevelTypes::Regular, 100));
    EXPECT_EQ(source.GetLevelStandard(LevelTypes::Rare, 3)->GetLvlType(), LevelTypes::Rare);

    testsupport::LogCapture log;
    EXPECT_EQ(source.GetLevelStandard(LevelTypes::DailyChallenges, 3), nullptr);
    EXPECT_TRUE(log.Contains("[LevelSettings::GetLevel] lvl not found for DailyChallenges"));
    EXPECT_EQ(source.GetLevelSettings(LevelTypes::Regular, 51, 100)->LevelDiffs().front()->lvl, 51);
    EXPECT_EQ(source.GetLevelSettings(LevelTypes::Regular, 101, 150), nullptr);
    EXPECT_FALSE(source.GetLevelSets(LevelTypes::DailyQuests));
}

} // namespace
