/*
 * Checks that cross-promo calls still answer their caller when there is nothing to show, that
 * finished daily challenges feed the global completed-levels count, and that achievement triggers
 * are tallied by name. Most calls are static, so what they store could outlive a test. The fixture
 * therefore installs an in-memory preference store and resets the daily-challenge data before and
 * after each test. It does not touch the achievement tally, which the test using it clears at both
 * ends.
 */
#include <gtest/gtest.h>

#include <functional>

#include "EngineTest.h"
#include "core/state/GlobalGameData.h"
#include "engine/core/GameObject.h"
#include "engine/io/PreferenceStore.h"
#include "features/achievements/AchievesManager.h"
#include "features/crosspromo/CrossPromoManager.h"
#include "features/crosspromo/CrossPromoPopupController.h"
#include "features/dc/DailyChallengesDataManager.h"
#include "features/dq/DailyQuestsManager.h"

using namespace quillmoor::modules;

namespace {
class FeatureStandInsTest : public testsupport::EngineTest {
protected:
    // The store becomes current before the reset, so preference access during the reset meets this
    // store.
    FeatureStandInsTest() : m_store(engine::PreferenceStore::OpenInMemory()) {
        engine::PreferenceStore::SetCurrent(m_store.get());
        dc::DailyChallengesDataManager::Reset();
    }
    // Members are destroyed after this body, so the reset still has a store and the current
    // pointer is cleared before its target goes.
    ~FeatureStandInsTest() override {
        dc::DailyChallengesDataManager::Reset();
        engine::PreferenceStore::SetCurrent(nullptr);
    }
    std::unique_ptr<engine::PreferenceStore> m_store;
};
} // namespace

TEST_F(FeatureStandInsTest, EveryOperationWithNothingToShowCallsBackOnceAtOnce) {
    struct Case {
        const char* operation;
        std::function<void(int& calls)> run;
    };
    const Case cases[] = {
        {"CrossPromoPopupController::ShowPopupGameNextLevel",
         [](int& n) {
             crosspromo::CrossPromoPopupController::ShowPopupGameNextLevel(
                 quillmoor::ads::PlacementId::game_next_level, [&n](bool shown) {
                     EXPECT_FALSE(shown);
                     ++n;
                 });
         }},
        {"CrossPromoManager::Init",
         [](int& n) {
             auto* manager =
                 engine::GameObject::Create("CrossPromo")->AddComponent<crosspromo::CrossPromoManager>();
             engine::Task<void> init = manager->Init({});
             std::move(init).Forget([&n](std::exception_ptr e) {
                 EXPECT_FALSE(e);
                 ++n;
             });
         }},
    };
    for (const Case& c : cases) {
        // The callbacks hold this counter by reference; it outlives the five steps below, so a
        // late second call would be counted.
        int calls = 0;
        c.run(calls);
        // No frame has run yet, so the callback must have come from inside the call itself.
        EXPECT_EQ(calls, 1) << c.operation << ": at once";
        Step(5);
        EXPECT_EQ(calls, 1) << c.operation << ": never again";
    }
}

TEST_F(FeatureStandInsTest, NoDateHasAStoredBaseSceneLink) {
    EXPECT_EQ(dq::DailyQuestsManager::GetBaseLevelSavedLinkedIndex(2026, 1, 5), -1);
    EXPECT_EQ(dc::DailyChallengesDataManager::GetBaseLevelSavedLinkedIndex(2026, 1, 5), -1);
}

TEST_F(FeatureStandInsTest, ChallengeDayCompletionCountsOnceAndTheMonthKnowsItsDays) {
    int before = GlobalGameData::CompletedLevelsCount();
    dc::DailyChallengesDataManager::SaveDay(2026, 2, 3, 0.5f);
    // Half progress adds nothing. Of the three full saves below, day 3 counts once and day 9 once,
    // giving before + 2.
    EXPECT_EQ(GlobalGameData::CompletedLevelsCount(), before);
    dc::DailyChallengesDataManager::SaveDay(2026, 2, 3, 1.0f);
    dc::DailyChallengesDataManager::SaveDay(2026, 2, 3, 1.0f); // the same progress again: no second count
    dc::DailyChallengesDataManager::SaveDay(2026, 2, 9, 1.0f);
    EXPECT_EQ(GlobalGameData::CompletedLevelsCount(), before + 2);

    int completed = -1, all = -1;
    dc::DailyChallengesDataManager::GetCompletedDaysInMonth(2026, 2, completed, all);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(all, 28);
    dc::DailyChallengesDataManager::GetCompletedDaysInMonth(2026, 13, completed, all);
    EXPECT_EQ(completed, 0);
    EXPECT_GT(all, 0); // never a zero denominator
}

TEST_F(FeatureStandInsTest, AchievementTriggersAreCountedByName) {
    achieves::AchievesManager::ClearFiredForTests();
    achieves::AchievesManager::TriggerRareLevelsTotal();
    achieves::AchievesManager::TriggerPuzzlePieces(12);
    achieves::AchievesManager::TriggerPuzzlePieces(8);
    EXPECT_EQ(achieves::AchievesManager::FiredCount("TriggerRareLevelsTotal"), 1);
    // Calls are counted, not pieces: 12 and 8 give 2, not 20.
    EXPECT_EQ(achieves::AchievesManager::FiredCount("TriggerPuzzlePieces"), 2);
    EXPECT_EQ(achieves::AchievesManager::FiredCount("TriggerVipLevelsTotal"), 0);
    achieves::AchievesManager::ClearFiredForTests();
}
