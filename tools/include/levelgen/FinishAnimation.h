#pragma once
// The little show after a level is finished: a few items bob, wobble or pulse, and sparkles twinkle over
// the picture, as one looping keyframe clip for the animator on the scene root.
#include "levelgen/LevelRandom.h"
#include "levelgen/SceneTemplate.h"

namespace levelgen {

class FinishAnimation {
public:
    static constexpr double kDuration = 4.0; // seconds per loop
    static constexpr double kKeyStep = 0.25; // seconds between keys of the smooth motions
    static constexpr int kMaxMovingItems = 6;
    static constexpr int kSparkles = 8;
    static constexpr double kSparkleLife = 1.2; // seconds from appearing to gone
    static constexpr double kBobPx = 7;
    static constexpr double kWobbleDeg = 6;
    static constexpr double kPulse = 0.06;

    // `items` are the animation layer's item sprites (group `itemsGroup`); sparkle sprites are added to
    // `sparkles` (group `sparklesGroup`) using `sparkleSprite`.
    static AnimClip Build(const SceneGroup& items, SceneGroup& sparkles, const std::string& sparkleSprite,
                          int width, int height, int firstSparkleOrder, LevelRandom rng);
};

} // namespace levelgen
