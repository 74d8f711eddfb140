/*
 * Turns a rectangle and its texture area into triangles in a UiMesh: a plain quad, a grid of up to
 * nine quads with borders, or the part of a quad left by a fill amount. Straight fills trim the
 * rectangle and its texture area together, while the three radial fills work out a centre, a start
 * angle and a signed sweep and hand them to one shared fan builder. Angles are in radians inside
 * the helpers, counter-clockwise positive, with y pointing up. PreserveAspect emits nothing; it
 * shrinks a rectangle to a given aspect.
 */
#include "engine/ui/ImageGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/ui/UiMesh.h"

namespace engine {

namespace {

constexpr float kEpsilon = 1e-5f;
constexpr float kTwoPi = 2 * kPi;

// Maps a point of `rect` to the same relative place in `uv`, so a cut shape shows a cut image and
// not a squeezed one. With a rectangle 200 wide starting at 0, x = 50 gives fx = 0.25, a quarter
// of the way into uv. A zero width or height maps to the low edge instead of dividing by zero.
Vec2 UvAt(const Rect& rect, const Rect& uv, Vec2 p) {
    const float fx = rect.width != 0 ? (p.x - rect.x) / rect.width : 0;
    const float fy = rect.height != 0 ? (p.y - rect.y) / rect.height : 0;
    return {uv.x + fx * uv.width, uv.y + fy * uv.height};
}

// Where the ray from `c` in direction `angle` leaves the rectangle.
Vec2 RayExit(const Rect& r, Vec2 c, float angle) {
    const Vec2 d{std::cos(angle), std::sin(angle)};
    float t = std::numeric_limits<float>::max();
    // The epsilon keeps a ray that runs along an edge alive. cos and sin of 90 or 180 degrees come
    // out near 1e-7, not 0; with `c` on the bottom edge and d.y that small and negative, the
    // division would give t = 0 and the exit would fall back onto `c`. The direction has length 1,
    // so at least one axis passes the test and t gets a real value.
    if (d.x > kEpsilon) {
        t = std::min(t, (r.XMax() - c.x) / d.x);
    } else if (d.x < -kEpsilon) {
        t = std::min(t, (r.x - c.x) / d.x);
    }
    if (d.y > kEpsilon) {
        t = std::min(t, (r.YMax() - c.y) / d.y);
    } else if (d.y < -kEpsilon) {
        t = std::min(t, (r.y - c.y) / d.y);
    }
    // Rounding can leave `c` slightly past the border; a negative t would send the point
    // backwards.
    t = std::max(t, 0.0f);
    return {c.x + d.x * t, c.y + d.y * t};
}

// A pie of the rectangle around `c` from `start` through `sweep` radians (negative: clockwise). The shape is
// star-shaped around `c` (a rectangle is convex), so a fan from `c` covers it: the start and end exits on
// the border plus every corner passed on the way.
void Pie(UiMesh& mesh, const Rect& rect, const Rect& uv, Vec2 c, float start, float sweep) {
    // From here on, offsets are measured from `start` in the direction of travel, so both
    // directions share the same positive range 0 to `length`.
    const float direction = sweep < 0 ? -1.0f : 1.0f;
    const float length = std::fabs(sweep);
    struct Stop {
        float offset;
        Vec2 point;
    };
    std::vector<Stop> stops;
    stops.push_back({0, RayExit(rect, c, start)});
    const Vec2 corners[4] = {
        {rect.x, rect.y}, {rect.XMax(), rect.y}, {rect.XMax(), rect.YMax()}, {rect.x, rect.YMax()}};
    for (const Vec2& corner : corners) {
        const Vec2 d = corner - c;
        // A corner that coincides with `c` has no direction and adds no area. This is the usual
        // case for Radial90, whose centre is a corner.
        if (d.SqrLength() < kEpsilon * kEpsilon) {
            continue;
        }
        // Example, clockwise from 90 degrees: a corner at 45 degrees gets (45 - 90) * -1 = 45, so
        // it lies 45 degrees into the sweep.
        float offset = (std::atan2(d.y, d.x) - start) * direction;
        offset = std::fmod(offset, kTwoPi);
        // fmod keeps the sign of its input, so a corner behind the start is still negative and is
        // moved up by a full turn.
        if (offset < 0) {
            offset += kTwoPi;
        }
        // A corner at the very start or end is already covered by the border exits; taking it
        // twice would add a triangle without area.
        if (offset > kEpsilon && offset < length - kEpsilon) {
            stops.push_back({offset, corner});
        }
    }
    stops.push_back({length, RayExit(rect, c, start + sweep)});
    // The two exits stay in place at the ends and just the corners between them are sorted, since
    // the loop above finds them in rectangle order and not in sweep order.
    std::sort(stops.begin() + 1, stops.end() - 1,
              [](const Stop& a, const Stop& b) { return a.offset < b.offset; });

    const uint16_t centre = mesh.AddVertex(c, UvAt(rect, uv, c));
    uint16_t previous = mesh.AddVertex(stops[0].point, UvAt(rect, uv, stops[0].point));
    // Neighbouring triangles share a border vertex. With four corners and two exits at most, the
    // fan has no more than five triangles.
    for (size_t i = 1; i < stops.size(); ++i) {
        const uint16_t next = mesh.AddVertex(stops[i].point, UvAt(rect, uv, stops[i].point));
        mesh.AddTriangle(centre, previous, next);
        previous = next;
    }
}

float Deg(float degrees) {
    return degrees * kDeg2Rad;
}

} // namespace

void ImageGeometry::Simple(UiMesh& mesh, const Rect& rect, const Rect& uv) {
    mesh.AddRect(rect, uv);
}

// Both borders are ordered left, bottom, right, top. `border` is in the units of `rect` and
// `uvBorder` in those of `uv`; corners keep their size while the edges and the middle stretch.
void ImageGeometry::Sliced(UiMesh& mesh, const Rect& rect, const Rect& uv, Vec4 border, Vec4 uvBorder,
                           bool fillCenter) {
    float l = border.x, b = border.y, r = border.z, t = border.w;
    // A rectangle narrower than its two borders keeps their proportions and loses the middle.
    if (l + r > rect.width && l + r > 0) {
        // Width 30 with borders 20 and 40 gives s = 0.5, so they become 10 and 20 and meet. The uv
        // borders are not scaled, so the whole corner image is squeezed into the smaller corner.
        const float s = rect.width / (l + r);
        l *= s;
        r *= s;
    }
    if (b + t > rect.height && b + t > 0) {
        const float s = rect.height / (b + t);
        b *= s;
        t *= s;
    }
    const float xs[4] = {rect.x, rect.x + l, rect.XMax() - r, rect.XMax()};
    const float ys[4] = {rect.y, rect.y + b, rect.YMax() - t, rect.YMax()};
    const float us[4] = {uv.x, uv.x + uvBorder.x, uv.XMax() - uvBorder.z, uv.XMax()};
    const float vs[4] = {uv.y, uv.y + uvBorder.y, uv.YMax() - uvBorder.w, uv.YMax()};
    for (int iy = 0; iy < 3; ++iy) {
        for (int ix = 0; ix < 3; ++ix) {
            if (!fillCenter && ix == 1 && iy == 1) {
                continue;
            }
            const float w = xs[ix + 1] - xs[ix];
            const float h = ys[iy + 1] - ys[iy];
            // A zero border or a lost middle leaves an empty column or row, which gets no quad.
            if (w <= 0 || h <= 0) {
                continue;
            }
            mesh.AddRect({xs[ix], ys[iy], w, h}, {us[ix], vs[iy], us[ix + 1] - us[ix], vs[iy + 1] - vs[iy]});
        }
    }
}

void ImageGeometry::Filled(UiMesh& mesh, const Rect& rect, const Rect& uv, FillMethod method, int origin,
                           float amount, bool clockwise) {
    amount = math::Clamp01(amount);
    if (amount <= 0 || rect.width <= 0 || rect.height <= 0) {
        return;
    }
    // A full amount is the same quad for all methods, which also spares Pie a sweep of a whole
    // turn.
    if (amount >= 1) {
        mesh.AddRect(rect, uv);
        return;
    }
    switch (method) {
    case FillMethod::Horizontal: {
        Rect r = rect, u = uv;
        r.width *= amount;
        u.width *= amount;
        // Other origin values fill from the left. Width 200 at amount 0.25 leaves 50; from the
        // right it starts at 150, and the uv moves by the same share.
        if (origin == static_cast<int>(OriginHorizontal::Right)) {
            r.x = rect.XMax() - r.width;
            u.x = uv.XMax() - u.width;
        }
        mesh.AddRect(r, u);
        return;
    }
    case FillMethod::Vertical: {
        Rect r = rect, u = uv;
        r.height *= amount;
        u.height *= amount;
        if (origin == static_cast<int>(OriginVertical::Top)) {
            r.y = rect.YMax() - r.height;
            u.y = uv.YMax() - u.height;
        }
        mesh.AddRect(r, u);
        return;
    }
    case FillMethod::Radial90: {
        // Around a corner, between its two edges.
        static constexpr float kInward[4] = {45, -45, -135,
                                             135}; // BottomLeft, TopLeft, TopRight, BottomRight
        static constexpr Vec2 kCorner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        const int o = std::clamp(origin, 0, 3);
        const Vec2 c{rect.x + kCorner[o].x * rect.width, rect.y + kCorner[o].y * rect.height};
        // Starts on the edge that puts the whole quarter turn inside the rectangle. BottomLeft
        // clockwise: 45 + 45 = 90 degrees, up the left edge, sweeping down to 0 along the bottom.
        const float start = Deg(kInward[o] + (clockwise ? 45.0f : -45.0f));
        Pie(mesh, rect, uv, c, start, Deg(90) * amount * (clockwise ? -1.0f : 1.0f));
        return;
    }
    case FillMethod::Radial180: {
        // Around the midpoint of an edge, starting along that edge.
        static constexpr float kInward[4] = {90, 0, -90, 180}; // Bottom, Left, Top, Right
        static constexpr Vec2 kMid[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        const int o = std::clamp(origin, 0, 3);
        const Vec2 c{rect.x + kMid[o].x * rect.width, rect.y + kMid[o].y * rect.height};
        // Bottom clockwise starts at 90 + 90 = 180 degrees, along the edge to the left, and passes
        // over the top to the right.
        const float start = Deg(kInward[o] + (clockwise ? 90.0f : -90.0f));
        Pie(mesh, rect, uv, c, start, Deg(180) * amount * (clockwise ? -1.0f : 1.0f));
        return;
    }
    case FillMethod::Radial360: {
        // Around the centre, starting towards the origin edge.
        static constexpr float kStart[4] = {-90, 0, 90, 180}; // Bottom, Right, Top, Left
        const int o = std::clamp(origin, 0, 3);
        // Bottom clockwise at amount 0.25 goes from -90 to -180 degrees, the lower left quarter.
        // The amount is a share of the angle, not of the area.
        Pie(mesh, rect, uv, rect.Center(), Deg(kStart[o]), Deg(360) * amount * (clockwise ? -1.0f : 1.0f));
        return;
    }
    }
}

// `aspect` is width over height. In a 200 by 100 rectangle, aspect 1 gives width 100 and aspect 4
// gives height 50; the pivot divides the freed space, so 0.5 centres the result. Sizes or aspects
// of zero or less return the input and avoid the divisions.
Rect ImageGeometry::PreserveAspect(const Rect& rect, float aspect, Vec2 pivot) {
    if (aspect <= 0 || rect.width <= 0 || rect.height <= 0) {
        return rect;
    }
    Rect r = rect;
    if (aspect > rect.width / rect.height) {
        r.height = rect.width / aspect;
        r.y += (rect.height - r.height) * pivot.y;
    } else {
        r.width = rect.height * aspect;
        r.x += (rect.width - r.width) * pivot.x;
    }
    return r;
}

} // namespace engine
