#pragma once
// The standard easing functions by name. Every ease maps 0 to 0 and 1 to 1; Back and Elastic overshoot in
// between. The order is the usual one of tweening libraries, so an ease stored as a number keeps its meaning.
#include <cstdint>
#include <string_view>

namespace engine {

enum class Ease : uint8_t {
    Unset, // the library's default ease (Tweens::DefaultEase)
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Count
};

class Eases {
public:
    static constexpr float kDefaultOvershoot = 1.70158f; // Back: about 10% past the end
    static constexpr float kDefaultAmplitude = 1.0f;     // Elastic: no extra swing
    static constexpr float kDefaultElasticPeriod = 0.3f; // Elastic In/Out (InOut uses 1.5 times this)

    // The eased fraction for `t` in 0..1 (clamped). `overshootOrAmplitude` is Back's overshoot or Elastic's
    // amplitude (values below 1 count as 1), `period` Elastic's period (0: the default); others ignore both.
    static float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period = 0);
    static float Evaluate(Ease ease, float t);

    // "Linear", "InOutSine", ... (the enumerator's name); "" for Count.
    static std::string_view Name(Ease ease);
    // By name, ignoring case; false (and `out` unchanged) for an unknown name.
    static bool Parse(std::string_view name, Ease& out);
};

} // namespace engine
