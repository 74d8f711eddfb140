/*
 * Converts points between world units, viewport coordinates (0..1 across the camera's view) and
 * screen pixels for an orthographic 2D camera. The functions keep no state: each result follows
 * from the CameraView and target size passed in. HalfExtents links world to viewport and PixelRect
 * links viewport to screen; the world-to-screen conversions chain the two.
 */
#include "engine/render/CameraView.h"

#include <cmath>

namespace engine::view {

namespace {
constexpr float kNearPlane = -1000.0f; // 2D: z only orders nothing, keep every z visible
constexpr float kFarPlane = 1000.0f;
} // namespace

// Clamps the edges rather than the size, so a part hanging outside is cut off: x -0.25 with width
// 0.5 becomes x 0 with width 0.25. A negative width or height ends up as 0.
Rect ClampedViewportRect(const CameraView& view) {
    const Rect& r = view.viewportRect;
    float x0 = math::Clamp01(r.x);
    float y0 = math::Clamp01(r.y);
    float x1 = math::Clamp01(r.x + r.width);
    float y1 = math::Clamp01(r.y + r.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect PixelRect(const CameraView& view, IntSize target) {
    Rect r = ClampedViewportRect(view);
    float w = static_cast<float>(target.width);
    float h = static_cast<float>(target.height);
    return {r.x * w, r.y * h, r.width * w, r.height * h};
}

// Rounds edges, not sizes, so adjoining viewports share an edge without gap or overlap. On a
// target 101 pixels wide, two halves become 0..51 and 51..101.
IntRect PixelRectInt(const CameraView& view, IntSize target) {
    Rect r = ClampedViewportRect(view);
    int x0 = static_cast<int>(std::lround(r.x * target.width));
    int y0 = static_cast<int>(std::lround(r.y * target.height));
    int x1 = static_cast<int>(std::lround((r.x + r.width) * target.width));
    int y1 = static_cast<int>(std::lround((r.y + r.height) * target.height));
    return {x0, y0, x1 - x0, y1 - y0};
}

// A positive aspect in the view overrides the shape of its pixel rectangle; a rectangle without
// height falls back to 1 instead of dividing by zero.
float Aspect(const CameraView& view, IntSize target) {
    if (view.aspect > 0) {
        return view.aspect;
    }
    Rect px = PixelRect(view, target);
    return px.height > 0 ? px.width / px.height : 1.0f;
}

// orthographicSize is half the visible height: size 5 at aspect 2 shows 20 by 10 units.
Vec2 HalfExtents(const CameraView& view, IntSize target) {
    return {view.orthographicSize * Aspect(view, target), view.orthographicSize};
}

Mat4 ViewProjection(const CameraView& view, IntSize target) {
    Vec2 half = HalfExtents(view, target);
    return Mat4::Ortho(view.position.x - half.x, view.position.x + half.x, view.position.y - half.y,
                       view.position.y + half.y, kNearPlane, kFarPlane);
}

Vec2 WorldToViewport(const CameraView& view, IntSize target, Vec2 world) {
    Vec2 half = HalfExtents(view, target);
    // A view without extent maps everything to its centre, which avoids a division by zero.
    if (half.x == 0 || half.y == 0) {
        return {0.5f, 0.5f};
    }
    return {(world.x - view.position.x) / (2 * half.x) + 0.5f,
            (world.y - view.position.y) / (2 * half.y) + 0.5f};
}

Vec2 ViewportToWorld(const CameraView& view, IntSize target, Vec2 viewport) {
    Vec2 half = HalfExtents(view, target);
    return {view.position.x + (viewport.x - 0.5f) * 2 * half.x,
            view.position.y + (viewport.y - 0.5f) * 2 * half.y};
}

// The pixel rectangle's origin counts too: for the right half of an 800-pixel target, viewport x
// 0.5 lands at 400 + 0.5 * 400 = 600.
Vec2 ViewportToScreen(const CameraView& view, IntSize target, Vec2 viewport) {
    Rect px = PixelRect(view, target);
    return {px.x + viewport.x * px.width, px.y + viewport.y * px.height};
}

Vec2 ScreenToViewport(const CameraView& view, IntSize target, Vec2 screen) {
    Rect px = PixelRect(view, target);
    // An empty pixel rectangle, such as a viewport wholly off the target, gives (0, 0) instead of
    // a division by zero.
    if (px.width == 0 || px.height == 0) {
        return {0, 0};
    }
    return {(screen.x - px.x) / px.width, (screen.y - px.y) / px.height};
}

Vec2 WorldToScreen(const CameraView& view, IntSize target, Vec2 world) {
    return ViewportToScreen(view, target, WorldToViewport(view, target, world));
}

Vec2 ScreenToWorld(const CameraView& view, IntSize target, Vec2 screen) {
    return ViewportToWorld(view, target, ScreenToViewport(view, target, screen));
}

bool ScreenPointInView(const CameraView& view, IntSize target, Vec2 screen) {
    return PixelRect(view, target).Contains(screen);
}

} // namespace engine::view
