#pragma once
// Clips everything drawn below its object to its rectangle (a scissor rectangle in screen pixels, so the
// rectangle should not be rotated), culls graphics entirely outside it, and keeps the pointer from hitting
// anything below it outside the rectangle. Masks nest by intersection.
//
// Template fields: none.
#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace engine {

class RectMask2D final : public Component {
public:
    // The rectangle in screen pixels (origin at the lower-left corner).
    Rect ScreenRect() const;
    bool ContainsScreenPoint(Vec2 screen) const;
};

} // namespace engine
