/*
 * Recolours an element's image, text and camera background for the current theme, from colours
 * held in its own fields. Those are filled while the fields are visited, first from a named
 * palette entry and then from the template's own values. Awake finds the targets, subscribes to
 * the theme event and paints once; from then on the event repaints through the same UpdateColors.
 * The theme is read from GlobalGameData at each paint and not stored here.
 */
#include "ui/toolkit/ThemeChanger.h"

#include <array>
#include <utility>

#include "core/state/GlobalGameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderFields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quillmoor::ui {

namespace {

// Turns 0..255 channels into opaque 0..1 colours: Rgb(46, 42, 58) gives about 0.18, 0.16, 0.23.
// Nothing is clamped, so arguments must stay in range.
constexpr engine::Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f, static_cast<float>(b) / 255.f, 1};
}

// Images are mostly light pictures tinted by their colour, so a dark tone is a multiplier of the picture;
// texts take their colour as it stands.
struct NamedColors {
    std::string_view name;
    ThemeColors colors;
};
// The four colours fill ThemeColors by position: default sprites, dark sprites, default texts,
// dark texts. Reordering that struct would silently swap them here. For "Panel", an image is white
// in the default theme and 86, 80, 106 in the dark one. The array size has to grow with a new
// entry.
constexpr std::array<NamedColors, 7> kPalette = {{
    {"Background", {Rgb(255, 255, 255), Rgb(46, 42, 58), Rgb(91, 75, 114), Rgb(236, 230, 245)}},
    {"Panel", {Rgb(255, 255, 255), Rgb(86, 80, 106), Rgb(91, 75, 114), Rgb(236, 230, 245)}},
    {"PanelAccent", {Rgb(255, 255, 255), Rgb(120, 110, 150), Rgb(91, 75, 114), Rgb(245, 240, 252)}},
    {"Text", {Rgb(255, 255, 255), Rgb(255, 255, 255), Rgb(91, 75, 114), Rgb(236, 230, 245)}},
    {"TextMuted", {Rgb(255, 255, 255), Rgb(255, 255, 255), Rgb(110, 106, 120), Rgb(190, 182, 206)}},
    {"Button", {Rgb(255, 255, 255), Rgb(190, 184, 204), Rgb(255, 255, 255), Rgb(255, 255, 255)}},
    {"Icon", {Rgb(255, 255, 255), Rgb(220, 214, 232), Rgb(91, 75, 114), Rgb(236, 230, 245)}},
}};

bool IsDark(ThemeTypes theme) {
    return theme == ThemeTypes::Dark;
}

} // namespace

// [ThemePalette]

std::optional<ThemeColors> ThemePalette::Find(std::string_view name) {
    for (const NamedColors& entry : kPalette) {
        // The match is exact and case-sensitive, so "panel" does not find "Panel".
        if (entry.name == name) {
            return entry.colors;
        }
    }
    return std::nullopt;
}

engine::Color ThemePalette::SpriteColor(std::string_view name, ThemeTypes theme) {
    const std::optional<ThemeColors> c = Find(name);
    if (!c) {
        // White as a multiplier leaves the picture's own colours unchanged.
        return engine::Color::White();
    }
    return IsDark(theme) ? c->darkSprites : c->defaultSprites;
}

engine::Color ThemePalette::TextColor(std::string_view name, ThemeTypes theme) {
    const std::optional<ThemeColors> c = Find(name);
    if (!c) {
        return engine::Color::Black();
    }
    return IsDark(theme) ? c->darkTexts : c->defaultTexts;
}

// [ThemeChanger]

ThemeChanger::~ThemeChanger() {
    Unsubscribe();
}

void ThemeChanger::VisitFields(engine::FieldVisitor& v) {
    // The palette first, so that colours the template sets itself win over it.
    v.Field("palette", palette);
    // Fills all four colours, which the visits below may then replace one by one: "Panel" plus an
    // own darkThemeColorTexts keeps the other three from the palette. With a copier this is
    // skipped, and the colours are visited as they stand.
    if (!v.Copier() && !palette.empty()) {
        if (const std::optional<ThemeColors> c = ThemePalette::Find(palette)) {
            darkThemeColorSprites = c->darkSprites;
            darkThemeColorTexts = c->darkTexts;
            defaultThemeColorSprites = c->defaultSprites;
            defaultThemeColorTexts = c->defaultTexts;
        } else {
            // The colours keep the values they had, so an unknown name leaves the class defaults
            // in place.
            v.Error("unknown theme palette \"" + palette + "\"");
        }
    }
    v.Field("darkThemeColorSprites", darkThemeColorSprites);
    v.Field("darkThemeColorTexts", darkThemeColorTexts);
    v.Field("darkThemeSprite", darkThemeSprite);
    v.Field("darkThemeFontMaterial", darkThemeFontMaterial);
    v.Field("defaultThemeColorSprites", defaultThemeColorSprites);
    v.Field("defaultThemeColorTexts", defaultThemeColorTexts);
    v.Field("defaultThemeSprite", defaultThemeSprite);
    v.Field("defaultThemeFontMaterial", defaultThemeFontMaterial);
}

void ThemeChanger::Awake() {
    engine::GameObject* go = GetGameObject();
    // Any of the three may be missing; UpdateColors skips a target whose handle is empty.
    mImg = engine::Handle<engine::Image>(go->GetComponent<engine::Image>());
    mText = engine::Handle<engine::Text>(go->GetComponent<engine::Text>());
    mCam = engine::Handle<engine::Camera>(go->GetComponent<engine::Camera>());
    // Remove before Add keeps one subscription should Awake run twice.
    GlobalGameData::OnThemeUpdatedEvent.Remove(this, &ThemeChanger::UpdateColors);
    GlobalGameData::OnThemeUpdatedEvent.Add(this, &ThemeChanger::UpdateColors);
    mSubscribed = true;
    UpdateColors(GlobalGameData::CurrentTheme());
}

void ThemeChanger::OnDestroy() {
    Unsubscribe();
}

void ThemeChanger::Unsubscribe() {
    // The flag is cleared as it is read, so OnDestroy followed by the destructor removes the
    // handler once.
    if (std::exchange(mSubscribed, false)) {
        GlobalGameData::OnThemeUpdatedEvent.Remove(this, &ThemeChanger::UpdateColors);
    }
}

engine::Color ThemeChanger::CurImageColor() const {
    return IsDark(GlobalGameData::CurrentTheme()) ? darkThemeColorSprites : defaultThemeColorSprites;
}

engine::Color ThemeChanger::CurTextColor() const {
    return IsDark(GlobalGameData::CurrentTheme()) ? darkThemeColorTexts : defaultThemeColorTexts;
}

void ThemeChanger::UpdateColors(ThemeTypes /*needTheme*/) {
    const bool dark = IsDark(GlobalGameData::CurrentTheme());
    if (engine::Image* img = mImg.Get()) {
        img->SetColor(dark ? darkThemeColorSprites : defaultThemeColorSprites);
        // A single picture of a pair says nothing about the other theme: the picture stays.
        if (darkThemeSprite && defaultThemeSprite) {
            img->SetSprite(dark ? darkThemeSprite : defaultThemeSprite);
        }
    }
    if (engine::Text* text = mText.Get()) {
        text->SetColor(dark ? darkThemeColorTexts : defaultThemeColorTexts);
        // As with the sprites, the material changes only when both themes have one.
        if (darkThemeFontMaterial && defaultThemeFontMaterial) {
            text->SetMaterial(dark ? darkThemeFontMaterial : defaultThemeFontMaterial);
        }
    }
    if (engine::Camera* cam = mCam.Get()) {
        // The camera shares the sprite colours; there is no separate field for backgrounds.
        cam->SetBackgroundColor(dark ? darkThemeColorSprites : defaultThemeColorSprites);
    }
}

void ThemeChanger::SetNewColorForText(engine::Color colordark, engine::Color colorlight) {
    // Overwrites the fields themselves, so later theme changes use the new pair too, in place of
    // palette or template values.
    darkThemeColorTexts = colordark;
    defaultThemeColorTexts = colorlight;
    UpdateColors(GlobalGameData::CurrentTheme());
}

} // namespace quillmoor::ui
