/*
 * Checks how the ads code behaves when there is no ad to offer: requests are still answered,
 * placements are not ready and start-up completes without a provider. The fixture makes an
 * in-memory preference store the current one, and the tests use it to feed saved counts and unlock
 * records to static functions that take no store as a parameter. AdsManager keeps static state, so
 * the fixture resets it before and after each of its tests. The name test at the end runs without
 * the fixture because it only compares enum names and values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "EngineTest.h"
#include "ads/AdsManager.h"
#include "ads/AdsSettings.h"
#include "ads/ExitLevelScreenFactory.h"
#include "ads/HintForInAppOrAdsManager.h"
#include "ads/PlayerStupidPanel.h"
#include "ads/RemoveAdsPopupController.h"
#include "ads/UnlockedRareLevelsManager.h"
#include "ads/UnlockedRegularLevelsManager.h"
#include "ads/contracts/AdTypes.h"
#include "engine/io/PreferenceStore.h"

using namespace quillmoor::ads;

namespace {
class AdsManagerTest : public testsupport::EngineTest {
protected:
    // The store becomes the current one before the reset, so the manager starts each test against
    // this test's empty store.
    AdsManagerTest() : m_store(engine::PreferenceStore::OpenInMemory()) {
        engine::PreferenceStore::SetCurrent(m_store.get());
        AdsManager::ResetForTests();
    }
    ~AdsManagerTest() override {
        // The reverse order of the constructor. The current pointer is cleared here because
        // m_store is destroyed right after this body, and the pointer would otherwise dangle.
        AdsManager::ResetForTests();
        engine::PreferenceStore::SetCurrent(nullptr);
    }
    std::unique_ptr<engine::PreferenceStore> m_store;
};
} // namespace

TEST_F(AdsManagerTest, EveryOperationWithNothingToShowCallsBackOnceAtOnce) {
    struct Case {
        const char* operation;
        std::function<void(int& calls)> run;
    };
    // Each row starts one operation and counts its callbacks through the reference it is given.
    // The exit screen answers true, so a level can still be left when no screen appears.
    const Case cases[] = {
        {"AdsManager::ShowAd",
         [](int& n) {
             AdsManager::ShowAd(PlacementId::game_next_level, [&n](AdShowResTypes r) {
                 EXPECT_EQ(r, AdShowResTypes::Canceled);
                 ++n;
             });
         }},
        {"RemoveAdsPopupController::CheckAutoShow",
         [](int& n) { RemoveAdsPopupController::CheckAutoShow([&n] { ++n; }); }},
        {"HintForInAppOrAdsManager::AutoShowPopups",
         [](int& n) { HintForInAppOrAdsManager::AutoShowPopups(nullptr, [&n] { ++n; }); }},
        {"HintForInAppOrAdsManager::ShowPopups",
         [](int& n) { HintForInAppOrAdsManager::ShowPopups(nullptr, false, [&n] { ++n; }); }},
        {"ExitLevelScreenPresenter::Show",
         [](int& n) {
             ExitLevelScreenFactory().CreateInstance(nullptr)->Show([&n](bool exit) {
                 EXPECT_TRUE(exit);
                 ++n;
             });
         }},
        {"ExitLevelScreenPresenter::ShowNative",
         [](int& n) {
             ExitLevelScreenFactory().CreateInstance(nullptr)->ShowNative([&n](bool exit) {
                 EXPECT_TRUE(exit);
                 ++n;
             });
         }},
    };
    for (const Case& c : cases) {
        int calls = 0;
        c.run(calls);
        EXPECT_EQ(calls, 1) << c.operation << ": at once";
        // A few more frames give a deferred second callback the chance to show itself; the count
        // has to stay at 1.
        Step(5);
        EXPECT_EQ(calls, 1) << c.operation << ": never again";
    }
}

TEST_F(AdsManagerTest, NoPlacementIsReadyAndNothingIsShowing) {
    // The component is added but not started, so the manager exists without a provider.
    engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    for (PlacementId p : {PlacementId::start_level_start, PlacementId::game_next_level, PlacementId::Hint}) {
        EXPECT_FALSE(AdsManager::AdIsReady(p, false)) << ToString(p);
    }
    EXPECT_FALSE(AdsManager::NowShow);
}

TEST_F(AdsManagerTest, OrderedStartCompletesAtOnceWithoutAds) {
    AdsSettings settings;
    settings.adsEnabled = false; // "None"
    AdsSettings::SetForTests(settings);
    auto* ads = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    EXPECT_EQ(AdsManager::Instance(), ads);
    engine::Task<void> start = ads->InitService({});
    bool ended = false;
    // The continuation gets a null exception pointer on success, so ended turns true only for a
    // start that finished without an error. No frame is stepped before the check, which proves the
    // completion is immediate.
    std::move(start).Forget([&ended](std::exception_ptr e) { ended = !e; });
    EXPECT_TRUE(ended);
    EXPECT_EQ(ads->Provider(), nullptr);
    AdsSettings::ResetForTests();
}

TEST_F(AdsManagerTest, AdsViewsCountIsReadOnceAndWrittenThroughTheSavesStore) {
    m_store->SetInt(AdsManager::kAdsViewsCountKey, 4);
    EXPECT_EQ(AdsManager::AdsViewsCount(), 4);
    // Writes behind the manager's back: the first read has already taken 4, so the 9 stays unseen.
    m_store->SetInt(AdsManager::kAdsViewsCountKey, 9);
    EXPECT_EQ(AdsManager::AdsViewsCount(), 4); // cached

    AdsManager::SetAdsViewsCount(5);
    EXPECT_EQ(AdsManager::AdsViewsCount(), 5);
    EXPECT_EQ(m_store->GetInt(AdsManager::kAdsViewsCountKey, 0), 5);
    // The setter also has to flush; a value that is merely set would leave pending changes here.
    EXPECT_FALSE(m_store->HasPendingChanges());
}

TEST_F(AdsManagerTest, UnlockKindsAreReadRawWithNoneByDefault) {
    EXPECT_EQ(UnlockedRegularLevelsManager::GetUnlockType(7), UnlockRegularLevelTypes::none);
    EXPECT_EQ(UnlockedRareLevelsManager::GetUnlockType(7), UnlockRareLevelTypes::none);
    // A stored 0 means ads, so a missing key cannot be read with 0 as its default: it has to give
    // none.
    m_store->SetInt("savedata_unlocked_regular_level_7", 0);
    m_store->SetInt("savedata_unlocked_rare_level_3", 0);
    EXPECT_EQ(UnlockedRegularLevelsManager::GetUnlockType(7), UnlockRegularLevelTypes::ads);
    EXPECT_EQ(UnlockedRareLevelsManager::GetUnlockType(3), UnlockRareLevelTypes::ads);
    // Regular level 7 was unlocked above, yet rare level 7 is not: the two kinds use separate
    // keys.
    EXPECT_EQ(UnlockedRareLevelsManager::GetUnlockType(7), UnlockRareLevelTypes::none);
}

TEST_F(AdsManagerTest, IdlePanelNeverShowsWithoutAReadyAd) {
    int shown = 0;
    PlayerStupidPanel::OnNewLevelStarted([&shown] { ++shown; });
    EXPECT_FALSE(PlayerStupidPanel::IsIdleCheckRunning()) << "no panel in a level screen: no check";
    // Long enough for an idle check to fire if one had been started by mistake.
    Step(600);
    PlayerStupidPanel::OnSuccessMove([&shown] { ++shown; });
    PlayerStupidPanel::OnLevelEnded();
    EXPECT_FALSE(PlayerStupidPanel::IsIdleCheckRunning());
    EXPECT_EQ(shown, 0);
}

TEST(AdsTypeNames, PlacementNamesAreTheEventValues) {
    EXPECT_STREQ(ToString(PlacementId::banner), "banner");
    EXPECT_STREQ(ToString(PlacementId::Add_Time), "Add_Time");
    EXPECT_STREQ(ToString(PlacementId::old_dc_level), "old_dc_level");
    // Pins the number as well as the name: an entry inserted before this one would shift it from
    // 21 and fail here.
    EXPECT_EQ(static_cast<int>(PlacementId::old_dc_level), 21);
    EXPECT_STREQ(ToString(AdShowResTypes::ClickAndWatch), "ClickAndWatch");
    EXPECT_TRUE(IsWatched(AdShowResTypes::Watched));
    EXPECT_FALSE(IsWatched(AdShowResTypes::Clicked));
    EXPECT_STREQ(ToString(AdTypes::Interstitial), "Interstitial");
}
