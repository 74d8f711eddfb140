#pragma once
// Themes. Nothing redraws a screen when the player switches between the default (light) and the dark theme:
// every themed element carries a ThemeChanger that recolours its own image, text element or camera
// background when it wakes and again at every GlobalGameData::OnThemeUpdatedEvent. The subscription lasts
// from its first wake to its destruction, so an element that is inactive at the switch is recoloured too.
//
// ThemePalette names the colours the screens share, so that templates and code pick the same light and dark
// tones: a template sets "palette": "<name>" and gets that pair for whichever colours it does not set
// itself.
//
// Index: [ThemePalette] [ThemeChanger]
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/state/ThemeTypes.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class FieldVisitor;
class Image;
class Material;
class Sprite;
class Text;
} // namespace engine

namespace quillmoor::ui {

// [ThemePalette] A named pair of colours per theme: for images (and camera backgrounds) and for texts.
struct ThemeColors {
    engine::Color defaultSprites;
    engine::Color darkSprites;
    engine::Color defaultTexts;
    engine::Color darkTexts;
};

class ThemePalette {
public:
    // The names: "Background" (the screen behind everything), "Panel" (cards, windows and bars on it),
    // "PanelAccent" (the header strips and tabs of a panel), "Text" (body text), "TextMuted" (captions),
    // "Button" (a tinted button face keeps its colour in light, dims in dark), "Icon" (pictograms drawn
    // white, tinted).
    static std::optional<ThemeColors> Find(std::string_view name);
    // The colours of `name` in `theme` (Dark is dark, anything else default); white / black when unknown.
    static engine::Color SpriteColor(std::string_view name, ThemeTypes theme);
    static engine::Color TextColor(std::string_view name, ThemeTypes theme);
};

// [ThemeChanger]
class ThemeChanger : public engine::Component {
public:
    // [Template fields] Colours are RGBA 0..1; these defaults hold where the template sets nothing (and no
    // palette gives a value).
    engine::Color darkThemeColorSprites{0.5f, 0.5f, 0.5f, 1};
    engine::Color darkThemeColorTexts{1, 1, 1, 1};
    std::shared_ptr<engine::Sprite> darkThemeSprite;
    std::shared_ptr<engine::Material> darkThemeFontMaterial;
    engine::Color defaultThemeColorSprites{1, 1, 1, 1};
    engine::Color defaultThemeColorTexts{0, 0, 0, 1};
    std::shared_ptr<engine::Sprite> defaultThemeSprite;
    std::shared_ptr<engine::Material> defaultThemeFontMaterial;
    std::string palette; // a ThemePalette name; fills the colours the template leaves unset

    ~ThemeChanger() override;

    // Applies the current theme (GlobalGameData::CurrentTheme; the argument is not consulted, so a handler
    // that runs late still applies what holds now). The handler of the theme change event.
    void UpdateColors(ThemeTypes needTheme);
    // The image colour of the current theme.
    engine::Color CurImageColor() const;
    // The text colour of the current theme.
    engine::Color CurTextColor() const;
    // Replaces the dark and the default text colours and applies the current theme at once.
    void SetNewColorForText(engine::Color colordark, engine::Color colorlight);

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Unsubscribe();

    engine::Handle<engine::Image> mImg;
    engine::Handle<engine::Text> mText;
    engine::Handle<engine::Camera> mCam;
    bool mSubscribed = false;
};

} // namespace quillmoor::ui
