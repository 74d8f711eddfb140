#pragma once
// The meshes of images: a plain quad, a 9-slice, and the filled shapes (a bar along an axis, or a pie swept
// around a corner, an edge's midpoint or the centre). Rectangles are in canvas units; uv rectangles in
// texture space (y up). Pure functions, so the shapes can be checked without drawing.
#include <cstdint>

#include "engine/base/Math.h"

namespace engine {

class UiMesh;

enum class ImageType : uint8_t { Simple, Sliced, Tiled, Filled };
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// fillOrigin values per fill method.
enum class OriginHorizontal : uint8_t { Left, Right };
enum class OriginVertical : uint8_t { Bottom, Top };
enum class Origin90 : uint8_t { BottomLeft, TopLeft, TopRight, BottomRight };
enum class Origin180 : uint8_t { Bottom, Left, Top, Right };
enum class Origin360 : uint8_t { Bottom, Right, Top, Left };

class ImageGeometry {
public:
    static void Simple(UiMesh& mesh, const Rect& rect, const Rect& uv);
    // border: left, bottom, right, top in canvas units (shrunk proportionally when the rectangle is smaller
    // than two borders); uvBorder: the same borders as fractions of the texture. Without fillCenter the
    // middle cell is left out.
    static void Sliced(UiMesh& mesh, const Rect& rect, const Rect& uv, Vec4 border, Vec4 uvBorder,
                       bool fillCenter = true);
    // amount 0..1. Horizontal and Vertical cut the quad from the origin side; the radial methods sweep
    // clockwise or counter-clockwise from the origin: Radial90 around a corner, Radial180 around the
    // midpoint of an edge, Radial360 around the centre starting at the origin edge's midpoint.
    static void Filled(UiMesh& mesh, const Rect& rect, const Rect& uv, FillMethod method, int origin,
                       float amount, bool clockwise);
    // The largest rectangle of the given aspect (width / height) inside `rect`, placed by `pivot`.
    static Rect PreserveAspect(const Rect& rect, float aspect, Vec2 pivot);
};

} // namespace engine
