/*
 * Evaluates a keyframed curve by cubic Hermite interpolation between the two keys around the asked
 * time and holds the end values outside them; the constructor's sort by time is what lets Evaluate
 * find that pair by binary search.
 */
#include "engine/tween/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

Curve::Curve(std::vector<CurveKey> keys) : m_keys(std::move(keys)) {
    // Stable, so keys with equal times keep their given order and the last of them becomes the
    // left key just after that time.
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

Curve Curve::Linear() {
    return Curve({{0, 0, 1, 1}, {1, 1, 1, 1}});
}

Curve Curve::EaseInOut() {
    return Curve({{0, 0, 0, 0}, {1, 1, 0, 0}});
}

float Curve::Evaluate(float time) const {
    if (m_keys.empty()) {
        return 0;
    }
    if (time <= m_keys.front().time) {
        return m_keys.front().value;
    }
    if (time >= m_keys.back().time) {
        return m_keys.back().value;
    }
    auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                 [](float t, const CurveKey& k) { return t < k.time; });
    const CurveKey& k1 = *next;
    const CurveKey& k0 = *(next - 1);
    float span = k1.time - k0.time;
    if (span <= 0 || !std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) {
        return k0.value; // a stepped key holds its value
    }
    float t = (time - k0.time) / span;
    float t2 = t * t, t3 = t2 * t;
    float h00 = 2 * t3 - 3 * t2 + 1;
    float h10 = t3 - 2 * t2 + t;
    float h01 = -2 * t3 + 3 * t2;
    float h11 = t3 - t2;
    // Tangents are slopes per unit of time, hence the factor span. EaseInOut at 0.5 has zero
    // tangents and h01 = 0.5, giving 0.5.
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

} // namespace engine
