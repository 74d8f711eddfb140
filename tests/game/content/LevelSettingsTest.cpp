/*
 * Checks the lookup of level records and of per-type settings against JSON documents that the
 * fixture writes as resources. LevelSettings finds the block of fifty that holds a number, loads
 * it and keeps it until a lookup needs another one; LevelsTypesSet reads its single document once
 * and supplies the last level at which the types other than Regular wrap. Both keep what they
 * loaded between calls, so the order of lookups within a test decides what is read again. The
 * tests watch this through the captured log and by comparing record pointers.
 */
#include <gtest/gtest.h>

#include "CatalogueFixture.h"

using quillmoor::content::LevelSettings;
using quillmoor::content::LevelSettingsFantasy;
using quillmoor::content::LevelSettingsRare;
using quillmoor::content::LevelsTypesSet;

namespace {

// Only the start of the log line: counted alone it matches a load of any block, and with "51_100"
// added it matches that block's loads.
constexpr const char* kLoadLine = "[LevelSettings::loadSettings] path:platforms/android/diffs/LevelSettings_";

class LevelSettingsTest : public contenttest::CatalogueTest {
protected:
    // The Regular blocks leave a gap from 101 to 250, which gives the tests a block that cannot be
    // found, while 251 to 300 holds the last level that wrapped numbers can land on. Vip has a
    // block of records but a maxlevels of 0, for the test of a last level of zero.
    LevelSettingsTest() {
        WriteChunk(LevelTypes::Regular, 1, 50);
        WriteChunk(LevelTypes::Regular, 51, 100);
        WriteChunk(LevelTypes::Regular, 251, 300);
        WriteLevelsTypes({{LevelTypes::Regular, 300, ""},
                          {LevelTypes::Rare, 6, ""},
                          {LevelTypes::Fantasy, 6, ""},
                          {LevelTypes::Vip, 0, ""}});
        WriteChunk(LevelTypes::Rare, 1, 6, "name_level_100", "vip"); // a Rare block claiming another type
        WriteChunk(LevelTypes::Fantasy, 1, 6, "name_level_300", "");
        WriteChunk(LevelTypes::Vip, 1, 50, "name_level_200", "vip");
    }
};

} // namespace

TEST_F(LevelSettingsTest, BlocksOfFiftyLoadOneAtATimeAndReloadWhenALookupLeavesThem) {
    testsupport::LogCapture log;
    LevelDiffPtr d75 = LevelSettings::GetLevel_(75);
    ASSERT_NE(d75, nullptr);
    EXPECT_EQ(d75->scene, "name_level_75");
    EXPECT_TRUE(log.Contains(std::string(kLoadLine) + "51_100"));
    EXPECT_EQ(LevelSettings::GetLevel_(60)->scene, "name_level_60");
    EXPECT_EQ(log.Count(kLoadLine), 1); // the same block
    // Level 40 lies in block 1_50, which takes the place of 51_100 in memory.
    EXPECT_EQ(LevelSettings::GetLevel_(40)->scene, "name_level_40");
    EXPECT_NE(LevelSettings::GetLevel_(75), d75); // read again: a new record
    EXPECT_EQ(log.Count(std::string(kLoadLine) + "1_50"), 1);
    EXPECT_EQ(log.Count(std::string(kLoadLine) + "51_100"), 2); // one block in memory: 75 loads again

    // A block by its start reuses the cached one only when its first record is that start.
    log.Clear();
    auto block = LevelSettings::GetLevelSettings(LevelTypes::Regular, 51, 100);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->LevelDiffs().front()->lvl, 51);
    EXPECT_EQ(log.Count(kLoadLine), 0);
    // Asking for the block that starts at 1 while 51_100 is cached costs one load, the first since
    // the log was cleared.
    EXPECT_EQ(LevelSettings::GetLevelSettings(LevelTypes::Regular, 1, 50)->LevelDiffs().size(), 50u);
    EXPECT_EQ(log.Count(kLoadLine), 1);
    EXPECT_EQ(LevelSettings::GetLevelSettings(LevelTypes::Regular, 101, 150), nullptr);
    EXPECT_TRUE(log.Contains("[LevelSettings::GetLevelSettings] lvl settings not found for Regular"));
}

// Numbers past the last level wrap: to a plain copy of the record they land on (no variants, no items, no
// type), while the last level itself is the cached record.
TEST_F(LevelSettingsTest, NumbersPastMaxLoopLevelWrapToAPlainCopy) {
    struct Case {
        int num;
        int lvl;
        bool wrapped;
    };
    // An lvl of 0 marks the numbers for which no record is expected. With a last level of 300, 301
    // lands on 1 and 600 on 300, while 300 itself is not wrapped.
    const Case cases[] = {{301, 1, true}, {600, 300, true}, {300, 300, false}, {0, 0, false}, {-4, 0, false}};
    for (const Case& c : cases) {
        LevelDiffPtr d = LevelSettings::GetLevelStandard(LevelTypes::Regular, c.num);
        if (c.lvl == 0) {
            EXPECT_EQ(d, nullptr) << c.num; // never wrapped, and no record 0
            continue;
        }
        ASSERT_NE(d, nullptr) << c.num;
        EXPECT_EQ(d->lvl, c.lvl) << c.num;
        EXPECT_EQ(d->GetSceneName(), "name_level_" + std::to_string(c.lvl)) << c.num;
        // Level 300 itself has 8 + 300 % 5 = 8 sprites in its document; a wrapped copy reports 0
        // because items are not copied.
        EXPECT_EQ(d->GetSprites(), c.wrapped ? 0 : 8 + c.lvl % 5) << c.num;
        EXPECT_EQ(d->GetLvlType(), LevelTypes::Regular) << c.num;
        // For 300 the second lookup finds its block still in memory and returns the same pointer;
        // for 301 each call builds another copy.
        EXPECT_EQ(d == LevelSettings::GetLevel_(c.num), !c.wrapped) << c.num; // a wrap hands out a new record
    }
}

// A last level of 0 (a broken configuration, or a type whose maxlevels is 0) wraps nothing instead of
// dividing by zero.
TEST_F(LevelSettingsTest, ALastLevelOfZeroWrapsNothing) {
    m_configs.config.MaxLoopLevel = 0;
    EXPECT_EQ(LevelSettings::GetLevel_(75)->lvl, 75);
    EXPECT_EQ(LevelSettings::GetLevel_(301), nullptr); // its own block, which does not exist
    EXPECT_EQ(quillmoor::content::LevelSettingsVip::MaxLevel(), 0);
    // Vip 7 is looked up under its own number, since a maxlevels of 0 switches wrapping off; the
    // block 1 to 50 holds it.
    EXPECT_EQ(quillmoor::content::LevelSettingsVip::GetLevel(7)->lvl, 7);
}

TEST_F(LevelSettingsTest, OtherTypesWrapAtTheirMaxlevelsAndRareAndVipRecordsReportTheirOwnType) {
    EXPECT_EQ(LevelSettingsRare::MaxLevel(), 6);
    LevelDiffPtr rare = LevelSettings::GetLevelStandard(LevelTypes::Rare, 2);
    ASSERT_NE(rare, nullptr);
    EXPECT_EQ(rare->typeName, "rare");
    EXPECT_EQ(rare->GetLvlType(), LevelTypes::Rare); // whatever its document said
    // With 6 Rare levels, 8 wraps to 2.
    EXPECT_EQ(LevelSettingsRare::GetLevel(8)->lvl, 2);
    EXPECT_EQ(LevelSettingsFantasy::GetLevel(3)->GetLvlType(), LevelTypes::Regular); // "" in its document

    testsupport::LogCapture log;
    EXPECT_EQ(LevelSettings::GetLevelStandard(LevelTypes::DailyChallenges, 3), nullptr);
    EXPECT_TRUE(log.Contains("[LevelSettings::GetLevel] lvl not found for DailyChallenges"));
    // A number that names no type is handled like a type without levels: null, and a log line with
    // the number in place of the name.
    EXPECT_EQ(LevelSettings::GetLevelStandard(static_cast<LevelTypes>(77), 3), nullptr);
    EXPECT_TRUE(log.Contains("[LevelSettings::GetLevel] lvl not found for 77"));
}

TEST_F(LevelSettingsTest, ABlockThatDoesNotParseYieldsNothingAndIsTriedAgainOnTheNextLookup) {
    // The text breaks off inside the first record. The failed load must not be remembered as an
    // empty block, or the lookup after the rewrite below would still find nothing.
    WriteResource("platforms/android/diffs/LevelSettings_1_50.json", R"({"LevelsDiff": [{"lvl": 1,)");
    testsupport::LogCapture log;
    EXPECT_EQ(LevelSettings::GetLevel_(3), nullptr);
    EXPECT_TRUE(log.Contains("[LevelsData::CreateFromJSON] Wrong json format!!!"));
    WriteChunk(LevelTypes::Regular, 1, 50);
    EXPECT_EQ(LevelSettings::GetLevel_(3)->lvl, 3);
    // Valid JSON of the wrong shape is refused as a whole, whether the top level is an array or an
    // entry in the list is not an object. A single field of the wrong type, as in the next call,
    // costs only that field.
    EXPECT_EQ(LevelSettings::CreateFromJSON("[1, 2]"), nullptr);
    EXPECT_EQ(LevelSettings::CreateFromJSON(R"({"LevelsDiff": [4]})"), nullptr);
    auto chunk = LevelSettings::CreateFromJSON(R"({"LevelsDiff": [{"lvl": 4, "sprites_B": "many"}]})");
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->LevelsDiff.front()->sprites_B, -1); // a value of another type keeps the default
}

// Both Rare entries stay in the list, but a lookup by type stops at the first, so maxlevels is 6
// and not 9.
TEST_F(LevelSettingsTest, TheLevelsTypesSetReadsEveryFieldOnceAndAnswersTheFirstEntryOfAType) {
    WriteLevelsTypes(
        {{LevelTypes::Rare, 6,
          R"("typename": "Rare", "locakey": "levels_tab_rare", "diffs_folder": "rare", "saves_active": 1,
                          "unlock_on_level": 5, "disabled": 1, "dlc_scenes_begin_load_at_level": 4,
                          "dlc_previews_begin_load_at_level": 5, "dlc_scenes_to_cache": 2, "dlc_previews_to_cache": 3,
                          "text_color_rgba_selected_darktheme": [255, 128, 0, 255],
                          "text_color_rgba_unselected_lighttheme": [1, 2, 3])"},
         {LevelTypes::Rare, 9, ""}});
    const LevelsTypesSet::LevelTypeSet* rare = LevelsTypesSet::GetLevelSets(LevelTypes::Rare);
    ASSERT_NE(rare, nullptr);
    EXPECT_EQ(rare->maxlevels, 6); // the first of two entries
    EXPECT_EQ(LevelsTypesSet::GetLevelsSettings().size(), 2u);
    EXPECT_EQ(rare->locakey, "levels_tab_rare");
    EXPECT_EQ(rare->typeName, "Rare");
    EXPECT_EQ(rare->diffs_folder, "rare");
    EXPECT_EQ(rare->unlock_on_level, 5);
    EXPECT_EQ(rare->saves_active, 1);
    EXPECT_EQ(rare->active, 1);
    // A disabled entry is still returned by the lookup; the flag is only reported.
    EXPECT_EQ(rare->disabled, 1);
    EXPECT_EQ(rare->dlc_scenes_begin_load_at_level, 4);
    EXPECT_EQ(rare->dlc_previews_begin_load_at_level, 5);
    EXPECT_EQ(rare->dlc_scenes_to_cache, 2);
    EXPECT_EQ(rare->dlc_previews_to_cache, 3);
    const engine::Color selected = rare->text_color_dark_selected();
    EXPECT_FLOAT_EQ(selected.r, 1.0f);
    // Bytes are scaled by 255: 128 / 255 is about 0.50196.
    EXPECT_NEAR(selected.g, 0.50196f, 1e-5);
    EXPECT_FLOAT_EQ(selected.b, 0.0f);
    EXPECT_FLOAT_EQ(selected.a, 1.0f);
    EXPECT_EQ(rare->text_color_light_unselected(), (engine::Color{0, 0, 0, 0})); // not four bytes: default
    EXPECT_EQ(rare->text_color_dark_unselected(), (engine::Color{0, 0, 0, 0}));  // omitted
    EXPECT_EQ(LevelsTypesSet::GetLevelSets(LevelTypes::Mistery), nullptr);

    // Read once: a later change of the document is not seen.
    WriteLevelsTypes({{LevelTypes::Rare, 12, ""}});
    EXPECT_EQ(LevelsTypesSet::GetLevelSets(LevelTypes::Rare)->maxlevels, 6);
}

TEST_F(LevelSettingsTest, AnUnreadableLevelsTypesDocumentHoldsNothingAndIsReadAgainLater) {
    // LevelsTypes is an object here where an array is expected. Unlike a good document, a failed
    // one is not kept, so the corrected text below is picked up without a reset.
    WriteResource("platforms/android/levelstypes/levels_types.json", R"({"LevelsTypes": {"id": 1}})");
    testsupport::LogCapture log;
    EXPECT_EQ(LevelsTypesSet::GetLevelSets(LevelTypes::Rare), nullptr);
    EXPECT_TRUE(LevelsTypesSet::GetLevelsSettings().empty());
    EXPECT_TRUE(log.Contains("[LevelsTypesSet::CreateFromJSON] Wrong json format!!!"));
    WriteLevelsTypes({{LevelTypes::Rare, 6, ""}});
    ASSERT_NE(LevelsTypesSet::GetLevelSets(LevelTypes::Rare), nullptr);
    // The source object answers from the same set as the static lookup.
    EXPECT_EQ(m_source.GetLevelSets(LevelTypes::Rare)->maxlevels, 6);
}
