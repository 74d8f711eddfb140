#pragma once
// The theme of the gameplay's dissolve curtain (the start curtain over the picture and the screen fade): the
// effect's main colour and its two edge colours per theme, applied when the object wakes and again at every
// theme change, also while the object is inactive. It lives with the screens because the effect belongs to
// gameplay, which sits below them.
#include "core/state/ThemeTypes.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class FieldVisitor;
}
namespace quillmoor::gameplay {
class SpriteRendererDissolveFxModified;
}

namespace quillmoor::ui {

class FadeFX : public engine::Component {
public:
    // [Template fields]
    engine::Handle<gameplay::SpriteRendererDissolveFxModified> fx; // the own object's effect when unset
    engine::Color defaultColor = engine::Color::White();
    engine::Color darkColor = engine::Color::White();
    engine::Color defaultColorEdge0 = engine::Color::White();
    engine::Color darkColorEdge0 = engine::Color::White();
    engine::Color defaultColorEdge1 = engine::Color::White();
    engine::Color darkColorEdge1 = engine::Color::White();

    ~FadeFX() override;

    // The colours of `theme` onto the effect; any theme other than Default and Dark changes nothing.
    void OnThemeChanged(ThemeTypes theme);

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    bool mSubscribed = false;
};

} // namespace quillmoor::ui
