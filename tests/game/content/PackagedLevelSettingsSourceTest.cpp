/*
 * Checks the level source against the shipped resource directory rather than made-up documents.
 * The fixture gives each test its own source and points the resource root at that directory before
 * the test body runs. One test looks up single levels by type and number, the other whole chunks,
 * section settings and the path of a chunk.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "content/PackagedLevelSettingsSource.h"
#include "engine/io/Resources.h"

namespace {
// The shipped documents: 30 Regular levels and 6 of each other type.
class PackagedLevelSettingsSourceTest : public ::testing::Test {
protected:
    // The source member is built before SetUp runs, so the root is in place only for lookups made
    // from the test body on.
    void SetUp() override { engine::Resources::SetRoot(QM_TEST_RESOURCE_DIR); }
    PackagedLevelSettingsSource source;
};
} // namespace

TEST_F(PackagedLevelSettingsSourceTest, ReadsTheShippedCatalogueAndWrapsPastTheLastLevel) {
    struct Case {
        LevelTypes type;
        int num;
        const char* scene; // "" when there is no record
    };
    // Numbers past the end start again at the first level: with 30 Regular levels, 31 gives level
    // 1 and 60 gives level 30, and with 6 Mistery levels, 7 gives the first. Number 0 does not
    // wrap and has no record.
    const Case cases[] = {
        {LevelTypes::Regular, 1, "name_level_1"},
        {LevelTypes::Regular, 30, "name_level_30"},
        {LevelTypes::Regular, 31, "name_level_1"},
        {LevelTypes::Regular, 60, "name_level_30"},
        {LevelTypes::Rare, 2, "name_level_1002"},
        {LevelTypes::Mistery, 7, "name_level_4001"},
        {LevelTypes::Regular, 0, ""},
        {LevelTypes::DailyQuests, 1, ""},
    };
    for (const Case& c : cases) {
        LevelDiffPtr d = source.GetLevelStandard(c.type, c.num);
        if (*c.scene == '\0') {
            EXPECT_EQ(d, nullptr) << ToString(c.type) << " " << c.num;
        } else {
            ASSERT_NE(d, nullptr) << ToString(c.type) << " " << c.num;
            EXPECT_EQ(d->scene, c.scene) << ToString(c.type) << " " << c.num;
        }
    }
    EXPECT_EQ(source.GetLevelStandard(LevelTypes::Regular, 1)->tutorlevel, 1);
}

TEST_F(PackagedLevelSettingsSourceTest, ChunksAndSectionSettingsComeFromTheDocuments) {
    // The range names the chunk, not its size: 1 to 50 is found although it holds only 30 levels.
    auto chunk = source.GetLevelSettings(LevelTypes::Regular, 1, 50);
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->LevelDiffs().size(), 30u);
    EXPECT_EQ(source.GetLevelSettings(LevelTypes::Regular, 51, 100), nullptr); // no second chunk shipped
    EXPECT_EQ(source.GetLevelSettings(LevelTypes::Regular, 7, 56), nullptr);   // not a chunk start
    auto rare = source.GetLevelSets(LevelTypes::Rare);
    ASSERT_TRUE(rare.has_value());
    EXPECT_EQ(rare->maxlevels, 6);
    EXPECT_EQ(rare->active, 1);
    EXPECT_FALSE(source.GetLevelSets(LevelTypes::DailyChallenges).has_value());
    EXPECT_EQ(PackagedLevelSettingsSource::ChunkPath("rare", 51),
              "platforms/android/diffs/rare/LevelSettings_51_100");
}
