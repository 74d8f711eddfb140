// Scene items: the alpha hide and how it joins callbacks, the sketch dissolve's direction by achieved level,
// the find animation's length and what it leaves behind, and the projection through the game camera.
#include <gtest/gtest.h>

#include <vector>

#include "GameplayFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/GameItem.h"
#include "gameplay/SpriteRendererCircleMaskFx.h"
#include "gameplay/SpriteRendererDissolveAndLinearDodgeFx.h"

using namespace quillmoor::gameplay;

namespace {

// Items are built in code, not loaded from a packaged scene, so each test chooses the type and
// name itself. The fade and reveal tests then advance frames with Step and read the result from
// the object, its transform and its renderer's material.
class GameItems : public gameplaytest::GameplayTest {
protected:
    // The name goes to both the object and itemName, and the layer is always 0. The returned
    // pointer is a component held by its object, so callers do not delete it.
    GameItem* MakeItem(ItemTypes type, const char* name = "apple_01") {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* renderer = go->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(engine::Graphics::Current().WhiteSprite());
        auto* item = go->AddComponent<GameItem>();
        item->itemType = type;
        item->itemName = name;
        item->layer = 0;
        return item;
    }
    // An effect draws through a material of its own, so finding the default sprite material's name
    // on the renderer shows that the effect has given the sprite back.
    static bool DrawsWithDefault(GameItem* item) {
        return item->SRComp()->SharedMaterial()->Name() == engine::MaterialLibrary::kDefaultSprite;
    }
};

TEST_F(GameItems, AlphaHidesJoinTheRunningOneAndHiddenItemsReportAtOnce) {
    GameItem* item = MakeItem(ItemTypes::Sketch);
    std::vector<int> order;
    item->DeactivateItemWithAlphaAnim(0.2f, [&] { order.push_back(1); });
    Step(5);
    // This request arrives at frame 5. If it restarted the 12-frame fade, the end would move to
    // about frame 17, and the checks at frame 13 would fail. Both callbacks must therefore hang on
    // the fade already running, in the order they were added.
    item->DeactivateItemWithAlphaAnim(0.2f, [&] { order.push_back(2); });
    item->DeactivateItemWithAlphaAnim(0.2f, nullptr); // an empty entry is skipped
    EXPECT_TRUE(item->IsHidingWithAlpha());
    Step(8); // 13 frames: the first fade (12 frames after its first) has ended
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_FALSE(item->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(item->IsHidingWithAlpha());

    bool atOnce = false;
    // No Step follows, so the callback has to run inside the call itself. A caller that waits for
    // it would otherwise hang on an item that has nothing left to fade.
    item->DeactivateItemWithAlphaAnim(0.2f, [&] { atOnce = true; });
    EXPECT_TRUE(atOnce) << "an item already hidden";

    GameItem* transparent = MakeItem(ItemTypes::Sketch, "clear");
    // This item is still active and only its alpha is 0, which is a different shortcut from the
    // inactive item above.
    transparent->SRComp()->SetAlpha(0);
    bool clearDone = false;
    transparent->DeactivateItemWithAnim([&] { clearDone = true; });
    EXPECT_TRUE(clearDone) << "an item already transparent";
}

TEST_F(GameItems, SketchesDissolveReversedOnEvenAchievedLevels) {
    for (int level : {1, 2, 3, 4}) {
        SCOPED_TRACE(level);
        GlobalGameData::SetAchievedLevel(level);
        // Each level gets a new item, created after the level is set, so no direction is carried
        // over from the previous pass. Levels 1 and 3 expect 0, levels 2 and 4 expect 1.
        GameItem* sketch = MakeItem(ItemTypes::Sketch);
        sketch->InitSketchItem();
        ASSERT_NE(sketch->DissolveFx(), nullptr);
        const engine::Material& m = *sketch->SRComp()->SharedMaterial();
        EXPECT_EQ(m.Name(), engine::MaterialLibrary::kDissolveAndLinearDodge);
        EXPECT_EQ(m.GetInt("_ReverseDissolve"), level % 2 == 0 ? 1 : 0);
        EXPECT_FLOAT_EQ(m.GetFloat("_Level"), 1.0f) << "invisible until shown";
        // Alpha stays at full, so the sketch is hidden by the dissolve level alone.
        EXPECT_FLOAT_EQ(m.GetFloat("_AlphaValue"), 1.0f);
        EXPECT_FLOAT_EQ(m.GetFloat("_Edges"), 0.0f);
    }
}

TEST_F(GameItems, FindAnimationReportsOnlyAfterTheRevealAndLeavesThePlainSprite) {
    GameItem* item = MakeItem(ItemTypes::Game);
    item->InitGameItem();
    // The item is hidden first, so that being active after ShowFindAnim can only come from that
    // call.
    item->DeactivateItem();
    int doneAt = -1;
    // The counter lives outside the loop because the callback reads it by reference to record the
    // frame of the report.
    int frame = 0;
    item->ShowFindAnim([&] { doneAt = frame; });
    EXPECT_TRUE(item->GetGameObject()->ActiveSelf());
    float maxScale = 0;
    // The loop stops on the report or after 120 frames (2 s). A report that never comes leaves
    // doneAt at -1, which fails the lower bound below.
    for (frame = 1; frame <= 120 && doneAt < 0; ++frame) {
        Step();
        // The peak is collected over all frames because the pulse is back at scale 1 by frame 31.
        maxScale = std::max(maxScale, item->GetTransform().LocalScale().x);
        if (frame == 31) { // 0.5 s: the pulse is over, the reveal has not begun
            EXPECT_LT(doneAt, 0) << "not at the end of the pulse";
            EXPECT_NEAR(item->GetTransform().LocalScale().x, 1.0f, 1e-3f);
        }
    }
    EXPECT_NEAR(maxScale, 1.2f, 1e-3f);
    // The reveal starts at 0.65 s and lasts 0.6 s: about 75 frames, and the report comes a frame later.
    EXPECT_GE(doneAt, 75);
    // (0.65 + 0.6) * 60 = 75 frames, and the upper bound leaves three more for the report and
    // frame rounding.
    EXPECT_LE(doneAt, 78);
    EXPECT_TRUE(DrawsWithDefault(item));
    EXPECT_EQ(item->CircleFx(), nullptr);
    // The item's own reference to the effect is gone at once, but the component is looked up only
    // after one more frame, which gives its removal time to take effect.
    Step();
    EXPECT_EQ(item->GetGameObject()->GetComponent<SpriteRendererCircleMaskFx>(), nullptr);

    GameItem* restored = MakeItem(ItemTypes::Game, "pear_02");
    restored->InitGameItem();
    restored->DeactivateItem();
    // ShowNow takes no callback, and the picture must be in its final state before any frame has
    // passed.
    restored->ShowNow();
    EXPECT_TRUE(restored->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(DrawsWithDefault(restored));
    Step();
    EXPECT_EQ(restored->GetGameObject()->GetComponent<SpriteRendererCircleMaskFx>(), nullptr);
}

TEST_F(GameItems, CenteredScreenPosProjectsThroughTheGameCameraOfThePreparedScene) {
    GameSceneManager* scene = LoadScene("name_level_1");
    ASSERT_NE(scene, nullptr);
    engine::GameObject* cameraObject = engine::GameObject::Create("GameCamera");
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // The right half of the screen's upper half.
    scene->InitForGame(camera, {0.5f, 0.5f}, {1.0f, 1.0f});
    ASSERT_EQ(GameSceneManager::GameCamera(), camera);
    auto items = scene->GetAllActiveGameItems();
    ASSERT_FALSE(items.empty());
    auto* item = dynamic_cast<GameItem*>(items.front());
    const engine::Vec3 world = item->WorldPos();
    const engine::Vec2 screen = item->CenteredScreenPos();
    // The picture's 900 units of height span the viewport's 960 pixels, centred on (600, 450).
    const float scale = 960.0f / 900.0f;
    // 540 + 270 = 810 is the viewport's centre in x, and 960 + 480 = 1440 is its centre in y. An
    // item at world x 700 would land at 810 + 100 * 1.0667, about 916.7.
    EXPECT_NEAR(screen.x, 540 + 270 + (world.x - 600) * scale, 0.5f);
    EXPECT_NEAR(screen.y, 960 + 480 + (world.y - 450) * scale, 0.5f);
}

} // namespace
