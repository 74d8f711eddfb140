#include <gtest/gtest.h>

#include "CatalogueFixture.h"
#include "content/contracts/ILevelStatusStore.h"
#include "features/contracts/ILevelCompletionAchievements.h"

using quillmoor::content::LevelStatusManager;
using Status = LevelStatusManager::Status;

namespace {

// Counts the triggers, so a test can tell one completion from a repeated one.
struct CountingAchievements final : ILevelCompletionAchievements {
    int rare = 0;
    int vip = 0;
    void TriggerRareLevelsTotal() override { ++rare; }
    void TriggerVipLevelsTotal() override { ++vip; }
};

class LevelStatusManagerTest : public contenttest::CatalogueTest {
protected:
    LevelStatusManagerTest() {
        // The previous object is remembered before the new one is installed, so the destructor can
        // put it back; otherwise the global pointer would outlive m_achievements, which dies with
        // the test.
        m_previousAchievements = ILevelCompletionAchievements::Current();
        ILevelCompletionAchievements::Install(&m_achievements);
        // GlobalGameData reaches the manager through this contract, so its level changes and
        // counts end up in the lists under test.
        ILevelStatusStore::Install(&LevelStatusManager::Store());
    }
    ~LevelStatusManagerTest() override { ILevelCompletionAchievements::Install(m_previousAchievements); }

    // Returns the saved text as it stands. The key ends in the number of the type, 0 for Regular,
    // 1 for Rare and 2 for Vip, and an empty result means that nothing was saved.
    static std::string Stored(LevelTypes type) {
        return Saves::GetString("savedata_levels_status_" + std::to_string(static_cast<int>(type)), "");
    }

    CountingAchievements m_achievements;
    ILevelCompletionAchievements* m_previousAchievements = nullptr;
};

} // namespace

// A fresh install: everything is Locked, except that a Regular level at or below the achieved one reads as
// Active and is stored so.
TEST_F(LevelStatusManagerTest, ALockedRegularLevelAtOrBelowTheAchievedOneIsReadAsActiveAndStored) {
    GlobalGameData::SetAchievedLevel(3);
    // Level 4 is above the achieved 3, so it stays Locked and the read saves nothing; the read of
    // level 3 below does save, with 1 standing for Active.
    EXPECT_EQ(LevelStatusManager::GetStatusForLevel(LevelTypes::Regular, 4), Status::Locked);
    EXPECT_EQ(Stored(LevelTypes::Regular), "");
    EXPECT_EQ(LevelStatusManager::GetStatusForLevel(LevelTypes::Regular, 3), Status::Active);
    EXPECT_EQ(Stored(LevelTypes::Regular), R"({"Levels":[{"LevelNum":3,"Status":1}]})");
    EXPECT_EQ(LevelStatusManager::GetStatusForLevel(LevelTypes::Rare, 1), Status::Locked); // Regular only
    LevelStatusManager::Reset();
    EXPECT_EQ(LevelStatusManager::GetStatusForLevel(LevelTypes::Regular, 3),
              Status::Active); // from the store
}

TEST_F(LevelStatusManagerTest, CompletingCountsAndTriggersOncePerChangeAndTheSameStatusChangesNothing) {
    // Counts are compared with this starting value, so the test does not depend on the total being
    // zero.
    const int completedBefore = GlobalGameData::CompletedLevelsCount();
    LevelStatusManager::SetNewStatusForLevel(LevelTypes::Rare, 2, Status::Completed);
    EXPECT_EQ(m_achievements.rare, 1);
    EXPECT_EQ(GlobalGameData::CompletedLevelsCount(), completedBefore + 1);
    const std::string stored = Stored(LevelTypes::Rare);
    // Overwrites the saved text while the list in memory stays as it was. Any save by the manager
    // would replace this marker, so finding it afterwards proves that none took place.
    Saves::SetString("savedata_levels_status_1", "behind the store's back");

    LevelStatusManager::SetNewStatusForLevel(LevelTypes::Rare, 2, Status::Completed); // no change
    EXPECT_EQ(m_achievements.rare, 1);
    EXPECT_EQ(GlobalGameData::CompletedLevelsCount(), completedBefore + 1);
    EXPECT_EQ(Stored(LevelTypes::Rare), "behind the store's back"); // nothing was saved

    // Going back to Active does not lower the completed count, so completing the level again
    // brings it to two above the start. The count follows completions, not the levels that are
    // completed at the moment.
    LevelStatusManager::SetNewStatusForLevel(LevelTypes::Rare, 2, Status::Active);
    LevelStatusManager::SetNewStatusForLevel(LevelTypes::Rare, 2, Status::Completed);
    EXPECT_EQ(m_achievements.rare, 2);
    EXPECT_EQ(GlobalGameData::CompletedLevelsCount(), completedBefore + 2);
    // The existing entry was changed in place: the text equals the one saved after the first
    // completion, with no second entry for level 2.
    EXPECT_EQ(Stored(LevelTypes::Rare), stored);

    LevelStatusManager::SetNewStatusForLevel(LevelTypes::Vip, 1, Status::Completed);
    // Fantasy has no achievement of its own, so it raises only the completed count.
    LevelStatusManager::SetNewStatusForLevel(LevelTypes::Fantasy, 1, Status::Completed);
    EXPECT_EQ(m_achievements.vip, 1);
    EXPECT_EQ(m_achievements.rare, 2);
    EXPECT_EQ(GlobalGameData::CompletedLevelsCount(), completedBefore + 4);
}

TEST_F(LevelStatusManagerTest, TheCompletedRegularCountCountsOnlyCompletedRegularEntries) {
    // Levels up to 50 now count as reached, yet only 1, 2 and 5 are completed; reached levels and
    // the active level 6 must not be counted.
    GlobalGameData::SetAchievedLevel(50);
    for (int level : {1, 2, 5}) {
        LevelStatusManager::SetNewStatusForLevel(LevelTypes::Regular, level, Status::Completed);
    }
    LevelStatusManager::SetNewStatusForLevel(LevelTypes::Regular, 6, Status::Active);
    LevelStatusManager::SetNewStatusForLevel(LevelTypes::Rare, 1, Status::Completed);
    EXPECT_EQ(LevelStatusManager::CompletedRegularLevelsCount(), 3);
    EXPECT_EQ(GlobalGameData::CompletedRegularLevelsCount(), 3);
}

TEST_F(LevelStatusManagerTest, AnUnreadableStoredListIsLoggedAndReplacedByTheNextSave) {
    // A LevelNum that is not a number makes the whole Regular list unreadable, and it is then
    // treated as empty. The Vip list below parses, so its unknown status 7 is kept as a number.
    Saves::SetString("savedata_levels_status_0", R"({"Levels": [{"LevelNum": "one"}]})");
    Saves::SetString("savedata_levels_status_2", R"({"Levels":[{"LevelNum":4,"Status":7}]})");
    testsupport::LogCapture log;
    EXPECT_EQ(LevelStatusManager::GetStatusForLevel(LevelTypes::Regular, 9), Status::Locked);
    EXPECT_TRUE(log.Contains("LevelStatusManager::LoadLevelsStatus"));
    EXPECT_EQ(static_cast<int>(LevelStatusManager::GetStatusForLevel(LevelTypes::Vip, 4)),
              7); // kept as stored
    LevelStatusManager::SetNewStatusForLevel(LevelTypes::Regular, 9, Status::Completed);
    EXPECT_EQ(Stored(LevelTypes::Regular), R"({"Levels":[{"LevelNum":9,"Status":0}]})");
    EXPECT_EQ(Stored(LevelTypes::Vip), R"({"Levels":[{"LevelNum":4,"Status":7}]})"); // every loaded type
}

TEST_F(LevelStatusManagerTest, TheDebugUnlockCompletesEveryOtherCatalogueLevelWithoutTriggering) {
    // Two Rare levels, one Vip and no Fantasy make the three completions expected below. Vip 2
    // lies past its maxlevels and stays Locked.
    WriteLevelsTypes({{LevelTypes::Rare, 2, ""}, {LevelTypes::Vip, 1, ""}, {LevelTypes::Fantasy, 0, ""}});
    const int completedBefore = GlobalGameData::CompletedLevelsCount();
    LevelStatusManager::UnlockNonRegularLevels();
    EXPECT_EQ(LevelStatusManager::GetStatusForLevel(LevelTypes::Rare, 2), Status::Completed);
    EXPECT_EQ(LevelStatusManager::GetStatusForLevel(LevelTypes::Vip, 1), Status::Completed);
    EXPECT_EQ(LevelStatusManager::GetStatusForLevel(LevelTypes::Vip, 2), Status::Locked);
    EXPECT_EQ(GlobalGameData::CompletedLevelsCount(), completedBefore + 3);
    EXPECT_EQ(m_achievements.rare + m_achievements.vip, 0);
    // The unlock also marks the completion animation of the level's preview as shown, under a key
    // made of the type's name and the level number.
    EXPECT_EQ(Saves::GetInt("savedata_preview_additional_complete_anim_showed_Rare_2", 0), 1);
    EXPECT_EQ(Stored(LevelTypes::Rare),
              R"({"Levels":[{"LevelNum":1,"Status":0},{"LevelNum":2,"Status":0}]})");
}

// The global game state marks levels through the store.
TEST_F(LevelStatusManagerTest, TheGlobalStateMarksTheLevelsItReaches) {
    GlobalGameData::GetSavedData(); // no stored level: level 1 is opened
    EXPECT_EQ(Stored(LevelTypes::Regular), R"({"Levels":[{"LevelNum":1,"Status":1}]})");

    // Raises the achieved level from 1 to 2 and opens level 2.
    GlobalGameData::LevelIncrease();
    EXPECT_EQ(GlobalGameData::AchievedLevel(), 2);
    EXPECT_EQ(LevelStatusManager::GetStatusForLevel(LevelTypes::Regular, 2), Status::Active);

    // A next level that is already completed (a replay below a debug jump) stays completed.
    LevelStatusManager::SetNewStatusForLevel(LevelTypes::Regular, 3, Status::Completed);
    GlobalGameData::LevelIncrease();
    EXPECT_EQ(GlobalGameData::AchievedLevel(), 3);
    EXPECT_EQ(LevelStatusManager::GetStatusForLevel(LevelTypes::Regular, 3), Status::Completed);
}

// The target itself is opened, not completed: a jump to 4 completes 1, 2 and 3, and a jump to 1
// completes nothing.
TEST_F(LevelStatusManagerTest, TheDebugJumpCompletesTheLevelsBelowAndOpensTheTarget) {
    struct Case {
        int newLevel;
        int completed;
    };
    for (const Case& c : {Case{4, 3}, Case{1, 0}}) {
        // Both the lists in memory and the saved ones must go before each case. Otherwise the
        // three levels completed by the jump to 4 would still be counted after the jump to 1.
        LevelStatusManager::Reset();
        for (int t = 0; t <= 1; ++t) {
            Saves::DeleteKey("savedata_levels_status_" + std::to_string(t));
        }
        GlobalGameData::DebugSetNewLevel(c.newLevel);
        EXPECT_EQ(LevelStatusManager::CompletedRegularLevelsCount(), c.completed) << c.newLevel;
        for (int n = 1; n < c.newLevel; ++n) {
            EXPECT_EQ(LevelStatusManager::GetStatusForLevel(LevelTypes::Regular, n), Status::Completed) << n;
        }
        LevelStatusManager::Reset(); // what was stored, not only what is in memory
        EXPECT_EQ(LevelStatusManager::GetStatusForLevel(LevelTypes::Regular, c.newLevel), Status::Active);
        // The level after the target is above the achieved one, so reading it does not turn it
        // Active.
        EXPECT_EQ(LevelStatusManager::GetStatusForLevel(LevelTypes::Regular, c.newLevel + 1), Status::Locked);
    }
}
