// The play screen's bars as the level ends: faded out for the finish, they let the taps through to the
// level-complete screen that lies below the play screen's canvas, and take them again when play resumes.
#include <gtest/gtest.h>

#include "GameplayFixture.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "gameplay/GamePlayController.h"
#include "gameplay/GamePlayStates.h"
#include "gameplay/GamePlayUI.h"

namespace {

using quillmoor::gameplay::GamePlayController;
using quillmoor::gameplay::GamePlayStates;
using quillmoor::gameplay::GamePlayUI;

class GamePlayUIBarsTest : public gameplaytest::GameplayTest {};

TEST_F(GamePlayUIBarsTest, TheBarsCatchTapsInPlayAndLetThemThroughFromTheFinishOn) {
    engine::GameObject* cam = engine::GameObject::Create("MainCamera");
    cam->AddComponent<engine::Camera>()->SetMain(true);
    engine::GameObject* play = engine::Templates::Instantiate("prefabs/Gameplay/GamePlay");
    ASSERT_NE(play, nullptr) << engine::Templates::LastError();
    GamePlayUI* hud = play->GetComponent<GamePlayController>()->HUD();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->topCG && hud->bottomCG);
    Step(1);
    const struct {
        GamePlayStates state;
        bool blocks;
    } cases[] = {{GamePlayStates::Game, true},
                 {GamePlayStates::PreFinish, false},
                 {GamePlayStates::Finish, false},
                 {GamePlayStates::Game, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        hud->SetState(c.state);
        Step(90); // past the bars' fade
        EXPECT_EQ(hud->topCG->BlocksRaycasts(), c.blocks);
        EXPECT_EQ(hud->bottomCG->BlocksRaycasts(), c.blocks);
    }
}

} // namespace
