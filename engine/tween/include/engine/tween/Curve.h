#pragma once
// A keyframed curve with tangents, evaluated by cubic Hermite interpolation between keys: the designer-drawn
// ease of a tween (time 0..1 to eased fraction), or any other value over time.
#include <vector>

namespace engine {

struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;  // slope arriving at the key
    float outTangent = 0; // slope leaving the key; an infinite tangent holds the value until the next key
};

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<CurveKey> keys); // sorted by time here
    // The straight line from (0, 0) to (1, 1), and the smooth S from (0, 0) to (1, 1) with flat ends.
    static Curve Linear();
    static Curve EaseInOut();

    // The first key's value before it, the last key's after it; 0 without keys.
    float Evaluate(float time) const;
    const std::vector<CurveKey>& Keys() const { return m_keys; }
    bool Empty() const { return m_keys.empty(); }

private:
    std::vector<CurveKey> m_keys;
};

} // namespace engine
