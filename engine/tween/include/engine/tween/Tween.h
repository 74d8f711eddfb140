#pragma once
// The caller's handle to one tween: a value of one type (float, int, Vec2, Vec3, Color) or a Catmull-Rom
// path, driven from its start to its end value through a getter and a setter. Made by Tweens::To and the
// shortcuts in Tweens; everything shared with sequences is in TweenHandle.
//
// Start values are read through the getter when the tween starts (its first update after the delay, or
// when its sequence reaches it), so a tween appended after another on the same property starts where that
// one ended.
#include "engine/base/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Tween : public TweenHandle<Tween> {
public:
    Tween() = default;
    explicit Tween(detail::TweenId id) : TweenHandle(id) {}

    // The end value (and a From value, and path points) count from the start value: end = start + given.
    Tween& SetRelative(bool relative = true);
    // The duration given at creation is a speed in units per second; the duration follows from the
    // distance at start. Ignored inside sequences.
    Tween& SetSpeedBased(bool speedBased = true);
    // Reversed: starts at the end value given at creation and goes to the value the property has at start.
    Tween& From();
    // Starts at `value` instead of the property's value at start. The type must be the tween's own.
    Tween& From(float value);
    Tween& From(int value);
    Tween& From(Vec2 value);
    Tween& From(Vec3 value);
    Tween& From(Color value);
};

extern template class TweenHandle<Tween>;

} // namespace engine
