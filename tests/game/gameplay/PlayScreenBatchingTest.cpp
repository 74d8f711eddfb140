// How the play screen batches while everything moves at once: sketches dissolving, items revealing, found
// items, the strip with its slot cards and a lifted element. Each material on each texture takes at most
// three draw calls (the level's items share one sorting order per kind, and the strip's cards are one mesh).
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "GameplayFixture.h"
#include "core/wiring/GameplayTestDriver.h"
#include "gameplay/GameItem.h"
#include "gameplay/ItemsListPanelUI.h"
#include "gameplay/ItemsListPanelUIElement.h"
#include "gameplay/ItemsListSlotsGraphic.h"
#include "gameplay/SpriteRendererCircleMaskFx.h"
#include "gameplay/SpriteRendererDissolveAndLinearDodgeFx.h"

using namespace quillmoor::gameplay;

namespace {

class PlayScreenBatching : public gameplaytest::GameplayTest {};

TEST_F(PlayScreenBatching, EveryMaterialOnEveryTextureTakesAtMostThreeDrawCalls) {
    GameplayTestDriver::Options options;
    options.sceneBundlePath = gameplaytest::ScenePath("name_level_4003"); // 20 items
    options.logLayout = false;
    GameplayTestDriver* driver = GameplayTestDriver::Build(options);
    ASSERT_NE(driver, nullptr);
    ASSERT_GE(StepUntil([&] { return driver->Ready(); }, 600), 0);
    GameSceneManager* scene = driver->Scene();
    ItemsListPanelUI* strip = driver->Strip();
    ASSERT_NE(strip->slots, nullptr);
    EXPECT_EQ(strip->slots->Count(), 20) << "a card per slot";

    std::vector<std::string> names;
    for (ItemsListPanelUIElement* element : strip->Elements()) {
        names.push_back(element->ItemName());
    }
    // Found items in the order of the strip, whose sorting orders interleave with the revealing ones.
    for (size_t i = 1; i < names.size(); i += 3) {
        scene->MatchItem(names[i]);
    }
    Step(90);
    for (size_t i = 2; i < names.size(); i += 3) {
        auto* item = dynamic_cast<GameItem*>(scene->GetActiveItemByName(names[i]));
        item->GetGameObject()->SetActive(true);
        item->CircleFx()->ShowAnimAndDestroyMat(30, nullptr);
    }
    for (GameItem* item : scene->itemsList) {
        if (IsSketchType(item->CurType())) {
            item->InitSketchItem();
            item->DissolveFx()->ShowAnimDissolve(0.6f, 30, nullptr);
        }
    }
    const engine::Vec2 slot = driver->SlotScreenPos(0);
    engine::Input::InjectPointer(engine::Input::PointerAction::Down, slot);
    Step();
    engine::Input::InjectPointer(engine::Input::PointerAction::Move, {slot.x, slot.y + 30});
    Step();
    ASSERT_TRUE(strip->IsLifted());
    EXPECT_EQ(strip->slots->Count(), 20) << "the lifted element leaves its card behind";
    Step(10);

    m_backend.ClearRecords();
    Step();
    std::map<std::tuple<uint32_t, uint32_t, std::vector<float>>, int> perMaterial;
    for (const auto& draw : m_backend.Draws()) {
        std::vector<float> uniforms;
        for (const engine::UniformValue& u : draw.uniforms) {
            uniforms.push_back(static_cast<float>(u.slot));
            uniforms.insert(uniforms.end(), u.v, u.v + 4);
            uniforms.push_back(static_cast<float>(u.texture.id));
        }
        ++perMaterial[{draw.call.shader.id, draw.call.mainTexture.id, uniforms}];
    }
    for (const auto& [key, count] : perMaterial) {
        EXPECT_LE(count, 3) << "shader " << std::get<0>(key) << ", texture " << std::get<1>(key);
    }
    EXPECT_LE(m_backend.Draws().size(), 12u);
}

} // namespace
