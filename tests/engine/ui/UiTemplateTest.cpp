/*
 * Builds object trees from JSON templates and compares what the components report with the values
 * in the JSON. The popup template is written to a resource file and loaded by path, while the
 * smaller ones are parsed in place and passed to InstantiateJson. Trees that build are stepped one
 * frame before they are checked. Templates that are refused give a null root, and the reason is
 * read from Templates::LastError.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "engine/core/Template.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace uitest {
namespace {

class UiTemplateTest : public UiTest {
protected:
    // Writes a blank 64 x 64 picture and, beside it under the same base name, the sprite
    // description with its borders. Borders of 20 leave a 24 x 24 centre for the sliced image. The
    // directory must exist before the PNG is saved, and a failed save is a fatal failure that
    // keeps the test body from running.
    void SetUp() override {
        Bitmap picture(64, 64, PixelFormat::RGBA8);
        std::filesystem::create_directories(m_resources.File("ui"));
        ASSERT_TRUE(picture.SavePng(m_resources.File("ui/button_green.png")));
        WriteResource("ui/button_green.sprite.json", R"({"border": [20, 20, 20, 20]})");
    }
};

TEST_F(UiTemplateTest, ScreenTemplateBuildsRectanglesImagesButtonsAndReferences) {
    // The ScrollRect's reference is a path from the template's root, and it names an object that
    // appears later in the document, among the list's own children. It can therefore be resolved
    // only once that child exists.
    WriteResource("prefabs/Screens/Popup.json", R"({
      "name": "Popup",
      "components": [
        { "type": "RectTransform", "stretch": true },
        { "type": "Canvas", "sortingOrder": 3 },
        { "type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5 } ],
      "children": [
        { "name": "Window", "components": [ { "type": "RectTransform", "sizeDelta": [900, 700] } ],
          "children": [
            { "name": "OkBtn", "components": [
                { "type": "RectTransform", "anchoredPosition": [0, -220], "sizeDelta": [400, 140] },
                { "type": "Image", "sprite": "ui/button_green", "imageType": "Sliced", "color": "#80FF80" },
                { "type": "Button", "transition": "Scale", "pressedScale": 0.9 } ] },
            { "name": "Title", "components": [
                { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                  "sizeDelta": [-40, 120] },
                { "type": "Text", "text": "Hello", "fontSize": 60, "alignment": "MiddleCenter",
                  "fontStyle": "Bold", "color": [0.2, 0.2, 0.3, 1] } ] },
            { "name": "List", "components": [
                { "type": "RectTransform", "sizeDelta": [800, 300] },
                { "type": "ScrollRect", "content": { "ref": "Window/List/Content" }, "horizontal": false,
                  "movementType": "Clamped" } ],
              "children": [
                { "name": "Content", "components": [
                    { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1] },
                    { "type": "VerticalLayoutGroup", "padding": [10, 10, 20, 20], "spacing": 8,
                      "childAlignment": "UpperCenter" } ] } ] } ] } ] })");
    // The path is given without the .json ending that the file was written with.
    GameObject* root = Templates::Instantiate("prefabs/Screens/Popup");
    ASSERT_NE(root, nullptr) << Templates::LastError();
    Step();
    auto* canvas = root->GetComponent<Canvas>();
    EXPECT_EQ(canvas->SortingOrder(), 3);
    EXPECT_TRUE(canvas->IsRootCanvas());

    GameObject* ok = root->Find("Window/OkBtn");
    auto* image = ok->GetComponent<Image>();
    ASSERT_NE(image->GetSprite(), nullptr);
    EXPECT_EQ(image->Type(), ImageType::Sliced);
    // The hex channel 80 is 128, and 128 / 255 = 0.5019608; FF gives 1. The string has no alpha
    // digits, and alpha comes out as 1.
    EXPECT_EQ(image->GetColor(), (Color{0.5019608f, 1, 0.5019608f, 1}));
    // The border comes from the sprite description written in SetUp, not from the template.
    EXPECT_EQ(image->BorderUnits(), (Vec4{20, 20, 20, 20}));
    EXPECT_EQ(ok->GetComponent<Button>()->GetTransition(), Selectable::Transition::Scale);
    EXPECT_EQ(ok->GetComponent<RectTransform>()->AnchoredPosition(), (Vec2{0, -220}));

    auto* title = root->Find("Window/Title")->GetComponent<Text>();
    EXPECT_EQ(title->GetText(), "Hello");
    EXPECT_EQ(title->Alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(title->GetFontStyle(), FontStyle::Bold);
    // The anchors span the full width of the 900-unit window, so sizeDelta is added to that: 900 -
    // 40 = 860. Vertically both anchors are at 1, which leaves the height at 0 + 120. The result
    // is in canvas units, so the scaler's factor does not enter into it.
    EXPECT_EQ(title->GetRectTransform()->Size(), (Vec2{860, 120}));

    auto* scroll = root->Find("Window/List")->GetComponent<ScrollRect>();
    // Compares pointers, so the reference must have led to this very component and not to an equal
    // one.
    EXPECT_EQ(scroll->Content(), root->Find("Window/List/Content")->GetComponent<RectTransform>());
    EXPECT_EQ(scroll->GetMovementType(), ScrollRect::MovementType::Clamped);
    EXPECT_FALSE(scroll->Horizontal());
    auto* group = root->Find("Window/List/Content")->GetComponent<VerticalLayoutGroup>();
    EXPECT_EQ(group->Padding(), (RectOffset{10, 10, 20, 20}));
    EXPECT_EQ(group->ChildAlignment(), TextAnchor::UpperCenter);
}

TEST_F(UiTemplateTest, CanvasWithoutARectangleGetsOneAndItsChildrenFollowIt) {
    const Json doc = Json::parse(R"({ "name": "Root", "components": [ { "type": "Canvas" } ],
        "children": [ { "name": "Corner", "components": [
            { "type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
              "sizeDelta": [100, 50] } ] } ] })");
    // The second argument is the name the template goes by; the test of bad fields looks for it in
    // the error text.
    GameObject* root = Templates::InstantiateJson(doc, "prefabs/Root");
    ASSERT_NE(root, nullptr) << Templates::LastError();
    Step();
    ASSERT_NE(root->GetComponent<RectTransform>(), nullptr);
    // Anchors and pivot at (1, 1) put the rectangle's top-right corner on the screen's, at (540,
    // 960). The lower-left corner is then (540 - 100, 960 - 50) = (440, 910). No scaler is
    // present, so one unit is one pixel.
    const Rect r = root->Find("Corner")->GetComponent<RectTransform>()->WorldRect();
    EXPECT_EQ(r, (Rect{440, 910, 100, 50})) << "the top-right corner of the 540 x 960 screen";
}

TEST_F(UiTemplateTest, BadFieldsNameTheTemplateAndTheField) {
    const Json bad = Json::parse(R"({ "name": "Bad", "components": [
        { "type": "RectTransform" }, { "type": "Image", "imageType": "Sideways" } ] })");
    // The RectTransform before the faulty component is valid, yet the whole template is refused
    // and no partial tree is returned.
    EXPECT_EQ(Templates::InstantiateJson(bad, "prefabs/Bad"), nullptr);
    EXPECT_NE(Templates::LastError().find("prefabs/Bad"), std::string::npos) << Templates::LastError();
    EXPECT_NE(Templates::LastError().find("imageType"), std::string::npos) << Templates::LastError();

    // The field is well formed this time; what fails is the resource it names, since SetUp writes
    // only ui/button_green.
    const Json missing = Json::parse(R"({ "name": "Missing", "components": [
        { "type": "RectTransform" }, { "type": "Image", "sprite": "ui/nothing_here" } ] })");
    EXPECT_EQ(Templates::InstantiateJson(missing, "prefabs/Missing"), nullptr);
    EXPECT_NE(Templates::LastError().find("sprite"), std::string::npos) << Templates::LastError();
}

} // namespace
} // namespace uitest
