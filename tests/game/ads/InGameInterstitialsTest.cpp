/*
 * Checks when interstitials appear inside a level: after which finds, after how much unpaused
 * play, and from which level on. A fake scene raises a correct-move event per find, and the module
 * under test listens to it and asks the fixture's ad provider for a show. Stepping frames builds
 * up the play time that has to pass before a find may lead to an ad. Tests that answer an ad by
 * hand switch off the provider's immediate answer and then look at the pause flag around it. Each
 * module that subscribed is cleared before it goes away, because the scene outlives it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsFixture.h"
#include "ads/InGameInterstitialsModule.h"

using namespace adstest;

namespace {

// A level scene as the module sees it.
class FakeScene final : public quillmoor::gameplay::ICorrectMoveDispatcher {
public:
    int items = 0;
    int left = 0;
    engine::Event<> moves;
    engine::Event<>& OnGameCorrectMoveEvent() override { return moves; }
    int CurrentActiveGameItemsCnt() const override { return left; }
    int GameItemsCntOnStart() const override { return items; }
    // The count drops before the event is raised, so a listener sees what is left after this find:
    // the 6th find of 12 reports 6.
    void Find() {
        --left;
        moves.Raise();
    }
};

class InGameInterstitialsTest : public AdsTest {
protected:
    // Two tiers by item count: up to 12 items give one ad, 13 to 40 give two, and larger levels
    // none. The one-second interval is short enough for the two seconds of play before each find
    // in Play.
    InGameInterstitialsTest() {
        Cfg().InGameInterstitial_Enabled = 1;
        Cfg().InGameInterstitial_SecsInterval = 1;
        Cfg().InGameInterstitial_Count_levelSprites_max_mode0 = 12;
        Cfg().InGameInterstitial_Count_ads_cnt_mode0 = 1;
        Cfg().InGameInterstitial_Count_levelSprites_max_mode1 = 40;
        Cfg().InGameInterstitial_Count_ads_cnt_mode1 = 2;
        m_host = engine::GameObject::Create("GameSceneManager")->AddComponent<engine::Component>();
        StartManager();
    }
    // Plays a level of `items` items, finding one every two seconds of play; the finds after which an ad was
    // shown.
    std::vector<int> Play(int items) {
        m_scene.items = m_scene.left = items;
        InGameInterstitialsModule module(m_host, &m_scene);
        module.Start();
        std::vector<int> adsAfter;
        for (int found = 1; found <= items; ++found) {
            // Frames and the clock are moved separately, two seconds each, so both the play count
            // and anything reading the clock move on.
            Step(120);
            m_clock->Advance(engine::TimeSpan::FromSeconds(2));
            // Remembering the number of calls before the find ties a new show to exactly this
            // find.
            const size_t shows = m_provider.calls.size();
            m_scene.Find();
            Step(2);
            if (m_provider.calls.size() > shows) {
                adsAfter.push_back(found);
                EXPECT_FALSE(GlobalGameData::Pause) << "the pause ends with the ad";
            }
        }
        // Removes the module's subscription from the scene's event; the next Play uses the same
        // scene with a new module.
        module.Clear();
        return adsAfter;
    }

    engine::Component* m_host = nullptr;
    FakeScene m_scene;
};

} // namespace

TEST(InGameInterstitialRules, ThresholdsAreCeilingsOfEvenlySpacedPoints) {
    struct Case {
        int items, ads;
        std::vector<int> finds;
    };
    const Case cases[] = {
        {25, 2, {9, 17}}, {30, 2, {10, 20}}, {20, 3, {5, 10, 15}}, {12, 1, {6}}, {7, 0, {}}};
    for (const Case& c : cases) {
        EXPECT_EQ(InGameInterstitialsModule::ThresholdFinds(c.items, c.ads), c.finds)
            << c.items << "/" << c.ads;
    }
}

TEST_F(InGameInterstitialsTest, AdsComeAfterTheThresholdFindsAndNeverNearTheEnd) {
    // With 25 items the second tier applies. The next check has 12, exactly the first tier's
    // limit, and still gets that tier's single ad.
    EXPECT_EQ(Play(25), (std::vector<int>{9, 17})); // 8.33 and 16.67
    EXPECT_EQ(Play(12), std::vector<int>{6});       // 6 left to find: still allowed
    Cfg().InGameInterstitial_Count_levelSprites_max_mode0 = 10;
    EXPECT_EQ(Play(10), std::vector<int>{}); // the 5th find leaves 5
    EXPECT_EQ(Play(41), std::vector<int>{}) << "more items than the last tier: no points";
}

TEST_F(InGameInterstitialsTest, OnlyUnpausedPlayCountsAndAShownAdStartsTheCountAgain) {
    Cfg().InGameInterstitial_SecsInterval = 3;
    m_scene.items = m_scene.left = 20;
    InGameInterstitialsModule module(m_host, &m_scene);
    module.Start();
    GlobalGameData::Pause = true;
    Step(60 * 5);
    EXPECT_EQ(module.PlaySeconds(), 0);
    GlobalGameData::Pause = false;
    // Ten frames beyond two seconds keep the expected count of 2 away from the edge of a second.
    Step(60 * 2 + 10);
    EXPECT_EQ(module.PlaySeconds(), 2);
    EXPECT_FALSE(module.CanShowNow());
    Step(60);
    EXPECT_TRUE(module.CanShowNow());
    Step(60 * 3);
    EXPECT_EQ(module.PlaySeconds(), 3) << "the count rests while an ad may come";
    // 20 items, two points: after the 7th and the 14th find.
    m_provider.answerAtOnce = false;
    // The finds come with no frame between them, so the play count cannot change and only the
    // threshold decides which one asks for an ad.
    for (int i = 0; i < 7; ++i) {
        m_scene.Find();
    }
    ASSERT_EQ(m_provider.pending.size(), 1u);
    EXPECT_TRUE(GlobalGameData::Pause) << "the game rests while the ad shows";
    // Even a canceled ad was shown, so it too must end the pause and set the play count back to
    // zero.
    m_provider.Answer(AdShowResTypes::Canceled);
    Step(2);
    EXPECT_FALSE(GlobalGameData::Pause);
    EXPECT_EQ(module.PlaySeconds(), 0);
    EXPECT_FALSE(module.CanShowNow());
    module.Clear();
}

TEST_F(InGameInterstitialsTest, TheCompletedCountAloneCanOpenTheFeature) {
    Cfg().InGameInterstitial_StartOnLevel = 5;
    m_scene.items = m_scene.left = 20;
    struct Case {
        int achieved, completed;
        bool active;
    };
    // Either number reaching 5 is enough: 4 achieved with 5 completed opens the feature, 4 and 4
    // does not.
    for (const Case& c : {Case{4, 5, true}, Case{5, 0, true}, Case{4, 4, false}}) {
        GlobalGameData::SetAchievedLevel(c.achieved);
        m_store->SetInt("savedata_completed_levels_count", c.completed);
        InGameInterstitialsModule module(m_host, &m_scene);
        EXPECT_EQ(module.CanStart(), c.active) << c.achieved << "/" << c.completed;
        // The subscription is there without Start having been called, and an inactive module takes
        // none.
        EXPECT_EQ(m_scene.moves.Count(), c.active ? 1u : 0u);
        module.Clear();
        EXPECT_EQ(m_scene.moves.Count(), 0u);
    }
    Cfg().InGameInterstitial_Enabled = 0;
    EXPECT_FALSE(InGameInterstitialsModule(m_host, &m_scene).CanStart());
}

TEST_F(InGameInterstitialsTest, ThePreloaderBeforeTheAdKeepsThePauseUntilTheModulesOwnCallbackClearsIt) {
    Cfg().ShowPreloaderBeforeInterstitial = 1;
    Cfg().ShowPreloaderBeforeInterstitial_DurationSecs = 0.5f;
    m_scene.items = m_scene.left = 25;
    InGameInterstitialsModule module(m_host, &m_scene);
    module.Start();
    // Seventy frames exceed the one-second interval, so the 9th find, the first point for 25
    // items, is allowed to ask.
    Step(70);
    m_provider.answerAtOnce = false;
    std::vector<bool> pauseWhenFinished;
    const auto finishedId =
        AdsManager::OnAdFinishedEvent.Add([&] { pauseWhenFinished.push_back(GlobalGameData::Pause); });
    for (int i = 0; i < 9; ++i) {
        m_scene.Find();
    }
    EXPECT_TRUE(GlobalGameData::Pause);
    // Twenty frames are a third of a second, short of the preloader's half; the next twenty pass
    // it.
    Step(20);
    EXPECT_TRUE(m_provider.pending.empty()) << "the preloader's half second first";
    Step(20);
    ASSERT_EQ(m_provider.pending.size(), 1u);
    m_provider.Answer(AdShowResTypes::Watched);
    Step(2);
    EXPECT_EQ(pauseWhenFinished, std::vector<bool>{false}) << "restored, then cleared by the module";
    EXPECT_FALSE(GlobalGameData::Pause);
    // The event is static and the listener holds a reference to a local vector, so it has to be
    // removed before the test returns.
    AdsManager::OnAdFinishedEvent.Remove(finishedId);
    module.Clear();
}
