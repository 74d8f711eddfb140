/*
 * Samples a smooth curve through a list of points into a table of running arc length, then answers
 * queries by fraction of that length, so equal steps in fraction cover roughly equal distances.
 * The constructor fills the table once; FractionAtPoint and Evaluate read it. Evaluate turns a
 * fraction into a distance, finds that distance by binary search and hands the segment and local
 * parameter to PointOnSegment.
 */
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>

namespace engine {

CatmullRomPath::CatmullRomPath(std::vector<Vec3> points, int resolution)
    : m_points(std::move(points)), m_resolution(std::max(1, resolution)) {
    int segments = SegmentCount();
    // The extra entry is the leading zero: 2 segments at resolution 10 give 21 entries, and entry
    // s * m_resolution is the length at point s.
    m_cumulative.assign(static_cast<size_t>(segments * m_resolution + 1), 0.0f);
    float total = 0;
    Vec3 previous = m_points.empty() ? Vec3{} : m_points.front();
    for (int s = 0; s < segments; ++s) {
        for (int j = 1; j <= m_resolution; ++j) {
            // A segment's last sample is the stored point itself, so rounding in the polynomial
            // cannot move the table off the points.
            Vec3 p =
                j == m_resolution ? m_points[s + 1] : PointOnSegment(s, static_cast<float>(j) / m_resolution);
            total += Vec3::Distance(previous, p);
            m_cumulative[static_cast<size_t>(s * m_resolution + j)] = total;
            previous = p;
        }
    }
    m_length = total;
}

Vec3 CatmullRomPath::PointOnSegment(int segment, float t) const {
    int n = static_cast<int>(m_points.size());
    if (n == 0) {
        return {};
    }
    if (n == 1) {
        return m_points[0];
    }
    segment = std::clamp(segment, 0, n - 2);
    const Vec3& p1 = m_points[segment];
    const Vec3& p2 = m_points[segment + 1];
    // Mirrored control points at the ends keep the path straight into its first and last point.
    Vec3 p0 = segment > 0 ? m_points[segment - 1] : p1 * 2.0f - p2;
    Vec3 p3 = segment + 2 < n ? m_points[segment + 2] : p2 * 2.0f - p1;
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

float CatmullRomPath::FractionAtPoint(int index) const {
    if (m_length <= 0 || index <= 0) {
        return 0;
    }
    if (index >= static_cast<int>(m_points.size()) - 1) {
        return 1;
    }
    return m_cumulative[static_cast<size_t>(index * m_resolution)] / m_length;
}

Vec3 CatmullRomPath::Evaluate(float fraction) const {
    if (m_points.empty()) {
        return {};
    }
    if (m_length <= 0 || fraction <= 0) {
        return m_points.front();
    }
    if (fraction >= 1) {
        return m_points.back();
    }
    float target = fraction * m_length;
    // Finds the first entry not below the target, so the target lies between lo and hi. At
    // resolution 10, lo = 13 means segment 1, sample 3.
    auto it = std::lower_bound(m_cumulative.begin(), m_cumulative.end(), target);
    size_t hi = static_cast<size_t>(it - m_cumulative.begin());
    if (hi == 0) {
        return m_points.front();
    }
    size_t lo = hi - 1;
    float span = m_cumulative[hi] - m_cumulative[lo];
    float within = span > 0 ? (target - m_cumulative[lo]) / span : 0;
    int segment = static_cast<int>(lo) / m_resolution;
    int sample = static_cast<int>(lo) % m_resolution;
    if (within >= 1 && sample + 1 == m_resolution) {
        return m_points[static_cast<size_t>(segment + 1)]; // exactly on a point
    }
    return PointOnSegment(segment, (static_cast<float>(sample) + within) / m_resolution);
}

} // namespace engine
