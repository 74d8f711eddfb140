#pragma once
// What a 2D orthographic camera contributes to drawing: data and matrices only, so that the camera
// component of the object model can be a thin shell over it. The conversions are pure functions.
//
// Spaces (all y-up):
// - world: units of the scene;
// - viewport: 0..1 across the camera's own viewport rectangle (0,0 its lower-left corner);
// - screen: pixels of the whole render target, (0,0) its lower-left corner.
#include "engine/base/Math.h"
#include "engine/render/Mat4.h"
#include "engine/render/RenderTypes.h"

namespace engine {

enum class CameraClear : uint8_t { SolidColor, Nothing };

struct CameraView {
    float orthographicSize = 5;        // half the view's height in world units
    float aspect = 0;                  // width / height; 0: taken from the viewport's pixel size
    Vec2 position;                     // world position of the view's centre
    Rect viewportRect{0, 0, 1, 1};     // normalised rectangle of the target this camera draws into
    Color backgroundColor{0, 0, 0, 1}; // cleared to inside the viewport rect
    CameraClear clear = CameraClear::SolidColor;
    float depth = 0; // drawing order among cameras (lower first); kept by the caller
};

namespace view {

// The viewport rect clamped to 0..1 (a rect reaching outside the target is cut, as cameras do).
Rect ClampedViewportRect(const CameraView& view);
// The camera's rectangle in target pixels (floating point, for conversions).
Rect PixelRect(const CameraView& view, IntSize target);
// The same rectangle with its edges rounded to whole pixels (GL viewport and scissor).
IntRect PixelRectInt(const CameraView& view, IntSize target);
float Aspect(const CameraView& view, IntSize target);
// Half the visible width and height in world units.
Vec2 HalfExtents(const CameraView& view, IntSize target);
// World to clip space for this camera.
Mat4 ViewProjection(const CameraView& view, IntSize target);

Vec2 WorldToViewport(const CameraView& view, IntSize target, Vec2 world);
Vec2 ViewportToWorld(const CameraView& view, IntSize target, Vec2 viewport);
Vec2 ViewportToScreen(const CameraView& view, IntSize target, Vec2 viewport);
Vec2 ScreenToViewport(const CameraView& view, IntSize target, Vec2 screen);
Vec2 WorldToScreen(const CameraView& view, IntSize target, Vec2 world);
Vec2 ScreenToWorld(const CameraView& view, IntSize target, Vec2 screen);
// Whether a screen point falls inside the camera's pixel rectangle.
bool ScreenPointInView(const CameraView& view, IntSize target, Vec2 screen);

} // namespace view
} // namespace engine
