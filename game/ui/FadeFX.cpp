/*
 * Pushes one of two colour sets onto a dissolve effect. Awake finds the effect, subscribes to the
 * static theme event and applies the theme in force; later changes arrive through the same method.
 * A flag records the subscription so that OnDestroy and the destructor can both end it.
 */
#include "ui/FadeFX.h"

#include <utility>

#include "core/state/GlobalGameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "gameplay/SpriteRendererDissolveFxModified.h"

namespace quillmoor::ui {

FadeFX::~FadeFX() {
    // Covers an object that goes without OnDestroy; after OnDestroy the flag is down and this does
    // nothing.
    Unsubscribe();
}

void FadeFX::VisitFields(engine::FieldVisitor& v) {
    v.Field("fx", fx);
    v.Field("defaultColor", defaultColor);
    v.Field("darkColor", darkColor);
    v.Field("defaultColorEdge0", defaultColorEdge0);
    v.Field("darkColorEdge0", darkColorEdge0);
    v.Field("defaultColorEdge1", defaultColorEdge1);
    v.Field("darkColorEdge1", darkColorEdge1);
}

void FadeFX::Awake() {
    if (!fx.Get()) {
        fx = engine::Handle<gameplay::SpriteRendererDissolveFxModified>(
            GetGameObject()->GetComponent<gameplay::SpriteRendererDissolveFxModified>());
    }
    // Removed first so that a repeated Awake leaves one subscription, not two.
    GlobalGameData::OnThemeUpdatedEvent.Remove(this, &FadeFX::OnThemeChanged);
    GlobalGameData::OnThemeUpdatedEvent.Add(this, &FadeFX::OnThemeChanged);
    mSubscribed = true;
    // Applied directly, without waiting for the next theme event.
    OnThemeChanged(GlobalGameData::CurrentTheme());
}

void FadeFX::OnDestroy() {
    Unsubscribe();
}

void FadeFX::Unsubscribe() {
    if (std::exchange(mSubscribed, false)) {
        GlobalGameData::OnThemeUpdatedEvent.Remove(this, &FadeFX::OnThemeChanged);
    }
}

void FadeFX::OnThemeChanged(ThemeTypes theme) {
    gameplay::SpriteRendererDissolveFxModified* effect = fx.Get();
    if (!effect) {
        return;
    }
    if (theme == ThemeTypes::Dark) {
        effect->SetMainColor(darkColor);
        effect->SetEdge0Color(darkColorEdge0);
        effect->SetEdge1Color(darkColorEdge1);
    } else if (theme == ThemeTypes::Default) {
        effect->SetMainColor(defaultColor);
        effect->SetEdge0Color(defaultColorEdge0);
        effect->SetEdge1Color(defaultColorEdge1);
    }
}

} // namespace quillmoor::ui
