/*
 * Builds the looping clip that plays on a finished picture. Some randomly chosen items bob, wobble
 * or pulse through sine keys, and sparkles fade in and out at random places. Build returns the
 * tracks and also appends the sparkle sprites to the group passed in, because the tracks address
 * sprites by paths made from group and node names. The generator is taken by value, so the
 * caller's own state does not advance.
 */
#include "levelgen/FinishAnimation.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <numeric>

namespace levelgen {

namespace {
constexpr double kSparkleMarginPx = 40;

std::string PathOf(const SceneGroup& group, const SceneSprite& s) {
    return std::string(SceneTemplate::kAnimationLayer) + "/" + group.name + "/" + s.node;
}
} // namespace

AnimClip FinishAnimation::Build(const SceneGroup& items, SceneGroup& sparkles,
                                const std::string& sparkleSprite, int width, int height,
                                int firstSparkleOrder, LevelRandom rng) {
    AnimClip clip;
    clip.name = "finish";
    clip.duration = kDuration;
    clip.loop = true;

    std::vector<size_t> order(items.sprites.size());
    std::iota(order.begin(), order.end(), 0);
    for (size_t i = order.size(); i > 1; --i) {
        // Shuffles indices instead of the items, whose order stays as it was. In the first round i
        // equals the size, so Int must exclude its upper bound for the index to fit.
        std::swap(order[i - 1], order[static_cast<size_t>(rng.Int(0, static_cast<int>(i)))]);
    }
    // At most half of the items move: 7 items give 3 unless the cap is lower, and a single item
    // gives none.
    int moving = std::min<int>(kMaxMovingItems, static_cast<int>(items.sprites.size()) / 2);
    const int steps = static_cast<int>(std::lround(kDuration / kKeyStep));
    for (int m = 0; m < moving; ++m) {
        const SceneSprite& s = items.sprites[order[static_cast<size_t>(m)]];
        double phase = rng.Value();
        AnimTrack track;
        track.path = PathOf(items, s);
        int motion = m % 3;
        track.property = motion == 0 ? "position" : motion == 1 ? "rotation" : "scale";
        double cycles = motion == 2 ? 4 : 2; // whole cycles per loop keep the loop seamless
        for (int k = 0; k <= steps; ++k) {
            double t = k * kKeyStep;
            // The phase is a fraction of a turn. With whole cycles, the values at t = 0 and at
            // kDuration are equal.
            double wave = std::sin(2 * std::numbers::pi * (cycles * t / kDuration + phase));
            AnimKey key;
            key.t = t;
            if (motion == 0) {
                key.value = {s.x, s.y + kBobPx * wave, 0};
            } else if (motion == 1) {
                key.value = {kWobbleDeg * wave};
            } else {
                // The wave is mapped from -1..1 to 0..1, so the item grows by up to kPulse and
                // never gets smaller than its normal size.
                double sc = 1 + kPulse * (0.5 + 0.5 * wave);
                key.value = {sc, sc, 1};
            }
            track.keys.push_back(key);
        }
        clip.tracks.push_back(track);
    }

    for (int i = 0; i < kSparkles; ++i) {
        SceneSprite spark;
        char name[32];
        std::snprintf(name, sizeof name, "Sparkle_%02d", i + 1);
        spark.node = name;
        spark.type = ItemType::Animation;
        spark.layer = -1;
        spark.sprite = sparkleSprite;
        spark.sortingOrder = firstSparkleOrder + i;
        spark.x = rng.Range(kSparkleMarginPx, width - kSparkleMarginPx);
        spark.y = rng.Range(kSparkleMarginPx, height - kSparkleMarginPx);
        spark.scale = 0; // invisible until the animator brings it in
        sparkles.sprites.push_back(spark);

        // Starting no later than this lets the sparkle finish before the loop ends.
        double start = rng.Range(0, kDuration - kSparkleLife);
        double peak = start + kSparkleLife / 2;
        double end = start + kSparkleLife;
        std::string path = PathOf(sparkles, sparkles.sprites.back());
        AnimTrack scale{path, "scale", {}};
        AnimTrack alpha{path, "alpha", {}};
        AnimTrack spin{path, "rotation", {}};
        // The zero keys at both ends of the clip keep the sparkle hidden outside its life. With a
        // start of 1 and a life of 1 it grows from 1 to 1.5 and is gone at 2.
        for (auto [t, v] : {std::pair{0.0, 0.0}, {start, 0.0}, {peak, 1.0}, {end, 0.0}, {kDuration, 0.0}}) {
            scale.keys.push_back(AnimKey{t, {v, v, 1}, false});
            alpha.keys.push_back(AnimKey{t, {v}, false});
        }
        spin.keys.push_back(AnimKey{start, {0}, false});
        spin.keys.push_back(AnimKey{end, {90}, false});
        clip.tracks.push_back(scale);
        clip.tracks.push_back(alpha);
        clip.tracks.push_back(spin);
    }
    return clip;
}

} // namespace levelgen
