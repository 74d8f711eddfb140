/*
 * Gives the mask area in screen space as the upright box around the rectangle's four corners. A
 * rotated rectangle therefore gets a larger box: a square of side 100 turned by 45 degrees covers
 * about 141 each way.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/RectTransform.h"

namespace engine {

Rect RectMask2D::ScreenRect() const {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) {
        return {};
    }
    Vec3 corners[4];
    rect->GetWorldCorners(corners);
    Vec2 lo = rect->WorldToScreenPoint(corners[0]), hi = lo;
    for (const Vec3& c : corners) {
        const Vec2 p = rect->WorldToScreenPoint(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectMask2D::ContainsScreenPoint(Vec2 screen) const {
    return ScreenRect().Contains(screen);
}

} // namespace engine
