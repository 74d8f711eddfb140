/*
 * Maps a progress t to an eased progress by the formula of the chosen ease, and converts eases to
 * and from their names. The short Evaluate picks a default for the extra parameter and calls the
 * full one, which pins both ends to exactly 0 and 1 before it switches on the ease. Between the
 * ends, the back and elastic eases can leave the 0 to 1 range. The name table is indexed by enum
 * value, so its order must follow the enum.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>

#include "engine/base/Format.h"
#include "engine/base/Math.h"

namespace engine {
namespace {

constexpr float kTwoPi = 2.0f * kPi;
constexpr float kBackInOutFactor = 1.525f; // the overshoot of InOutBack is scaled so both halves look alike
constexpr float kInOutElasticPeriodFactor = 1.5f;

// Four parabolas of equal curvature, each shifted and lifted to meet its neighbour. At t = 1 / d
// the first gives n / (d * d) = 1, and the second gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) {
        return n * t * t;
    }
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Elastic's phase shift for amplitude `a` and period `p`.
float ElasticShift(float& a, float p) {
    // An amplitude below 1 would put 1 / a outside the domain of asin. It is raised through the
    // reference, so callers must call this before they use a.
    if (a < 1) {
        a = 1;
        return p / 4;
    }
    // For a = 2, asin(0.5) is a twelfth of a full turn, so the shift is p / 12.
    return p / kTwoPi * std::asin(1 / a);
}

constexpr std::array<std::string_view, static_cast<size_t>(Ease::Count)> kNames = {
    "Unset",     "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",    "OutQuad",
    "InOutQuad", "InCubic",   "OutCubic",   "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart",
    "InQuint",   "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",      "InOutExpo", "InCirc",
    "OutCirc",   "InOutCirc", "InElastic",  "OutElastic", "InOutElastic", "InBack",    "OutBack",
    "InOutBack", "InBounce",  "OutBounce",  "InOutBounce"};

} // namespace

float Eases::Evaluate(Ease ease, float t) {
    // The range test relies on the elastic eases being consecutive in the enum. For them s is an
    // amplitude; for the back eases it is an overshoot.
    return Evaluate(ease, t,
                    ease >= Ease::InElastic && ease <= Ease::InOutElastic ? kDefaultAmplitude
                                                                          : kDefaultOvershoot);
}

float Eases::Evaluate(Ease ease, float t, float s, float period) {
    // Clamps t and makes the ends exact where a formula is not: InExpo at 0 would give 2^-10,
    // about 0.001, and leave a tween slightly off its start.
    if (t <= 0) {
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    switch (ease) {
    // Unset and Count have no curve of their own and pass t through like Linear.
    case Ease::Unset:
    case Ease::Linear:
    case Ease::Count:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2 - t);
    case Ease::InOutQuad:
        // The second half is the first one mirrored about (0.5, 0.5): t = 0.25 gives 0.125 and t =
        // 0.75 gives 0.875. The other InOut power eases work alike.
        return t < 0.5f ? 2 * t * t : 1 - (-2 * t + 2) * (-2 * t + 2) / 2;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        float u = 1 - t;
        return 1 - u * u * u;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) {
            return 4 * t * t * t;
        }
        float u = -2 * t + 2;
        return 1 - u * u * u / 2;
    }
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart: {
        float u = 1 - t;
        return 1 - u * u * u * u;
    }
    case Ease::InOutQuart: {
        if (t < 0.5f) {
            return 8 * t * t * t * t;
        }
        float u = -2 * t + 2;
        return 1 - u * u * u * u / 2;
    }
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint: {
        float u = 1 - t;
        return 1 - u * u * u * u * u;
    }
    case Ease::InOutQuint: {
        if (t < 0.5f) {
            return 16 * t * t * t * t * t;
        }
        float u = -2 * t + 2;
        return 1 - u * u * u * u * u / 2;
    }
    case Ease::InExpo:
        return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
        return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc:
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                        : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InElastic: {
        // A zero or negative period asks for the default.
        float p = period > 0 ? period : kDefaultElasticPeriod;
        float a = s;
        float shift = ElasticShift(a, p);
        float u = t - 1;
        // At u = 0 the shift makes the sine -1 / a, so the product reaches exactly 1 whatever the
        // amplitude.
        return -(a * std::pow(2.0f, 10 * u) * std::sin((u - shift) * kTwoPi / p));
    }
    case Ease::OutElastic: {
        float p = period > 0 ? period : kDefaultElasticPeriod;
        float a = s;
        float shift = ElasticShift(a, p);
        return a * std::pow(2.0f, -10 * t) * std::sin((t - shift) * kTwoPi / p) + 1;
    }
    case Ease::InOutElastic: {
        float p = period > 0 ? period : kDefaultElasticPeriod * kInOutElasticPeriodFactor;
        float a = s;
        float shift = ElasticShift(a, p);
        // u runs from -1 to 1; at u = 0 both branches give 0.5, so the halves join without a jump.
        float u = 2 * t - 1;
        if (u < 0) {
            return -0.5f * (a * std::pow(2.0f, 10 * u) * std::sin((u - shift) * kTwoPi / p));
        }
        return a * std::pow(2.0f, -10 * u) * std::sin((u - shift) * kTwoPi / p) * 0.5f + 1;
    }
    case Ease::InBack:
        // The subtracted s pulls the curve below 0 first: s = 1.7 at t = 0.5 gives 0.25 * (1.35 -
        // 1.7) = -0.0875.
        return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
        float u = t - 1;
        return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutBack: {
        float k = s * kBackInOutFactor;
        if (t < 0.5f) {
            float u = 2 * t;
            return u * u * ((k + 1) * u - k) / 2;
        }
        float u = 2 * t - 2;
        return (u * u * ((k + 1) * u + k) + 2) / 2;
    }
    case Ease::InBounce:
        // Time and value are both mirrored, which turns the landing bounce into a starting one.
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached by a value that matches no case, which is then treated as linear.
    return t;
}

std::string_view Eases::Name(Ease ease) {
    size_t i = static_cast<size_t>(ease);
    // An ease outside the table yields an empty view instead of reading past its end.
    return i < kNames.size() ? kNames[i] : std::string_view();
}

bool Eases::Parse(std::string_view name, Ease& out) {
    // Both sides are lowered, so case does not matter. When no name matches, out keeps its old
    // value.
    std::string lower = ToLower(name);
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (ToLower(kNames[i]) == lower) {
            out = static_cast<Ease>(i);
            return true;
        }
    }
    return false;
}

} // namespace engine
