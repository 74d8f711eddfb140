// The gameplay HUD's states: which parts each shows, the bars' fade before the finish, the shine and the
// camera zoom of the finish screen, and the daily-quest state that stays off while daily quests are.
#include <gtest/gtest.h>

#include "GameplayFixture.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "gameplay/BoosterHintBtn.h"
#include "gameplay/GameFrameUI.h"
#include "gameplay/GamePlayController.h"
#include "gameplay/GamePlayUI.h"
#include "gameplay/HudWidgets.h"

namespace {

using namespace quillmoor::gameplay;

// The constructor builds the shipped play screen for each test. It can only record a failure, not
// end the test, so m_ui may still be null when a body starts, and each body asserts on it first.
class GamePlayUITest : public gameplaytest::GameplayTest {
protected:
    GamePlayUITest() {
        auto* cam = engine::GameObject::Create("MainCamera")->AddComponent<engine::Camera>();
        cam->SetMain(true);
        engine::GameObject* play = engine::Templates::Instantiate("prefabs/Gameplay/GamePlay");
        EXPECT_NE(play, nullptr) << engine::Templates::LastError();
        m_ui = play ? play->GetComponent<GamePlayController>()->HUD() : nullptr;
        Step(1);
    }
    // Looks at the object's own flag and counts a null part as off. An expected false would also
    // pass for a missing part; the rows below that expect true show that the parts exist.
    static bool On(const engine::Component* c) { return c && c->GetGameObject()->ActiveSelf(); }

    GamePlayUI* m_ui = nullptr;
};

// One HUD walks through the rows in order, so each row also tests the change from the row before.
// Game comes a second time to show that it takes back all that Finish switched on.
TEST_F(GamePlayUITest, EachStateShowsItsParts) {
    ASSERT_NE(m_ui, nullptr);
    EXPECT_EQ(m_ui->State(), GamePlayStates::ChooseLevel) << "from its creation";
    EXPECT_FALSE(m_ui->GetGameObject()->ActiveSelf());
    struct Case {
        GamePlayStates state;
        bool root, hint, back, play, finish, zoom, shine;
    } cases[] = {
        {GamePlayStates::Game, true, true, true, true, false, false, false},
        {GamePlayStates::PreFinish, true, true, false, true, false, false, false},
        {GamePlayStates::Finish, true, true, false, false, true, true, true},
        {GamePlayStates::Game, true, true, true, true, false, false, false},
        {GamePlayStates::FinishPreview, true, false, false, false, true, true, true},
        {GamePlayStates::Menu, true, false, false, false, false, false, false},
        {GamePlayStates::ChooseLevel, false, false, false, false, false, false, false},
    };
    // At achieved level 1 a regular level has no hint button, which would break the rows that
    // expect one.
    GlobalGameData::SetAchievedLevel(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.state));
        m_ui->SetState(c.state);
        Step(1);
        EXPECT_EQ(m_ui->GetGameObject()->ActiveSelf(), c.root);
        EXPECT_EQ(On(m_ui->hintBtn), c.hint);
        EXPECT_EQ(On(m_ui->backBtn), c.back);
        EXPECT_EQ(On(m_ui->gameFramePlay), c.play);
        EXPECT_EQ(On(m_ui->gameFrameFinish), c.finish);
        EXPECT_EQ(m_ui->camAnimator->IsAnimating(), c.zoom);
        EXPECT_EQ(m_ui->ShineAnimation() != nullptr, c.shine);
        EXPECT_FALSE(m_ui->m_DailyQuestsFinishRays && m_ui->m_DailyQuestsFinishRays->ActiveSelf());
    }
}

TEST_F(GamePlayUITest, TheFirstLevelHasNoHintButtonAndPreFinishFadesTheBarsOut) {
    ASSERT_NE(m_ui, nullptr);
    GlobalGameData::SetAchievedLevel(1);
    GlobalGameData::SelectedLevelType = LevelTypes::Regular;
    m_ui->SetState(GamePlayStates::Game);
    EXPECT_FALSE(On(m_ui->hintBtn));
    // The state is Game already. Setting it again must still work out the hint button anew, for
    // the level type has changed.
    GlobalGameData::SelectedLevelType = LevelTypes::Rare;
    m_ui->SetState(GamePlayStates::Game);
    EXPECT_TRUE(On(m_ui->hintBtn)) << "other level types have it from the start";

    m_ui->SetState(GamePlayStates::PreFinish);
    // Input is cut off at once, while the alpha still stands at 1 and falls only as frames pass.
    EXPECT_FALSE(m_ui->topCG->Interactable());
    EXPECT_FLOAT_EQ(m_ui->topCG->Alpha(), 1);
    // 30 frames are half a second, half of a fade of about one second. The 32 frames below bring
    // the total to 62, just past its end.
    Step(30);
    EXPECT_NEAR(m_ui->topCG->Alpha(), 0.5f, 0.05f);
    EXPECT_NEAR(m_ui->bottomCG->Alpha(), 0.5f, 0.05f);
    Step(32);
    EXPECT_FLOAT_EQ(m_ui->topCG->Alpha(), 0);
    EXPECT_FALSE(m_ui->BarsFading());
    m_ui->SetState(GamePlayStates::Game);
    // No frame is stepped here: going back to Game restores the bars at once, without a fade in.
    EXPECT_FLOAT_EQ(m_ui->bottomCG->Alpha(), 1);
    EXPECT_TRUE(m_ui->bottomCG->Interactable());
}

TEST_F(GamePlayUITest, TheFinishZoomRunsOneTwentiethSlowerAndStopsBackAtItsSize) {
    ASSERT_NE(m_ui, nullptr);
    auto* cam = m_ui->camAnimator->GetComponent<engine::Camera>();
    // Read before the finish, because the zoom changes this same value.
    const float size = cam->OrthographicSize();
    m_ui->SetState(GamePlayStates::Finish);
    Step(10 * 60); // half the way in 20 s
    // The zoom ends at size / 1.2. A size of 6 would shrink to 5 and be near 5.5 here, give or
    // take 0.06.
    EXPECT_NEAR(cam->OrthographicSize(), (size + size / 1.2f) / 2, size * 0.01f);
    m_ui->SetState(GamePlayStates::Game);
    EXPECT_FLOAT_EQ(cam->OrthographicSize(), size);
}

TEST_F(GamePlayUITest, TheDailyQuestStateShowsItsRaysOnlyWhileDailyQuestsAreOn) {
    ASSERT_NE(m_ui, nullptr);
    ASSERT_NE(m_ui->m_DailyQuestsFinishRays, nullptr);
    ASSERT_NE(m_ui->m_DailyQuestsFinishBack, nullptr);
    for (int active : {0, 1}) {
        SCOPED_TRACE(active);
        Config().DailyQuestsActive = active;
        m_ui->SetState(GamePlayStates::Finish);
        // Comes after SetState, which switches the rays off; in the other order nothing would be
        // left to see.
        m_ui->ShowDailyQuestsFinishBackAndRays();
        EXPECT_EQ(m_ui->m_DailyQuestsFinishRays->ActiveSelf(), active == 1);
        EXPECT_EQ(m_ui->m_DailyQuestsFinishBack->ActiveSelf(), active == 1);
        m_ui->SetState(GamePlayStates::Finish); // every state switches them off again
        EXPECT_FALSE(m_ui->m_DailyQuestsFinishRays->ActiveSelf());
    }
}

} // namespace
