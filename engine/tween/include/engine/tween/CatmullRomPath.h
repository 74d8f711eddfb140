#pragma once
// A Catmull-Rom spline through a list of points, walked by arc length so that a tween along it moves at an
// even speed. The curve passes through every point; the two ends get mirrored control points, so a path of
// two points is a straight line.
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class CatmullRomPath {
public:
    static constexpr int kDefaultResolution = 10; // samples per segment for the arc-length table

    CatmullRomPath() = default;
    // `resolution`: samples per segment (at least 1); higher is a more even speed on tight bends.
    explicit CatmullRomPath(std::vector<Vec3> points, int resolution = kDefaultResolution);

    // The point at `fraction` (0..1, clamped) of the path's length.
    Vec3 Evaluate(float fraction) const;
    // The point at parameter `t` (0..1) of segment `segment` (from points[segment] to points[segment + 1]).
    Vec3 PointOnSegment(int segment, float t) const;
    // The fraction of the length at which the path passes points[index].
    float FractionAtPoint(int index) const;

    float Length() const { return m_length; }
    int SegmentCount() const { return m_points.size() < 2 ? 0 : static_cast<int>(m_points.size()) - 1; }
    const std::vector<Vec3>& Points() const { return m_points; }

private:
    std::vector<Vec3> m_points;
    int m_resolution = kDefaultResolution;
    std::vector<float> m_cumulative; // length up to each sample; SegmentCount() * resolution + 1 entries
    float m_length = 0;
};

} // namespace engine
