// The unlock-level-by-ad popups on their templates: a watched ad opens the level (stored as opened by ad
// before the popup closes), the events of each popup, closing while the ad is awaited, a failed attempt, the
// back key and the single instance; and the two managers' stored kinds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OffersFixture.h"
#include "ads/UnlockLevelPopups.h"
#include "ads/UnlockedRareLevelsManager.h"
#include "ads/UnlockedRegularLevelsManager.h"
#include "ads/contracts/ILevelUnlockOffers.h"
#include "content/LevelStatusManager.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/CirclePreloader.h"

using namespace quillmoor::ads;
using quillmoor::content::LevelStatusManager;
using Status = LevelStatusManager::Status;

namespace {

// Puts the achieved level at 5, so that a level such as 9 or 12 starts locked and only a watched
// ad can open it. The level statuses are static and are reset on both sides of each test.
class UnlockLevelPopupsTest : public offerstest::OffersTest {
protected:
    UnlockLevelPopupsTest() {
        LevelStatusManager::Reset();
        GlobalGameData::SetAchievedLevel(5);
    }
    ~UnlockLevelPopupsTest() override {
        // Closing comes before the reset because each completion reads a level's status and writes
        // to the fixture's members.
        offerstest::CloseAllPopups();
        LevelStatusManager::Reset();
    }

    // Opens the popup of a kind for a level; the completion checks the level's status as the library does.
    UnlockLevelScreenController* Open(bool rare, int lvl) {
        // Reads the status at the moment the completion runs, which proves that the level was
        // opened before the caller was told. It runs after Open has returned, so the kind and the
        // level are captured by value.
        auto complete = [this, rare, lvl] {
            ++m_completions;
            m_statusAtCompletion =
                LevelStatusManager::GetStatusForLevel(rare ? LevelTypes::Rare : LevelTypes::Regular, lvl);
        };
        rare ? UnlockRareLevelScreenController::Show(lvl, nullptr, complete)
             : UnlockRegularLevelScreenController::Show(lvl, nullptr, complete);
        StepSeconds(0.6);
        // The two Current() calls return pointers to different classes; one is cast to the shared
        // base so that the conditional has a common type.
        return rare ? static_cast<UnlockLevelScreenController*>(UnlockRareLevelScreenController::Current())
                    : UnlockRegularLevelScreenController::Current();
    }
    static std::vector<std::string> UnlockEvents() {
        return Events("unlock_level_popup_show", {"level_number", "status", "level_type"});
    }

    int m_completions = 0;
    // Locked is also the starting value, so a test that expects it has to check m_completions as
    // well.
    Status m_statusAtCompletion = Status::Locked;
};

} // namespace

TEST_F(UnlockLevelPopupsTest, AWatchedAdOpensTheLevelBeforeThePopupCloses) {
    struct Case {
        bool rare;
        int lvl;
        const char* key;
        std::vector<std::string> events;
        const char* placement;
    };
    // The two kinds report differently after a watched ad: the regular popup sends a close event
    // after go, the rare one stops at go.
    const Case cases[] = {
        {false,
         12,
         "savedata_unlocked_regular_level_12",
         {"12 show regular", "12 go regular", "12 close regular"},
         "try UnlockRegularLevel"},
        {true, 3, "savedata_unlocked_rare_level_3", {"3 show rare", "3 go rare"}, "try UnlockLevelRare"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        m_completions = 0;
        m_ads.calls.clear();
        quillmoor::services::GameEventsAnalyticsManager::ResetForTests();
        UnlockLevelScreenController* popup = Open(c.rare, c.lvl);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->View()->LevelText()->GetText(), std::to_string(c.lvl));
        ASSERT_TRUE(Press(popup->View()->UnlockBtn()));
        EXPECT_EQ(m_ads.calls, std::vector<std::string>{c.placement}) << "no screen block";
        // Checked before any step, while the popup has still to close. The default of -1 tells a
        // stored 0 from a key that was never written.
        EXPECT_EQ(m_store->GetInt(c.key, -1), 0) << "stored at once";
        StepSeconds(0.6);
        EXPECT_EQ(m_completions, 1);
        EXPECT_EQ(m_statusAtCompletion, Status::Active);
        EXPECT_EQ(UnlockEvents(), c.events);
    }
    EXPECT_EQ(UnlockedRegularLevelsManager::GetUnlockType(12), UnlockRegularLevelTypes::ads);
    EXPECT_EQ(UnlockedRareLevelsManager::GetUnlockType(3), UnlockRareLevelTypes::ads);
    // Level 12 was opened as a regular level and 3 as a rare one. The neighbour 13 and the rare
    // level 12 stay at none, so the two kinds do not share their keys.
    EXPECT_EQ(UnlockedRegularLevelsManager::GetUnlockType(13), UnlockRegularLevelTypes::none);
    EXPECT_EQ(UnlockedRareLevelsManager::GetUnlockType(12), UnlockRareLevelTypes::none);
}

TEST_F(UnlockLevelPopupsTest, ClosingOrTheBackKeyLeavesTheLevelLocked) {
    for (bool rare : {false, true}) {
        for (bool backKey : {false, true}) {
            SCOPED_TRACE(std::string(rare ? "rare" : "regular") + (backKey ? " back key" : " close"));
            m_completions = 0;
            quillmoor::services::GameEventsAnalyticsManager::ResetForTests();
            UnlockLevelScreenController* popup = Open(rare, 9);
            ASSERT_NE(popup, nullptr);
            // PressBack returns nothing while Press returns a bool, so the cast gives both
            // branches the type void.
            backKey ? PressBack() : (void)Press(popup->View()->CloseBtn());
            StepSeconds(0.6);
            EXPECT_EQ(m_completions, 1);
            EXPECT_EQ(m_statusAtCompletion, Status::Locked);
            EXPECT_EQ(UnlockEvents(),
                      (std::vector<std::string>{std::string("9 show ") + (rare ? "rare" : "regular"),
                                                std::string("9 close ") + (rare ? "rare" : "regular")}));
            EXPECT_EQ(UnlockRegularLevelScreenController::Current(), nullptr);
            EXPECT_EQ(UnlockRareLevelScreenController::Current(), nullptr);
            PressBack(); // nothing stays registered for the back key
            EXPECT_EQ(m_completions, 1);
        }
    }
}

TEST_F(UnlockLevelPopupsTest, ClosingWhileTheAdIsAwaitedStopsWithoutOpening) {
    // The fake keeps the callback instead of answering, which holds the popup in its waiting
    // state.
    m_ads.holdTryWatch = true;
    UnlockLevelScreenController* popup = Open(false, 12);
    ASSERT_TRUE(Press(popup->View()->UnlockBtn()));
    EXPECT_TRUE(popup->IsWatching());
    EXPECT_FALSE(popup->View()->UnlockBtn()->IsInteractable()) << "locked while the ad is awaited";
    EXPECT_TRUE(popup->View()->CirclePreloader()->IsSpinning());
    bool destroyedRaised = false;
    popup->OnDestroyedEvent().Add([&](IAdPreloader*) { destroyedRaised = true; });
    ASSERT_TRUE(Press(popup->View()->CloseBtn())) << "the close button stays usable";
    EXPECT_TRUE(destroyedRaised) << "the watch learns that its element is gone";
    // The answer true arrives after the popup was closed and must change nothing: no go event, no
    // stored unlock, and the level still Locked when the completion runs.
    std::exchange(m_ads.heldTryWatch, nullptr)(true); // a late answer
    StepSeconds(0.6);
    EXPECT_EQ(m_completions, 1);
    EXPECT_EQ(m_statusAtCompletion, Status::Locked);
    EXPECT_EQ(UnlockedRegularLevelsManager::GetUnlockType(12), UnlockRegularLevelTypes::none);
    EXPECT_EQ(UnlockEvents(), (std::vector<std::string>{"12 show regular", "12 close regular"}));
}

TEST_F(UnlockLevelPopupsTest, AFailedAttemptKeepsThePopupOpen) {
    m_ads.tryWatchResult = false;
    UnlockLevelScreenController* popup = Open(true, 4);
    ASSERT_TRUE(Press(popup->View()->UnlockBtn()));
    // Long enough for a popup that is closing to be gone, so finding it still current shows that
    // the failure did not close it.
    StepSeconds(0.6);
    EXPECT_EQ(UnlockRareLevelScreenController::Current(), popup);
    EXPECT_TRUE(popup->View()->UnlockBtn()->IsInteractable());
    EXPECT_FALSE(popup->View()->CirclePreloader()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(m_completions, 0);
    EXPECT_EQ(UnlockedRareLevelsManager::GetUnlockType(4), UnlockRareLevelTypes::none);
    EXPECT_EQ(UnlockEvents(), std::vector<std::string>{"4 show rare"});
}

TEST_F(UnlockLevelPopupsTest, ASecondShowOfAKindCompletesAtOnce) {
    Open(false, 7);
    int second = 0;
    // The popup for level 7 keeps its place. The request for level 8 is not queued: its completion
    // runs inside the call, so the caller is never left waiting.
    UnlockRegularLevelScreenController::Show(8, nullptr, [&] { ++second; });
    EXPECT_EQ(second, 1);
    EXPECT_EQ(UnlockRegularLevelScreenController::Current()->Level(), 7);
    int rare = 0;
    UnlockRareLevelScreenController::Show(2, nullptr, [&] { ++rare; });
    EXPECT_EQ(rare, 0) << "the other kind opens";
    // Closed here and not left to the destructor, because the completions write to local variables
    // of this test.
    offerstest::CloseAllPopups();
    EXPECT_EQ(rare, 1);
}

TEST_F(UnlockLevelPopupsTest, TheLibraryOpensThemThroughItsContract) {
    ILevelUnlockOffers* popups = ILevelUnlockOffers::Current();
    ASSERT_NE(popups, nullptr);
    // The two flags get opposite values, so a manager that read the other kind's flag would be
    // noticed.
    m_configs.config.UnlockRegularLevelsByAds_Active = 1;
    m_configs.config.UnlockRareLevelsByAds_Active = 0;
    EXPECT_TRUE(UnlockedRegularLevelsManager::FeatureActive());
    EXPECT_FALSE(UnlockedRareLevelsManager::FeatureActive());
    int done = 0;
    popups->ShowUnlockRegular(6, nullptr, [&] { ++done; });
    StepSeconds(0.6);
    ASSERT_NE(UnlockRegularLevelScreenController::Current(), nullptr);
    Press(UnlockRegularLevelScreenController::Current()->View()->UnlockBtn());
    StepSeconds(0.6);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(LevelStatusManager::GetStatusForLevel(LevelTypes::Regular, 6), Status::Active);
}
