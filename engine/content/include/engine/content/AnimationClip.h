#pragma once
// A keyframe clip (docs/content-format.md, "Animator clips"): tracks of keys on objects found by path from
// the animated object, for the local position, scale and z rotation, the SpriteRenderer's colour, alpha
// and sprite, and the active flag. A key's interpolation describes the segment from it to the next key;
// before the first key a track holds the first value, after the last key the last value.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Template.h"

namespace engine {

class Sprite;

enum class AnimatedProperty : uint8_t { Position, Scale, Rotation, Color, Alpha, Active, Sprite };
enum class KeyInterpolation : uint8_t { Linear, Step };

// "position", "scale", ... as clips name them.
const char* AnimatedPropertyName(AnimatedProperty property);

struct AnimationKey {
    float time = 0; // seconds from the clip's start
    KeyInterpolation interpolation = KeyInterpolation::Linear;
    // position and scale: x, y, z; rotation (degrees) and alpha: [0]; color: r, g, b, a; active: [0] 0 or 1.
    std::array<float, 4> value{};
    std::shared_ptr<Sprite> sprite; // sprite tracks
};

struct AnimationTrack {
    std::string path; // object path from the animated object ("" is the object itself)
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<AnimationKey> keys; // ascending time, never empty

    // The value at `time`: interpolated on a linear segment, the earlier key's on a step segment.
    std::array<float, 4> ValueAt(float time) const;
    // The key in effect at `time` (what step properties show).
    const AnimationKey& KeyAt(float time) const;
};

class AnimationClip {
public:
    std::string name;
    float duration = 0; // seconds
    bool loop = false;  // true: time wraps modulo the duration; false: the last values hold
    std::vector<AnimationTrack> tracks;

    // Reads a clip object. Sprite values are resolved at once through `context` as template sprite fields
    // are (a bundle's "sprites" resolver first), so a clip keeps the sprites it shows. Null with the
    // reason (prefixed by the offending part, "tracks[2].keys[1]: ...") in *error.
    static std::optional<AnimationClip> FromJson(const Json& json, const TemplateContext* context,
                                                 std::string* error);

    // The time inside the clip `elapsed` seconds after it started.
    float LocalTime(double elapsed) const;
};

} // namespace engine
