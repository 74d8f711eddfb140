#pragma once
// Walks a root canvas's tree in drawing order: to draw it into the open overlay (graphics under masks and
// CanvasGroup alphas), or to find the raycast targets under a screen point.
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class SpriteBatcher;

class CanvasRenderer {
public:
    static void Draw(Canvas& canvas, SpriteBatcher& batcher, IntSize screen);
    // Appends the hits of this canvas, the last drawn first.
    static void Raycast(Canvas& canvas, Vec2 screen, std::vector<RaycastResult>& hits);
};

} // namespace engine
