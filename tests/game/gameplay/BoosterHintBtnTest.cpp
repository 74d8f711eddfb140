// The hint button on the play screen: its lock counter, its badges by count and offer logic, and the pulse.
#include <gtest/gtest.h>

#include "GameplayFixture.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "gameplay/BoosterBtnAdsPanel.h"
#include "gameplay/BoosterHintBtn.h"
#include "gameplay/GamePlayController.h"
#include "gameplay/GamePlayUI.h"
#include "ui/toolkit/CirclePreloader.h"

namespace {

using namespace quillmoor::gameplay;
using quillmoor::ads::HintForInAppOrAdsLogicTypes;

// Builds the play screen from its prefab and takes the hint button from its HUD. A constructor
// can't use ASSERT, so a failed load leaves m_btn null and each test asserts it first.
class BoosterHintBtnTest : public gameplaytest::GameplayTest {
protected:
    BoosterHintBtnTest() {
        // Level and hint count are set before the prefab is instantiated, so the button starts up
        // with them already in place.
        GlobalGameData::SetAchievedLevel(2);
        GlobalGameData::SetBoosterHintCount(2);
        engine::GameObject* play = engine::Templates::Instantiate("prefabs/Gameplay/GamePlay");
        EXPECT_NE(play, nullptr) << engine::Templates::LastError();
        GamePlayUI* hud = play ? play->GetComponent<GamePlayController>()->HUD() : nullptr;
        if (hud) {
            hud->SetState(GamePlayStates::Game);
            m_btn = hud->HintBtn();
        }
        Step(2);
    }
    // A missing object counts as hidden.
    bool Shown(engine::GameObject* go) const { return go && go->ActiveSelf(); }

    BoosterHintBtn* m_btn = nullptr;
};

TEST_F(BoosterHintBtnTest, TheLockCounterNeverGoesBelowZeroAndLocksWhileAnyIsOutstanding) {
    ASSERT_NE(m_btn, nullptr);
    // Inside this test the struct's name hides the fixture's Step function, so frames can't be
    // advanced here by that plain name.
    struct Step {
        bool enable;
        int counter;
        bool interactable;
    } steps[] = {{true, 0, true},  {false, 1, false}, {false, 2, false},
                 {true, 1, false}, {true, 0, true},   {true, 0, true}};
    // The counter runs 0, 1, 2, 1, 0, 0: the first enable after two disables still leaves the
    // button locked, and a surplus enable is not saved up against a later disable.
    for (const Step& s : steps) {
        m_btn->EnableBtn(s.enable);
        EXPECT_EQ(m_btn->LockCounter(), s.counter);
        EXPECT_EQ(m_btn->Interactable(), s.interactable);
    }
    // A rewarded-ad attempt locks the button directly, leaving the counter alone.
    m_btn->Lock();
    EXPECT_FALSE(m_btn->Interactable());
    EXPECT_EQ(m_btn->LockCounter(), 0);
    m_btn->Unlock();
    EXPECT_TRUE(m_btn->Interactable());
}

TEST_F(BoosterHintBtnTest, TheBadgesFollowTheCountAndTheOfferLogic) {
    ASSERT_NE(m_btn, nullptr);
    struct Case {
        HintForInAppOrAdsLogicTypes logic;
        int from, to;
        bool count, ads, plus, popIn;
    } cases[] = {
        {HintForInAppOrAdsLogicTypes::Standard, 1, 0, false, true, false, true},
        {HintForInAppOrAdsLogicTypes::Standard_AdsX3, 1, 0, false, true, false, true},
        {HintForInAppOrAdsLogicTypes::HintForInApp_Ads_AdsX3, 1, 0, false, false, true, false},
        {HintForInAppOrAdsLogicTypes::Standard, 0, 3, true, false, false, false},
        {HintForInAppOrAdsLogicTypes::HintForInApp_Ads, 0, 3, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.logic));
        SCOPED_TRACE(c.to);
        // The logic is set before the counts change, so the badges are chosen under the case's own
        // logic.
        Config().HintForInAppOrAdsLogic = static_cast<int>(c.logic);
        GlobalGameData::SetBoosterHintCount(c.from);
        Step(20); // any pop-in of the last change ends
        // No step follows, so the badges must switch within this call. Going from 1 to 0 under
        // Standard shows the ads badge with its pop-in; going from 0 to 3 shows just the count.
        GlobalGameData::SetBoosterHintCount(c.to);
        EXPECT_EQ(Shown(m_btn->counterPanel), c.count);
        EXPECT_EQ(Shown(m_btn->adsPanel->GetGameObject()), c.ads);
        EXPECT_EQ(Shown(m_btn->plusPanel), c.plus);
        EXPECT_EQ(m_btn->adsPanel->IsAnimating(), c.popIn);
    }
}

TEST_F(BoosterHintBtnTest, ThePulseRunsOnlyWhileTheButtonCanBePressed) {
    ASSERT_NE(m_btn, nullptr);
    m_btn->EnableBtn(false);
    m_btn->IdleAnim();
    // A request made while locked starts nothing, so the test asks again after enabling.
    EXPECT_FALSE(m_btn->IsPulsing());
    m_btn->EnableBtn(true);
    m_btn->IdleAnim();
    EXPECT_TRUE(m_btn->IsPulsing());
    // Forty frames of 1/60 s are about 0.67 s, just past the end of the second pulse.
    Step(40); // 0.6 s: two pulses
    EXPECT_FALSE(m_btn->IsPulsing());
}

TEST_F(BoosterHintBtnTest, TheSpinnerShowsWhileARewardedAdIsAwaited) {
    ASSERT_NE(m_btn, nullptr);
    ASSERT_NE(m_btn->m_AdPreloader, nullptr);
    EXPECT_FALSE(m_btn->m_AdPreloader->GetGameObject()->ActiveSelf()) << "hidden when the button starts";
    m_btn->ShowPreloader();
    Step(2);
    EXPECT_TRUE(m_btn->m_AdPreloader->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(m_btn->m_AdPreloader->IsSpinning());
    m_btn->HidePreloader();
    // Checked without a step: hiding takes effect at once.
    EXPECT_FALSE(m_btn->m_AdPreloader->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(m_btn->IsNull());
}

} // namespace
