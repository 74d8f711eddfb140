// Saved in-level progress: the document's shape, replacing and ordering records, identities by level type,
// number and scene name, removal, and malformed stored text.
#include <gtest/gtest.h>

#include "../core/GameDataFixture.h"
#include "core/saves/Saves.h"
#include "gameplay/GamePlaySaveManager.h"

namespace {

using quillmoor::gameplay::GamePlaySaveManager;

// Nothing is added to the base fixture; the class only gives these tests their own suite. The
// records of one level type share one stored document, under a key that ends in the type's number.
class GamePlaySaveManagerTest : public gamedatatest::GameDataTest {};

TEST_F(GamePlaySaveManagerTest, ADocumentWithOneDefaultRecordHasTheStoredShape) {
    GamePlaySaveManager doc;
    doc.SaveDatasList.emplace_back();
    // The comparison is on the exact text, so renaming or reordering a field, changing a default,
    // or writing 0 instead of 0.0 for Progress fails here. Progress already stored by players
    // depends on this shape.
    EXPECT_EQ(GamePlaySaveManager::ToJSON(doc),
              R"({"SaveDatasList":[{"Level":-1,"SceneName":"","LevelType":0,"CurrentLayer":0,"Timer":0,)"
              R"("Progress":0.0,"FoundItemsList":[]}]})");
    auto back = GamePlaySaveManager::CreateFromJSON(GamePlaySaveManager::ToJSON(doc));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->SaveDatasList.size(), 1u);
}

TEST_F(GamePlaySaveManagerTest, SavingALevelAgainKeepsOneRecordMovedToTheEndWithTheSecondNamesOnly) {
    GamePlaySaveManager::SaveData(LevelTypes::Regular, 2, "name_level_2", 0.25f, 0, 40, {"a", "b"});
    GamePlaySaveManager::SaveData(LevelTypes::Regular, 3, "name_level_3", 0.1f, 0, 5, {"x"});
    // After the first two saves the order is level 2, level 3. Saving level 2 again removes its
    // old record and appends the new one, which leaves 3, 2.
    GamePlaySaveManager::SaveData(LevelTypes::Regular, 2, "name_level_2", 0.5f, 0, 70, {"c"});
    auto doc = GamePlaySaveManager::LoadData(LevelTypes::Regular);
    ASSERT_TRUE(doc.has_value());
    ASSERT_EQ(doc->SaveDatasList.size(), 2u);
    EXPECT_EQ(doc->SaveDatasList[0].Level, 3);
    EXPECT_EQ(doc->SaveDatasList[1].Level, 2);
    // The new list replaces the old one, so "a" and "b" are gone. A caller has to pass all found
    // names on each save, not just the latest.
    EXPECT_EQ(doc->SaveDatasList[1].FoundItemsList, std::vector<std::string>{"c"});
    EXPECT_EQ(doc->SaveDatasList[1].Timer, 70);
    EXPECT_TRUE(Saves::HasKey("savedata_gameplay_data_ver2_0"));
}

TEST_F(GamePlaySaveManagerTest, IdentityIsTypeNumberAndSceneName) {
    // All three records have number 4 and differ only in scene name or type. If any part of the
    // identity were ignored, one would overwrite another or be returned in its place.
    GamePlaySaveManager::SaveData(LevelTypes::Regular, 4, "name_level_4", 0.2f, 0, 1, {"a"});
    GamePlaySaveManager::SaveData(LevelTypes::Regular, 4, "name_level_1004", 0.2f, 0, 1, {"b"});
    GamePlaySaveManager::SaveData(LevelTypes::Rare, 4, "name_level_4", 0.2f, 0, 1, {"c"});
    struct Case {
        LevelTypes type;
        int level;
        const char* scene;
        const char* firstFound; // "" when no record
    } cases[] = {
        {LevelTypes::Regular, 4, "name_level_4", "a"}, {LevelTypes::Regular, 4, "name_level_1004", "b"},
        {LevelTypes::Rare, 4, "name_level_4", "c"},    {LevelTypes::Vip, 4, "name_level_4", ""},
        {LevelTypes::Regular, 5, "name_level_4", ""},  {LevelTypes::Regular, 4, "Name_level_4", ""},
    };
    for (const Case& c : cases) {
        auto record = GamePlaySaveManager::LoadData(c.type, c.level, c.scene);
        SCOPED_TRACE(c.scene);
        // An empty expected name marks a row where no record may be found. The last of these
        // differs only in a capital N, so scene names are compared with case.
        if (*c.firstFound) {
            ASSERT_TRUE(record.has_value());
            EXPECT_EQ(record->SavedFoundItemsList().front(), c.firstFound);
        } else {
            EXPECT_FALSE(record.has_value());
            EXPECT_FALSE(GamePlaySaveManager::ExistsSaveData(c.type, c.level, c.scene));
        }
    }
    // The Rare record went to a key of its own, ending in 1, while Regular uses 0.
    EXPECT_TRUE(Saves::HasKey("savedata_gameplay_data_ver2_1"));
}

TEST_F(GamePlaySaveManagerTest, RemovingKeepsTheOtherRecordsAndAMissingRecordWritesNothing) {
    GamePlaySaveManager::SaveData(LevelTypes::Regular, 2, "name_level_2", 0.5f, 0, 1, {"a"});
    GamePlaySaveManager::SaveData(LevelTypes::Regular, 3, "name_level_3", 0.5f, 0, 1, {"b"});
    const std::string before = Saves::GetString("savedata_gameplay_data_ver2_0", "");
    GamePlaySaveManager::RemoveSaveData(LevelTypes::Regular, 9, "name_level_9");
    // The whole stored text is compared, so removing an unknown record may neither drop nor
    // reorder the others.
    EXPECT_EQ(Saves::GetString("savedata_gameplay_data_ver2_0", ""), before);
    GamePlaySaveManager::RemoveSaveData(LevelTypes::Regular, 2, "name_level_2");
    EXPECT_FALSE(GamePlaySaveManager::ExistsSaveData(LevelTypes::Regular, 2, "name_level_2"));
    EXPECT_TRUE(GamePlaySaveManager::ExistsSaveData(LevelTypes::Regular, 3, "name_level_3"));
    GamePlaySaveManager::RemoveSaveDataAll(LevelTypes::Regular);
    // Removing all records deletes the key itself and does not leave an empty document behind.
    EXPECT_FALSE(Saves::HasKey("savedata_gameplay_data_ver2_0"));
    GamePlaySaveManager::RemoveSaveDataAll(LevelTypes::Fantasy); // no key: still fine
}

TEST_F(GamePlaySaveManagerTest, MalformedTextIsNoDocumentAndTheNextSaveReplacesIt) {
    // The four texts are a cut-off object, an array as the root, an object where the record list
    // belongs, and a string where the level number belongs. Only the first is broken JSON; the
    // others parse but have the wrong shape.
    for (const char* text :
         {"{", "[1,2]", R"({"SaveDatasList":{"a":1}})", R"({"SaveDatasList":[{"Level":"x"}]})"}) {
        Saves::SetString("savedata_gameplay_data_ver2_0", text);
        EXPECT_FALSE(GamePlaySaveManager::LoadData(LevelTypes::Regular).has_value()) << text;
        EXPECT_FALSE(GamePlaySaveManager::ExistsSaveData(LevelTypes::Regular, 1, "name_level_1")) << text;
    }
    GamePlaySaveManager::SaveData(LevelTypes::Regular, 1, "name_level_1", 0.5f, 0, 3, {"a"});
    auto doc = GamePlaySaveManager::LoadData(LevelTypes::Regular);
    ASSERT_TRUE(doc.has_value());
    // The last malformed text is still stored when the save begins, and the new document holds
    // just the saved record.
    EXPECT_EQ(doc->SaveDatasList.size(), 1u);
}

TEST_F(GamePlaySaveManagerTest, WinningALevelRemovesItsRecordThroughTheGlobalState) {
    // The global state reaches the saves through this installed contract, so it has to be in place
    // before the finish is reported.
    quillmoor::gameplay::IGamePlaySaveData::Install(&GamePlaySaveManager::Contract());
    GamePlaySaveManager::SaveData(LevelTypes::Regular, 1, "name_level_1", 0.5f, 0, 3, {"a"});
    GamePlaySaveManager::SaveData(LevelTypes::Regular, 2, "name_level_2", 0.5f, 0, 3, {"a"});
    // The finish call takes no arguments. Type, number and scene name must all be selected to
    // match the first record, since together they identify it.
    GlobalGameData::SelectedLevelType = LevelTypes::Regular;
    GlobalGameData::SetSelectedLevel(1);
    GlobalGameData::SelectedSceneName = "name_level_1";
    GlobalGameData::SaveDataFinishScreen();
    EXPECT_FALSE(GamePlaySaveManager::ExistsSaveData(LevelTypes::Regular, 1, "name_level_1"));
    EXPECT_TRUE(GamePlaySaveManager::ExistsSaveData(LevelTypes::Regular, 2, "name_level_2"));
}

} // namespace
