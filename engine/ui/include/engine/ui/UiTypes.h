#pragma once
// Small value types shared by the UI components: axes, anchors inside a box, paddings.
#include <cstdint>

#include "engine/base/Math.h"

namespace engine {

enum class Axis : uint8_t { Horizontal, Vertical };

constexpr int AxisIndex(Axis axis) {
    return axis == Axis::Horizontal ? 0 : 1;
}
constexpr float AxisValue(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
constexpr void SetAxisValue(Vec2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

// Where content sits inside a box (text alignment, a layout group's child alignment).
enum class TextAnchor : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 (left/top), 0.5 (centre) or 1 (right/bottom) along an axis; the vertical value counts from the top.
constexpr float AnchorFraction(TextAnchor anchor, int axis) {
    const int i = static_cast<int>(anchor);
    return (axis == 0 ? i % 3 : i / 3) * 0.5f;
}

// Inner margins in canvas units (template form: [left, right, top, bottom]).
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    constexpr float Horizontal() const { return left + right; }
    constexpr float Vertical() const { return top + bottom; }
    constexpr bool operator==(const RectOffset&) const = default;
};

} // namespace engine
