/*
 * Builds tweens that move one property of a UI component from its present value to an end value.
 * Each function hands Make a getter and a setter, and Make wraps them for Tweens::To and ties the
 * tween to the component. The lambdas go through the component's public accessors, so a tweened
 * change takes the same path as a direct call to the setter.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace engine {

namespace {
// A tween of one property of a component through a getter and a setter on it, tied to the component.
template <class C, class T, class Get, class Set>
Tween Make(C& component, T end, float duration, Get get, Set set) {
    // The lambdas run long after this call has returned, so they hold a handle instead of the
    // reference and look the component up each time they run.
    Handle<C> handle(&component);
    return Tweens::To(
               [handle, get]() -> T {
                   C* c = handle.Get();
                   // With the component gone the getter still has to return something, so it gives
                   // a default value; the setter below then writes nothing.
                   return c ? get(*c) : T{};
               },
               [handle, set](T value) {
                   if (C* c = handle.Get()) {
                       set(*c, value);
                   }
               },
               end, duration)
        .SetTarget(&component)
        .SetLink(&component);
}
} // namespace

Tween UiTweens::Fade(Graphic& graphic, float alpha, float duration) {
    return Make(
        graphic, alpha, duration, [](Graphic& g) { return g.Alpha(); },
        [](Graphic& g, float a) { g.SetAlpha(a); });
}

Tween UiTweens::Fade(CanvasGroup& group, float alpha, float duration) {
    return Make(
        group, alpha, duration, [](CanvasGroup& g) { return g.Alpha(); },
        [](CanvasGroup& g, float a) { g.SetAlpha(a); });
}

Tween UiTweens::ColorTo(Graphic& graphic, Color color, float duration) {
    return Make(
        graphic, color, duration, [](Graphic& g) { return g.GetColor(); },
        [](Graphic& g, Color c) { g.SetColor(c); });
}

Tween UiTweens::FillAmount(Image& image, float amount, float duration) {
    return Make(
        image, amount, duration, [](Image& i) { return i.FillAmount(); },
        [](Image& i, float a) { i.SetFillAmount(a); });
}

// Writes both axes on every step, so a concurrent AnchorPosX or AnchorPosY on the same rectangle
// would compete with it for the value.
Tween UiTweens::AnchorPos(RectTransform& rect, Vec2 position, float duration) {
    return Make(
        rect, position, duration, [](RectTransform& r) { return r.AnchoredPosition(); },
        [](RectTransform& r, Vec2 p) { r.SetAnchoredPosition(p); });
}

Tween UiTweens::AnchorPosX(RectTransform& rect, float x, float duration) {
    return Make(
        rect, x, duration, [](RectTransform& r) { return r.AnchoredPosition().x; },
        [](RectTransform& r, float v) {
            // The other axis is read again at each write, not captured at the start, so an
            // AnchorPosY tween or a direct move can run at the same time without being undone.
            r.SetAnchoredPosition({v, r.AnchoredPosition().y});
        });
}

Tween UiTweens::AnchorPosY(RectTransform& rect, float y, float duration) {
    return Make(
        rect, y, duration, [](RectTransform& r) { return r.AnchoredPosition().y; },
        [](RectTransform& r, float v) {
            // Keeps the current x for the same reason as AnchorPosX keeps y.
            r.SetAnchoredPosition({r.AnchoredPosition().x, v});
        });
}

Tween UiTweens::SizeDelta(RectTransform& rect, Vec2 size, float duration) {
    return Make(
        rect, size, duration, [](RectTransform& r) { return r.SizeDelta(); },
        [](RectTransform& r, Vec2 s) { r.SetSizeDelta(s); });
}

Tween UiTweens::Value(Slider& slider, float value, float duration) {
    return Make(
        slider, value, duration, [](Slider& s) { return s.Value(); },
        [](Slider& s, float v) { s.SetValue(v); });
}

// Sets both axes together; the two functions below use the setter of a single axis and leave the
// other one to its owner.
Tween UiTweens::NormalizedPos(ScrollRect& scroll, Vec2 position, float duration) {
    return Make(
        scroll, position, duration, [](ScrollRect& s) { return s.NormalizedPosition(); },
        [](ScrollRect& s, Vec2 p) { s.SetNormalizedPosition(p); });
}

Tween UiTweens::HorizontalNormalizedPos(ScrollRect& scroll, float position, float duration) {
    return Make(
        scroll, position, duration, [](ScrollRect& s) { return s.HorizontalNormalizedPosition(); },
        [](ScrollRect& s, float p) { s.SetHorizontalNormalizedPosition(p); });
}

Tween UiTweens::VerticalNormalizedPos(ScrollRect& scroll, float position, float duration) {
    return Make(
        scroll, position, duration, [](ScrollRect& s) { return s.VerticalNormalizedPosition(); },
        [](ScrollRect& s, float p) { s.SetVerticalNormalizedPosition(p); });
}

} // namespace engine
