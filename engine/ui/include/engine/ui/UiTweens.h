#pragma once
// Tween shortcuts for UI properties, on the tweening library's getter/setter form. Each tween's target (for
// Tweens::Kill(target) and friends) and link is the component it animates: it dies with it, without
// callbacks. Start values are read when the tween starts, as every tween does.
#include "engine/base/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class ScrollRect;
class Slider;

class UiTweens {
public:
    // The alpha of an image's or a text's colour (its other channels kept).
    static Tween Fade(Graphic& graphic, float alpha, float duration);
    static Tween Fade(CanvasGroup& group, float alpha, float duration);
    static Tween ColorTo(Graphic& graphic, Color color, float duration);
    static Tween FillAmount(Image& image, float amount, float duration);

    static Tween AnchorPos(RectTransform& rect, Vec2 position, float duration);
    static Tween AnchorPosX(RectTransform& rect, float x, float duration);
    static Tween AnchorPosY(RectTransform& rect, float y, float duration);
    static Tween SizeDelta(RectTransform& rect, Vec2 size, float duration);

    static Tween Value(Slider& slider, float value, float duration);

    static Tween NormalizedPos(ScrollRect& scroll, Vec2 position, float duration);
    static Tween HorizontalNormalizedPos(ScrollRect& scroll, float position, float duration);
    static Tween VerticalNormalizedPos(ScrollRect& scroll, float position, float duration);
};

} // namespace engine
