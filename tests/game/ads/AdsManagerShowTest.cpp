/*
 * Follows an ad show from AdsManager::ShowAd to the provider and back, and checks what it leaves
 * behind: the caller's result, the view total in memory and in the store, the analytics events and
 * the time of the last show. One fixture uses the scripted provider, which answers at once or when
 * told to; the other uses the FakeAdsProvider, whose views are answered by pressing their buttons.
 * The manager's state is largely static, so the base fixture resets it before and after each test,
 * and tests that loop clear the recorded events in each round.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/AdsComponents.h"
#include "ads/FakeAdView.h"
#include "ads/FakeAdsProvider.h"
#include "core/wiring/CoreMediaAndCloud.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "ui/UiScreenComponents.h"

using namespace adstest;

namespace {

// Adds nothing to AdsTest: these tests call StartManager themselves, after which the scripted
// provider answers.
class AdsManagerShowTest : public AdsTest {};

// A manager over the real test provider, with the view's template and its container as the main scene has.
class FakeProviderTest : public AdsTest {
protected:
    // The components are registered, the provider kind is chosen and the container exists before
    // InitService runs. No factory is handed in here, unlike in StartManager, so the provider
    // comes from the settings.
    FakeProviderTest() {
        CopyResources({"prefabs", "loca", "ui", "fonts", "Materials", "shaders"});
        RegisterUiScreenComponents();
        RegisterCoreMediaComponents();
        RegisterAdsComponents();
        AdsSettings settings;
        settings.providerKind = AdsProviderTypes::Fake;
        AdsSettings::SetForTests(settings);
        engine::GameObject::Create(FakeAdsProvider::kContainerName);
        m_manager = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        bool done = false;
        m_manager->InitService({}).Forget([&done](std::exception_ptr) { done = true; });
        EXPECT_TRUE(done) << "the test provider is ready at once";
    }
    // The newest test view.
    FakeAdView* View() {
        // Used views are deactivated rather than destroyed and stay in the container, so the last
        // child is taken and not the first.
        engine::GameObject* container = engine::World::Current().Find(FakeAdsProvider::kContainerName);
        engine::GameObject* last = container->Child(container->ChildCount() - 1);
        return last ? last->GetComponent<FakeAdView>() : nullptr;
    }
    AdsManager* m_manager = nullptr;
};

} // namespace

TEST_F(FakeProviderTest, WatchedCountsAViewAndSendsTheWatchEventWhileCanceledCountsNothing) {
    ASSERT_NE(dynamic_cast<FakeAdsProvider*>(m_manager->Provider()), nullptr);
    EXPECT_EQ(m_manager->Provider()
                  ? dynamic_cast<engine::Component*>(m_manager->Provider())->GetGameObject()->Name()
                  : "",
              "AdsProvider_Fake");
    std::vector<int> totals;
    m_manager->OnAdWatchEvent().Add([&totals](int total) { totals.push_back(total); });

    struct Case {
        bool complete; // the complete button, else the cancel button
        AdShowResTypes expected;
        int views;
    };
    // The views column is a running total over the rounds: 1 after the first watch, still 1 after
    // the cancel, 2 after the second watch.
    const Case cases[] = {{true, AdShowResTypes::Watched, 1},
                          {false, AdShowResTypes::Canceled, 1},
                          {true, AdShowResTypes::Watched, 2}};
    for (const Case& c : cases) {
        // Without this the event lists below would still hold the entries of the round before, and
        // the comparison with a single entry would fail.
        ClearEvents();
        ASSERT_TRUE(AdsManager::AdIsReady(PlacementId::Hint, true));
        int calls = 0;
        AdShowResTypes got = AdShowResTypes::NotReady;
        AdsManager::ShowAd(PlacementId::Hint, [&](AdShowResTypes r) {
            // Counted, not just flagged, so that a second answer from the repeated press further
            // down would show up as 2.
            ++calls;
            got = r;
            EXPECT_FALSE(AdsManager::NowShow) << "cleared before the caller hears";
        });
        // The view is looked up only after these steps, which give it time to appear.
        Step(2);
        FakeAdView* view = View();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->GetGameObject()->ActiveInHierarchy());
        EXPECT_TRUE(AdsManager::NowShow);
        (c.complete ? view->completeBtn : view->cancelBtn)->Press();
        Step(2);
        EXPECT_FALSE(view->GetGameObject()->ActiveSelf()) << "a used view is only deactivated";
        view->completeBtn->Press(); // a second click on a deactivated view does nothing
        Step(2);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(AdsManager::AdsViewsCount(), c.views);
        // The total must be in the store as well as in memory, so that it outlasts the running
        // manager.
        EXPECT_EQ(m_store->GetInt(AdsManager::kAdsViewsCountKey, 0), c.views);
        EXPECT_EQ(Events("video_ads_watch"),
                  std::vector<std::string>{std::string("hint ") + (c.complete ? "watched" : "canceled")});
        EXPECT_EQ(Events("video_ads_started"), std::vector<std::string>{"hint start"});
    }
    // Three shows but two notifications: the canceled one raises nothing.
    EXPECT_EQ(totals, (std::vector<int>{1, 2}));
}

TEST_F(AdsManagerShowTest, ResultsCountViewsAndReportTheWatchAsThePlacementTableSays) {
    struct Case {
        PlacementId placement;
        AdShowResTypes result;
        int views;         // counted after the show
        const char* watch; // the video_ads_watch "placement result", "" for none
    };
    // The total runs through the whole table. Watched and ClickAndWatch add to it, while a bare
    // Clicked does not, although both kinds of click are reported as "clicked". NotReady sends no
    // watch event at all.
    const Case cases[] = {
        {PlacementId::Hint, AdShowResTypes::Watched, 1, "hint watched"},
        {PlacementId::UnlockLevelFantasy, AdShowResTypes::ClickAndWatch, 2, "unlocklevelfantasy clicked"},
        {PlacementId::UnlockLevelMistery, AdShowResTypes::Clicked, 2, "unlocklevelmistery clicked"},
        {PlacementId::SkipLevel, AdShowResTypes::Canceled, 2, "skiplevel canceled"},
        {PlacementId::old_dc_level, AdShowResTypes::NotReady, 2, ""},
        {PlacementId::InGameInter, AdShowResTypes::Watched, 3, "ingameinter watched"},
    };
    AdsManager* manager = StartManager();
    for (const Case& c : cases) {
        ClearEvents();
        // Moving the clock gives each round its own time. Otherwise a show that failed to update
        // the last show time could still match the value left by the round before.
        m_clock->Advance(engine::TimeSpan::FromSeconds(10));
        const engine::DateTime before = engine::Clock::UtcNow();
        m_provider.result = c.result;
        EXPECT_EQ(Show(c.placement), c.result);
        EXPECT_EQ(AdsManager::AdsViewsCount(), c.views) << ToString(c.placement);
        // An empty watch string begins with the terminating zero, so the condition is false and
        // the expected list has no entries.
        EXPECT_EQ(Events("video_ads_watch"),
                  *c.watch ? std::vector<std::string>{c.watch} : std::vector<std::string>{})
            << ToString(c.placement);
        // Every result, NotReady included, restarts the gap of its format.
        const bool rewarded = AdsManager::GetAdType(c.placement) == AdTypes::Rewarded;
        EXPECT_EQ(rewarded ? manager->LastRewardedShowTime() : manager->LastInterstitialShowTime(), before);
    }
    EXPECT_EQ(m_provider.calls.back(), "ShowAd InGameInter Interstitial");
}

TEST_F(AdsManagerShowTest, MilestonesComeOnceEachAt5And10And20And40) {
    AdsManager* manager = StartManager();
    std::vector<int> totals;
    manager->OnAdWatchEvent().Add([&totals](int total) { totals.push_back(total); });
    // The milestone reports go to the marketing services; they follow the totals the manager raises.
    for (int i = 0; i < 41; ++i) {
        // The assertion ends the test at the first wrong result, since the totals after it would
        // no longer match the number of shows.
        ASSERT_EQ(Show(PlacementId::Hint), AdShowResTypes::Watched);
    }
    // The size is asserted first because the loop below indexes 41 entries and would read past the
    // end of a shorter list.
    ASSERT_EQ(totals.size(), 41u);
    for (int i = 0; i < 41; ++i) {
        EXPECT_EQ(totals[i], i + 1);
    }
    EXPECT_EQ(m_store->GetInt(AdsManager::kAdsViewsCountKey, 0), 41);
    EXPECT_EQ(AdsManager::ViewsMilestone(5), 5);
    // Neighbours of each milestone give 0, and so does 80: the doubling from 5 to 40 does not go
    // on.
    for (int total : {1, 4, 6, 9, 11, 19, 21, 39, 41, 80}) {
        EXPECT_EQ(AdsManager::ViewsMilestone(total), 0) << total;
    }
    for (int total : {10, 20, 40}) {
        EXPECT_EQ(AdsManager::ViewsMilestone(total), total);
    }
}

TEST_F(AdsManagerShowTest, ASecondShowWhileOneRunsIsCanceledAtOnceAndTheFirstGoesOn) {
    StartManager();
    // The provider now keeps the callback in its pending list, which holds the first show open
    // until Answer is called.
    m_provider.answerAtOnce = false;
    std::vector<std::string> order;
    const auto startedId = AdsManager::OnAdStartedEvent.Add([&order] { order.push_back("started"); });
    const auto finishedId = AdsManager::OnAdFinishedEvent.Add([&order] { order.push_back("finished"); });
    AdsManager::ShowAd(PlacementId::Hint, [&order](AdShowResTypes r) {
        // NowShow is read inside the callback, so the recorded text tells whether the flag was
        // already cleared when the caller heard: "idle" means it was.
        order.push_back(std::string("first ") + ToString(r) + (AdsManager::NowShow ? " showing" : " idle"));
    });
    Step();
    EXPECT_TRUE(AdsManager::NowShow);
    EXPECT_FALSE(AdsManager::AdIsReady(PlacementId::Hint, true)) << "nothing is ready while a show runs";
    AdsManager::ShowAd(PlacementId::HintForAd,
                       [&order](AdShowResTypes r) { order.push_back(std::string("second ") + ToString(r)); });
    // No step runs between the second call and this check, so the refusal has to arrive within
    // ShowAd itself. It raises no second "started" either.
    EXPECT_EQ(order, (std::vector<std::string>{"started", "second Canceled"}));
    ASSERT_EQ(m_provider.pending.size(), 1u) << "the provider was asked once";
    m_provider.Answer(AdShowResTypes::Watched);
    Step();
    // The caller hears its result before the finished event goes out, and the refused show adds no
    // "finished" of its own.
    EXPECT_EQ(order,
              (std::vector<std::string>{"started", "second Canceled", "first Watched idle", "finished"}));
    EXPECT_FALSE(AdsManager::NowShow);
    // The events are static and these handlers refer to the local list, so they must be removed
    // before the list goes out of scope.
    AdsManager::OnAdStartedEvent.Remove(startedId);
    AdsManager::OnAdFinishedEvent.Remove(finishedId);
}

TEST_F(AdsManagerShowTest, LevelTypesMapToTheirUnlockPlacements) {
    EXPECT_EQ(AdsManager::GetPlacementForLevelType(LevelTypes::Fantasy), PlacementId::UnlockLevelFantasy);
    EXPECT_EQ(AdsManager::GetPlacementForLevelType(LevelTypes::Mistery), PlacementId::UnlockLevelMistery);
    // These three types share one placement; only Fantasy and Mistery have their own.
    for (LevelTypes t : {LevelTypes::Rare, LevelTypes::Regular, LevelTypes::Vip}) {
        EXPECT_EQ(AdsManager::GetPlacementForLevelType(t), PlacementId::UnlockLevelRare);
    }
    int interstitials = 0, rewarded = 0;
    // The loop casts the 22 numbers from 0 to 21. With 7 interstitial and 14 rewarded placements,
    // one is left that is neither. A new or reassigned placement in this range changes the counts.
    for (int p = 0; p <= 21; ++p) {
        const AdTypes t = AdsManager::GetAdType(static_cast<PlacementId>(p));
        interstitials += t == AdTypes::Interstitial;
        rewarded += t == AdTypes::Rewarded;
    }
    EXPECT_EQ(AdsManager::GetAdType(PlacementId::banner), AdTypes::Banner);
    EXPECT_EQ(interstitials, 7);
    EXPECT_EQ(rewarded, 14);
}

TEST_F(AdsManagerShowTest, FocusLostDuringAShowStoresACanceledWatchThatTheShowsOwnEventReplaces) {
    AdsManager* manager = StartManager();
    m_provider.answerAtOnce = false;
    // The callback is null here, so the manager has to finish the show without calling it.
    AdsManager::ShowAd(PlacementId::Hint, nullptr);
    Step();
    // The show is still open when focus goes, so a canceled watch is stored ahead of time under
    // the late event's key. It stands in for the real result in case the show never reports one.
    Rt().NotifyFocus(false);
    const std::string key =
        quillmoor::services::GameEventData::LateEventKey(GameEventsNames::video_ads_watch);
    ASSERT_TRUE(m_store->HasKey(key));
    EXPECT_NE(m_store->GetString(key).find("canceled"), std::string::npos) << m_store->GetString(key);
    // Cleared so that the list checked next can hold only what is recorded from the answer on.
    ClearEvents();
    m_provider.Answer(AdShowResTypes::Watched);
    Step();
    // The regular event of the same name, which deletes the stored one when it is sent.
    EXPECT_EQ(Events("video_ads_watch"), std::vector<std::string>{"hint watched"});
    Rt().NotifyFocus(false); // no show runs: nothing more is stored
    EXPECT_EQ(Events("video_ads_watch"), std::vector<std::string>{"hint watched"});
    (void)manager;
}
