// The level library's scroll decorations on a real scroll view: the top background's alpha and the bottom
// shadow by the scroll position (with its snapping near the ends), the scrollbar's height between its two
// markers (worked out only when one moved, never negative) and the bottom offset made for the daily quests.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "PopupFixture.h"
#include "engine/core/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/ScrollDecorations.h"

using namespace quillmoor::ui;

namespace {

// The tests share one pattern: build a small view from JSON, change the scroll position or a
// rectangle, step some frames, then read the result from the components.
class ScrollDecorationsTest : public popuptest::PopupTest {
protected:
    // Parses the text with ordered_json, builds it under the fixture's canvas and steps one frame,
    // so the components have had an update before the first check. A failed build is reported with
    // the template error through EXPECT, because ASSERT cannot be used in a function that returns
    // a value.
    engine::GameObject* Make(const std::string& doc) {
        engine::GameObject* go =
            engine::Templates::InstantiateJson(nlohmann::ordered_json::parse(doc), "library", m_canvas);
        EXPECT_NE(go, nullptr) << engine::Templates::LastError();
        Step();
        return go;
    }
};

// A list four times as tall as its view, with the top background and the shadow following it.
const char* kList = R"({"name": "Library", "components": [{"type": "RectTransform", "stretch": true}],
  "children": [
    {"name": "Scroll", "components": [{"type": "RectTransform", "sizeDelta": [600, 800]}, {"type": "RectMask2D"},
      {"type": "ScrollRect", "content": {"ref": "Scroll/Content"}, "horizontal": false,
       "movementType": "Clamped"}],
     "children": [{"name": "Content", "components": [{"type": "RectTransform", "anchorMin": [0, 1],
       "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 3200]}]}]},
    {"name": "TopBack", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"},
      {"type": "ChooseLevelScreenV2_BGTopFader", "m_Scrollrect": {"ref": "Scroll:ScrollRect"}}]},
    {"name": "Shadow", "components": [{"type": "RectTransform"},
      {"type": "ChooseLevelScreenShadowActivator", "m_Scrollrect": {"ref": "Scroll:ScrollRect"}}]}]})";

// The content is 3200 high in a view of 800, which leaves 2400 to scroll. Position 1 is the top
// and 0 the bottom, so the background's alpha equals the position, and the shadow shows at the
// bottom.
TEST_F(ScrollDecorationsTest, TheTopBackgroundAndTheShadowFollowTheScrollPosition) {
    engine::GameObject* root = Make(kList);
    auto* scroll = root->Find("Scroll")->GetComponent<engine::ScrollRect>();
    auto* top = root->Find("TopBack")->GetComponent<engine::CanvasGroup>();
    engine::GameObject* shadow = root->Find("Shadow");
    scroll->SetVerticalNormalizedPosition(1);
    Step(2);
    EXPECT_FLOAT_EQ(top->Alpha(), 1) << "at the top";
    EXPECT_FALSE(shadow->ActiveSelf());
    struct Case {
        float position;
        float alpha;
        bool shadow;
    };
    // The order matters. The shadow goes on at 0.0005, off at 0.25, on again at 0 and off at 1.
    // Its component sits on the very object it switches off, so it has to react to the scroll
    // while that object is inactive.
    const Case cases[] = {{0.9995f, 1, false},   {0.5f, 0.5f, false}, {0.0005f, 0, true},
                          {0.25f, 0.25f, false}, {0, 0, true},        {1, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        scroll->SetVerticalNormalizedPosition(c.position);
        Step(2);
        EXPECT_NEAR(top->Alpha(), c.alpha, 0.001f);
        EXPECT_EQ(shadow->ActiveSelf(), c.shadow) << "the shadow comes back once it was off, too";
    }
    // Snapping near the ends and clamping beyond them.
    EXPECT_FLOAT_EQ(LibraryScrollPosition(1.3f), 1);
    EXPECT_FLOAT_EQ(LibraryScrollPosition(-0.2f), 0);
    // 0.0011 lies just outside the snapping range and comes back unchanged, while 0.0005 in the
    // table above already counts as the bottom.
    EXPECT_FLOAT_EQ(LibraryScrollPosition(0.0011f), 0.0011f);
}

// The markers are 400 - (-200) = 600 apart at first, and the bar takes that distance less an inset
// of 30.
TEST_F(ScrollDecorationsTest, TheScrollbarSpansTheMarkersLessItsInsetOnlyWhenOneMovedAndNeverBelowZero) {
    engine::GameObject* root =
        Make(R"({"name": "Bar", "components": [{"type": "RectTransform", "stretch": true},
        {"type": "ChooseLevelScreenScrollbarSizeUpdater", "m_PointTopRT": {"ref": "Top"},
         "m_PointBottomRT": {"ref": "Bottom"}, "m_ScrollbarRT": {"ref": "Scrollbar"}}],
      "children": [
        {"name": "Top", "components": [{"type": "RectTransform", "anchoredPosition": [0, 400]}]},
        {"name": "Bottom", "components": [{"type": "RectTransform", "anchoredPosition": [0, -200]}]},
        {"name": "Scrollbar", "components": [{"type": "RectTransform", "sizeDelta": [12, 10]}]}]})");
    auto* updater = root->GetComponent<ChooseLevelScreenScrollbarSizeUpdater>();
    auto* bar = root->Find("Scrollbar")->GetComponent<engine::RectTransform>();
    auto* bottom = root->Find("Bottom")->GetComponent<engine::RectTransform>();
    Step();
    EXPECT_NEAR(bar->SizeDelta().y, 600 - 30, 0.5f);
    EXPECT_FLOAT_EQ(bar->SizeDelta().x, 12) << "its width stays";
    // The count is remembered rather than compared with a fixed number, so the test does not
    // depend on how many calculations the start takes.
    const int calculations = updater->Calculations();
    Step(10);
    EXPECT_EQ(updater->Calculations(), calculations) << "markers that do not move cause no recalculation";

    // Moving one marker is enough: 400 - 100 leaves 300, less 30 gives 270, with exactly one more
    // calculation.
    bottom->SetAnchoredPosition({0, 100});
    Step();
    EXPECT_NEAR(bar->SizeDelta().y, 300 - 30, 0.5f);
    EXPECT_EQ(updater->Calculations(), calculations + 1);

    // 400 - 390 = 10, and 10 - 30 would be -20, so the height is held at 0.
    bottom->SetAnchoredPosition({0, 390}); // closer than the inset
    Step();
    EXPECT_FLOAT_EQ(bar->SizeDelta().y, 0);
}

TEST_F(ScrollDecorationsTest, TheBottomEdgeMakesRoomForTheDailyQuestsOnlyWhenTheyAreOn) {
    for (int active : {0, 1}) {
        SCOPED_TRACE(active);
        // Each turn starts from a cleared configuration, and the new one is written before the
        // view is built, so the component finds the right switch when it starts.
        GameConfig::ResetForTests();
        WriteConfig("{\"DailyQuestsActive\": " + std::to_string(active) + "}");
        engine::GameObject* go = Make(R"({"name": "List", "components": [{"type": "RectTransform",
            "stretch": true, "offsetMin": [0, 40]}, {"type": "DailyQuests_BottomOffsetChanger",
            "m_OffsetFeatureOnAddon": 250}]})");
        // The view's own bottom offset is 40. With the quests on, the addon of 250 is added to it,
        // giving 290, and with them off the 40 stays.
        EXPECT_FLOAT_EQ(go->GetComponent<engine::RectTransform>()->OffsetMin().y, active ? 290 : 40);
        // Removes this turn's list at once, so it is gone before the configuration changes for the
        // next turn.
        engine::Object::DestroyImmediate(go);
    }
}

} // namespace
