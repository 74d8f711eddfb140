// The idle-player panel on its template: the idle time counted only while playing, the conditions of the
// offer, once per level, the draining bar, the watched and the cancelled ad, and the level session's
// contract.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OffersFixture.h"
#include "ads/PlayerStupidPanel.h"
#include "ads/contracts/IGameplayAds.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace quillmoor::ads;

namespace {

// Lets the offer through by default: the feature is on, the achieved level is 5 against a start
// level of 3, and no hints are left. A test then changes one of these conditions or moves time on
// with StepSeconds.
class PlayerStupidPanelTest : public offerstest::OffersTest {
protected:
    PlayerStupidPanelTest() {
        ::GameConfig& c = m_configs.config;
        c.GamePlayHintOffer_Active = 1;
        c.GamePlayHintOffer_StartOnLevel = 3;
        // The 10 s wait and the 4 s bar are the numbers behind the step lengths in the tests;
        // changing either means working those out again.
        c.GamePlayHintOffer_StupidSecs = 10;
        c.GamePlayHintOffer_ProgressSecs = 4;
        GlobalGameData::SetAchievedLevel(5);
        GlobalGameData::SetBoosterHintCount(0);
        m_panelObject = engine::Templates::Instantiate(PlayerStupidPanel::kTemplatePath, m_root);
        // gtest's ASSERT macros return from the function, so they cannot be used in a constructor.
        // A failed load is only reported here, and the test body still runs.
        EXPECT_NE(m_panelObject, nullptr) << engine::Templates::LastError();
        Step();
    }
    ~PlayerStupidPanelTest() override { offerstest::CloseAllPopups(); }

    static PlayerStupidPanel* Panel() { return PlayerStupidPanel::Instance(); }
    static float X() { return Panel()->m_MovePanel->AnchoredPosition().x; }
    static float Fill() { return Panel()->m_ProgressImg->FillAmount(); }
    void Start() {
        // The callback runs when the offer appears, so m_shown counts offers shown and not levels
        // started.
        PlayerStupidPanel::OnNewLevelStarted([this] { ++m_shown; });
    }

    engine::GameObject* m_panelObject = nullptr;
    int m_shown = 0;
};

} // namespace

TEST_F(PlayerStupidPanelTest, IdleWithoutHintsTheOfferSlidesInOnceAndDrainsAway) {
    ASSERT_NE(Panel(), nullptr);
    EXPECT_FLOAT_EQ(X(), Panel()->m_HidePos.x);
    Start();
    // The two steps bracket the 10 s wait: nothing at 9.8 s, the offer by 10.2 s.
    StepSeconds(9.8);
    EXPECT_EQ(m_shown, 0);
    StepSeconds(0.4);
    EXPECT_EQ(m_shown, 1);
    EXPECT_EQ(Panel()->ShowState(), PlayerStupidPanel::ShowStates::Showed);
    StepSeconds(0.35);
    EXPECT_NEAR(X(), Panel()->m_ShowPos.x, 0.5) << "slid in";
    EXPECT_TRUE(Panel()->IsDraining());
    StepSeconds(2);
    // The offer appeared about 0.2 s before the 10.2 s mark, so roughly 2.55 s have passed since.
    // Less a slide of about 0.3 s, 2.25 s of draining remain: 1 - 2.25 / 4 = 0.4375.
    EXPECT_NEAR(Fill(), 1 - 2.25f / 4, 0.03f) << "2.25 s of the 4 s drained (it drains once slid in)";

    PlayerStupidPanel::OnSuccessMove([this] { ++m_shown; }); // an item found: the bar drains on
    // 2.25 s and 2.1 s make 4.35 s, past the 4 s bar. Had the find stopped or refilled it, the
    // panel would still be Showed.
    StepSeconds(2.1);
    EXPECT_EQ(Panel()->ShowState(), PlayerStupidPanel::ShowStates::Hided);
    StepSeconds(0.35);
    EXPECT_NEAR(X(), Panel()->m_HidePos.x, 0.5) << "slid away";
    // Three full waits long, so a check started again by the find would raise m_shown to 2.
    StepSeconds(30);
    EXPECT_EQ(m_shown, 1) << "once per level";
    EXPECT_EQ(Panel()->CheckCnt(), 1);

    Start(); // the next level
    StepSeconds(10.2);
    EXPECT_EQ(m_shown, 2);
}

TEST_F(PlayerStupidPanelTest, TheOfferNeedsNoHintsAReadyAdAndItsLevel) {
    struct Case {
        const char* what;
        int hints, level, active;
        bool ready, shown;
    };
    // The first row meets every condition, and each later row breaks exactly one of them, so a
    // refusal can have only that cause.
    const Case cases[] = {
        {"every condition", 0, 5, 1, true, true}, {"one hint left", 1, 5, 1, true, false},
        {"no ad ready", 0, 5, 1, false, false},   {"below its level", 0, 2, 1, true, false},
        {"switched off", 0, 5, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_shown = 0;
        GlobalGameData::SetBoosterHintCount(c.hints);
        GlobalGameData::SetAchievedLevel(c.level);
        m_configs.config.GamePlayHintOffer_Active = c.active;
        m_ads.allReady = c.ready;
        Start();
        StepSeconds(60);
        EXPECT_EQ(m_shown, c.shown ? 1 : 0);
        if (!c.shown) {
            EXPECT_FALSE(PlayerStupidPanel::IsIdleCheckRunning())
                << "the check ends; the next find starts one";
        }
        PlayerStupidPanel::OnLevelEnded();
        StepSeconds(0.5);
    }
}

TEST_F(PlayerStupidPanelTest, PausedTimeCountsNeitherForTheIdleWaitNorTheDrain) {
    Start();
    // Only unpaused time adds up: 6 s here, 3.8 s after the pause makes 9.8 s, and 0.4 s more
    // passes 10 s.
    StepSeconds(6);
    GlobalGameData::Pause = true; // a popup over the level
    StepSeconds(30);
    EXPECT_EQ(m_shown, 0);
    GlobalGameData::Pause = false;
    StepSeconds(3.8);
    EXPECT_EQ(m_shown, 0);
    StepSeconds(0.4);
    EXPECT_EQ(m_shown, 1) << "the wait resumed where it stopped";
    StepSeconds(1.3);
    const float before = Fill();
    GlobalGameData::Pause = true;
    // Longer than the whole 4 s bar, so a drain that ignored the pause would empty it and hide the
    // panel.
    StepSeconds(5);
    EXPECT_FLOAT_EQ(Fill(), before);
    EXPECT_EQ(Panel()->ShowState(), PlayerStupidPanel::ShowStates::Showed);
}

TEST_F(PlayerStupidPanelTest, AWatchedAdGivesTwoHintsAndTheThankYouACancelledOneKeepsTheOffer) {
    Start();
    StepSeconds(10.6);
    ASSERT_EQ(m_shown, 1);
    m_ads.showResult = AdShowResTypes::Canceled;
    ASSERT_TRUE(Press(Panel()->m_AddHint2Btn.Get()));
    EXPECT_EQ(Panel()->ShowState(), PlayerStupidPanel::ShowStates::Showed);
    EXPECT_TRUE(Panel()->m_AddHint2Btn->IsInteractable()) << "usable again";
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 0);

    m_ads.showResult = AdShowResTypes::Watched;
    // Drops the calls of the cancelled attempt, so the list below holds the second press alone,
    // with the ready check before the show.
    m_ads.calls.clear();
    ASSERT_TRUE(Press(Panel()->m_AddHint2Btn.Get()));
    EXPECT_EQ(m_ads.calls, (std::vector<std::string>{"ready GameplayHint", "show GameplayHint"}));
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 2);
    EXPECT_EQ(Events("booster_action", {"action", "reason", "value"}), std::vector<std::string>{"get ads 2"});
    EXPECT_EQ(Panel()->ShowState(), PlayerStupidPanel::ShowStates::Hided);
    StepSeconds(0.6);
    EXPECT_NE(AfterHint2ForAdPopupController::Current(), nullptr);
}

TEST_F(PlayerStupidPanelTest, ANothingToDrainPanelSlidesInAndOutAtOnce) {
    // With a length of 0 there is no share of time to compute a fill from; the bar counts as empty
    // as soon as the slide in ends.
    m_configs.config.GamePlayHintOffer_ProgressSecs = 0;
    Start();
    StepSeconds(10.2);
    EXPECT_EQ(m_shown, 1);
    StepSeconds(0.35);
    EXPECT_EQ(Panel()->ShowState(), PlayerStupidPanel::ShowStates::Hided);
    StepSeconds(0.35);
    EXPECT_NEAR(X(), Panel()->m_HidePos.x, 0.5);
}

TEST_F(PlayerStupidPanelTest, TheLevelSessionDrivesItThroughItsContract) {
    ASSERT_NE(IGameplayAds::Current(), nullptr);
    IGameplayAds::Current()->StupidPanelOnNewLevelStarted([this] { ++m_shown; });
    EXPECT_TRUE(PlayerStupidPanel::IsIdleCheckRunning());
    IGameplayAds::Current()->StupidPanelOnLevelEnded();
    EXPECT_FALSE(PlayerStupidPanel::IsIdleCheckRunning());
    StepSeconds(20);
    EXPECT_EQ(m_shown, 0);
    // Destroyed at once rather than at the end of a frame, because Instance() is checked without a
    // step. From here on X() and Fill() must not be used, since Panel() is null.
    engine::Object::DestroyImmediate(m_panelObject);
    EXPECT_EQ(PlayerStupidPanel::Instance(), nullptr);
    IGameplayAds::Current()->StupidPanelOnNewLevelStarted(
        [this] { ++m_shown; }); // no panel in the level screen
    EXPECT_FALSE(PlayerStupidPanel::IsIdleCheckRunning());
}
