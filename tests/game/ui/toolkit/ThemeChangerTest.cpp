// Themed elements: images, texts and camera backgrounds recolour themselves when they wake and at every theme
// change, inactive ones too, with picture and material pairs that apply only when both halves are set; the
// curtain effect of gameplay takes its theme colours the same way.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "../PopupFixture.h"
#include "core/state/GlobalGameData.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/SpriteRendererDissolveFxModified.h"
#include "ui/FadeFX.h"
#include "ui/toolkit/ThemeChanger.h"

using quillmoor::ui::FadeFX;
using quillmoor::ui::ThemeChanger;
using quillmoor::ui::ThemePalette;

namespace {

// Each constant equals one of the six-digit strings in the templates below, so "#FF0000" is read
// as {1, 0, 0, 1} with full alpha. The channels are just 0 or 1, which lets the tests compare
// colours exactly, with no rounding tolerance.
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kBlue{0, 0, 1, 1};
constexpr engine::Color kYellow{1, 1, 0, 1};

class ThemeChangerTest : public popuptest::PopupTest {
protected:
    // Builds the template under the fixture's canvas. A gtest ASSERT can't be used in a function
    // that returns a value, so a template that fails is reported through EXPECT_NE with the
    // engine's own message, and the null pointer still goes back to the caller.
    engine::GameObject* Make(const std::string& doc) {
        engine::GameObject* go =
            engine::Templates::InstantiateJson(nlohmann::ordered_json::parse(doc), "themed", m_canvas);
        EXPECT_NE(go, nullptr) << engine::Templates::LastError();
        return go;
    }
};

// An image, a text and a camera, each with its own colours; the text's object starts inactive after it woke.
const char* kThemed = R"({"name": "Root", "components": [{"type": "RectTransform", "stretch": true}],
  "children": [
    {"name": "Img", "components": [{"type": "RectTransform"}, {"type": "Image"},
      {"type": "ThemeChanger", "defaultThemeColorSprites": "#FF0000", "darkThemeColorSprites": "#00FF00",
       "defaultThemeColorTexts": "#0000FF", "darkThemeColorTexts": "#FFFF00"}]},
    {"name": "Txt", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "x"},
      {"type": "ThemeChanger", "defaultThemeColorSprites": "#FF0000", "darkThemeColorSprites": "#00FF00",
       "defaultThemeColorTexts": "#0000FF", "darkThemeColorTexts": "#FFFF00"}]},
    {"name": "Cam", "components": [{"type": "Camera"},
      {"type": "ThemeChanger", "defaultThemeColorSprites": "#FF0000", "darkThemeColorSprites": "#00FF00"}]}]})";

// Walks one set of elements from Default to Dark and back. Sprite and text colours differ within
// each theme, so an element that took the other kind's colour would fail: in Default the image
// must be red while the text is blue.
TEST_F(ThemeChangerTest, EveryElementTakesTheThemeWhenItWakesAndAtEveryChangeInactiveOnesToo) {
    engine::GameObject* root = Make(kThemed);
    Step();
    auto* img = root->Find("Img")->GetComponent<engine::Image>();
    auto* txt = root->Find("Txt")->GetComponent<engine::Text>();
    auto* cam = root->Find("Cam")->GetComponent<engine::Camera>();
    // Default theme at wake: an image takes the sprite colour, a text the text colour, a camera its
    // background from the sprite colour.
    EXPECT_EQ(img->GetColor(), kRed);
    EXPECT_EQ(txt->GetColor(), kBlue);
    EXPECT_EQ(cam->BackgroundColor(), kRed);

    // The text is switched off only after it has woken and taken its first colour. What is tested
    // is therefore that an element already listening goes on listening while inactive, not that
    // one which never woke does.
    root->Find("Txt")->SetActive(false);
    GlobalGameData::SetCurrentTheme(ThemeTypes::Dark); // no frame stepped: the change itself recolours
    EXPECT_EQ(GlobalGameData::CurrentTheme(), ThemeTypes::Dark);
    // The change is also saved at once, Dark being stored as 1. The fallback of -1 keeps a missing
    // save entry from passing for a stored theme.
    EXPECT_EQ(Saves::GetInt("SAVEDATA_THEME", -1), 1);
    EXPECT_EQ(img->GetColor(), kGreen);
    EXPECT_EQ(txt->GetColor(), kYellow) << "an inactive element is recoloured too";
    EXPECT_EQ(cam->BackgroundColor(), kGreen);

    GlobalGameData::SetCurrentTheme(ThemeTypes::Default);
    EXPECT_EQ(img->GetColor(), kRed);
    EXPECT_EQ(txt->GetColor(), kBlue);

    // A destroyed element has left the event: a change after it touches nothing of it.
    const size_t before = GlobalGameData::OnThemeUpdatedEvent.Count();
    engine::Object::DestroyImmediate(root);
    // The template holds three ThemeChanger components, on Img, Txt and Cam, and each accounts for
    // one handler. DestroyImmediate has to remove them before it returns, as no frame runs between
    // the two counts.
    EXPECT_EQ(GlobalGameData::OnThemeUpdatedEvent.Count(), before - 3);
    GlobalGameData::SetCurrentTheme(ThemeTypes::Dark);
}

// The theme is set before the elements exist, so no change event reaches them and the green can
// come only from what they read on waking.
TEST_F(ThemeChangerTest, AnElementMadeInTheDarkThemeWakesDarkAndReadsTheCurrentThemeNotTheArgument) {
    GlobalGameData::SetCurrentTheme(ThemeTypes::Dark);
    engine::GameObject* root = Make(kThemed);
    Step();
    auto* img = root->Find("Img")->GetComponent<engine::Image>();
    EXPECT_EQ(img->GetColor(), kGreen);
    auto* changer = root->Find("Img")->GetComponent<ThemeChanger>();
    // The argument says Default while the game's theme is still Dark. Green afterwards shows that
    // the method looks up the current theme; had it used its argument, the image would have turned
    // red.
    changer->UpdateColors(ThemeTypes::Default); // a late handler still applies what holds now
    EXPECT_EQ(img->GetColor(), kGreen);
    EXPECT_EQ(changer->CurImageColor(), kGreen);
}

// Each row is run against an image and a text carrying the same ThemeChanger fields, because the
// picture pair shows on the image and the material pair on the text.
TEST_F(ThemeChangerTest, PicturesAndMaterialsSwitchOnlyWhenBothOfTheirPairAreSet) {
    struct Case {
        const char* name;
        const char* fields;
        // What a change to Dark must do to the image's sprite and to the text's material. A row
        // with half a pair expects false for both, meaning the element keeps what it had.
        bool pictureSwitches;
        bool materialSwitches;
    };
    const Case cases[] = {
        {"both pictures", R"("defaultThemeSprite": "ui/atlas#frame_window",
                             "darkThemeSprite": "ui/atlas#frame_header")",
         true, false},
        {"only the dark picture", R"("darkThemeSprite": "ui/atlas#frame_header")", false, false},
        {"both materials", R"("defaultThemeFontMaterial": "Materials/TextDefault",
                              "darkThemeFontMaterial": "Materials/UIDefault")",
         false, true},
        {"only the default material", R"("defaultThemeFontMaterial": "Materials/TextDefault")", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row has to wake in Default, since the sprite and material read below serve as the
        // Default look that Dark is compared with.
        GlobalGameData::SetCurrentTheme(ThemeTypes::Default);
        const std::string doc = std::string(R"({"name": "Both", "components": [{"type": "RectTransform"}],
          "children": [
            {"name": "Img", "components": [{"type": "RectTransform"}, {"type": "Image"},
              {"type": "ThemeChanger", )") +
                                c.fields + R"(}]},
            {"name": "Txt", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "x"},
              {"type": "ThemeChanger", )" +
                                c.fields + R"(}]}]})";
        engine::GameObject* root = Make(doc);
        Step();
        auto* img = root->Find("Img")->GetComponent<engine::Image>();
        auto* txt = root->Find("Txt")->GetComponent<engine::Text>();
        const auto spriteBefore = img->GetSprite();
        const auto materialBefore = txt->GetMaterial();
        GlobalGameData::SetCurrentTheme(ThemeTypes::Dark);
        // The inequality gives a bool that is matched with the row's flag, so one line covers both
        // outcomes: a switch that must happen and one that must not.
        EXPECT_EQ(img->GetSprite() != spriteBefore, c.pictureSwitches);
        EXPECT_EQ(txt->GetMaterial() != materialBefore, c.materialSwitches);
        // These templates name no colours, so the component's own Dark defaults show: half grey
        // for images and white for texts.
        EXPECT_EQ(img->GetColor(), (engine::Color{0.5f, 0.5f, 0.5f, 1})) << "the colour changes either way";
        EXPECT_EQ(txt->GetColor(), engine::Color::White());
        GlobalGameData::SetCurrentTheme(ThemeTypes::Default);
        // Holds for each row: a full picture pair switches back to its default half, and an
        // incomplete one never moved the sprite.
        EXPECT_EQ(img->GetSprite(), spriteBefore);
        // Removes this row's elements, so the theme changes of the next row reach only its own.
        engine::Object::DestroyImmediate(root);
    }
}

TEST_F(ThemeChangerTest, NewTextColoursShowAtOnceInTheCurrentTheme) {
    engine::GameObject* root = Make(kThemed);
    Step();
    auto* changer = root->Find("Txt")->GetComponent<ThemeChanger>();
    auto* txt = root->Find("Txt")->GetComponent<engine::Text>();
    // The dark colour comes first and the default one second. With (kRed, kGreen) the text turns
    // green right away under Default, and red once the theme is Dark.
    changer->SetNewColorForText(kRed, kGreen);
    EXPECT_EQ(txt->GetColor(), kGreen);
    EXPECT_EQ(changer->CurTextColor(), kGreen);
    GlobalGameData::SetCurrentTheme(ThemeTypes::Dark);
    EXPECT_EQ(txt->GetColor(), kRed);
}

// A palette works as a fallback for each field separately: here the template sets just the dark
// sprite colour, and the other fields come from "Panel".
TEST_F(ThemeChangerTest, APaletteFillsTheColoursATemplateLeavesUnsetAndAnUnknownOneIsATemplateError) {
    engine::GameObject* root =
        Make(R"({"name": "P", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "ThemeChanger", "palette": "Panel", "darkThemeColorSprites": "#FF0000"}]})");
    Step();
    auto* changer = root->GetComponent<ThemeChanger>();
    EXPECT_EQ(changer->defaultThemeColorSprites, ThemePalette::SpriteColor("Panel", ThemeTypes::Default));
    EXPECT_EQ(changer->darkThemeColorSprites, kRed) << "the template's own colour wins";
    EXPECT_EQ(changer->darkThemeColorTexts, ThemePalette::TextColor("Panel", ThemeTypes::Dark));
    // Makes sure a palette really depends on the theme; a lookup that ignored its second argument
    // would return equal colours here.
    EXPECT_NE(ThemePalette::SpriteColor("Background", ThemeTypes::Dark),
              ThemePalette::SpriteColor("Background", ThemeTypes::Default));

    // Calls the engine directly because Make would count the expected null as a failure.
    engine::GameObject* bad = engine::Templates::InstantiateJson(
        nlohmann::ordered_json::parse(R"({"name": "Q", "components": [{"type": "RectTransform"},
            {"type": "ThemeChanger", "palette": "Nope"}]})"),
        "themed", m_canvas);
    EXPECT_EQ(bad, nullptr);
    EXPECT_NE(engine::Templates::LastError().find("Nope"), std::string::npos)
        << engine::Templates::LastError();
}

// The three colours differ from each other within each theme, red, blue and green in Default, then
// green, yellow and red in Dark, so swapped fields can't pass unnoticed.
TEST_F(ThemeChangerTest, TheCurtainEffectTakesTheColoursOfEachThemeAndIgnoresAnyOther) {
    engine::GameObject* go = Make(R"({"name": "Curtain", "components": [{"type": "SpriteRenderer"},
        {"type": "SpriteRendererDissolveFxModified"},
        {"type": "FadeFX", "defaultColor": "#FF0000", "darkColor": "#00FF00", "defaultColorEdge0": "#0000FF",
         "darkColorEdge0": "#FFFF00", "defaultColorEdge1": "#00FF00", "darkColorEdge1": "#FF0000"}]})");
    Step();
    auto* fx = go->GetComponent<quillmoor::gameplay::SpriteRendererDissolveFxModified>();
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->mainColor, kRed);
    EXPECT_EQ(fx->edgeColor0, kBlue);
    EXPECT_EQ(fx->edgeColor1, kGreen);
    GlobalGameData::SetCurrentTheme(ThemeTypes::Dark);
    EXPECT_EQ(fx->mainColor, kGreen);
    EXPECT_EQ(fx->edgeColor0, kYellow);
    EXPECT_EQ(fx->edgeColor1, kRed);
    // None is neither of the two themes, so the handler must leave the effect alone, and the main
    // colour stays the green of Dark.
    go->GetComponent<FadeFX>()->OnThemeChanged(ThemeTypes::None);
    EXPECT_EQ(fx->mainColor, kGreen);
}

} // namespace
