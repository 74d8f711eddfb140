/*
 * Turns the JSON description of a keyframe clip into an AnimationClip and samples the result at a
 * given time. Parsing runs top down from clip to track to key value and stops at the first error,
 * with each level putting its position in front of the message. Sampling first maps elapsed time
 * to a time inside the clip with LocalTime, then a track finds the surrounding keys by binary
 * search. That search needs a non-empty key list in ascending time, which the parser enforces but
 * the sampling methods do not check.
 */
#include "engine/content/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/base/Format.h"
#include "engine/render/RenderFields.h"

namespace engine {

namespace {

struct PropertyName {
    AnimatedProperty property;
    const char* name;
};
// Used in both directions: ReadTrack looks up a property by name and AnimatedPropertyName a name
// by property. A new property needs a row here, a case in ReadValue and a mention in ReadTrack's
// error text.
constexpr PropertyName kProperties[] = {
    {AnimatedProperty::Position, "position"}, {AnimatedProperty::Scale, "scale"},
    {AnimatedProperty::Rotation, "rotation"}, {AnimatedProperty::Color, "color"},
    {AnimatedProperty::Alpha, "alpha"},       {AnimatedProperty::Active, "active"},
    {AnimatedProperty::Sprite, "sprite"},
};

// Finite and within float's range (the values are stored as floats).
bool IsFiniteNumber(const Json& j) {
    // The type test must come first because get<double>() throws on a non-number. The range test
    // runs on the double, before any narrowing: 1e39 is finite as a double but too large for a
    // float.
    return j.is_number() && std::isfinite(j.get<double>()) &&
           std::abs(j.get<double>()) <= std::numeric_limits<float>::max();
}

// Reads a key's value for the property; false with the reason in `why`.
bool ReadValue(AnimatedProperty property, const Json& j, const TemplateContext* context, AnimationKey& key,
               std::string& why) {
    switch (property) {
    case AnimatedProperty::Position:
    case AnimatedProperty::Scale: {
        // The size limits also guard the indexing below. [3, 4] is accepted and becomes {3, 4, 0,
        // 0} for a position or {3, 4, 1, 0} for a scale.
        if (!j.is_array() || j.size() < 2 || j.size() > 3 ||
            !std::all_of(j.begin(), j.end(), [](const Json& v) { return IsFiniteNumber(v); })) {
            why = "value must be [x, y, z]";
            return false;
        }
        // A missing z keeps the neutral value: 0 for a position, 1 for a scale.
        key.value = {j[0].get<float>(), j[1].get<float>(),
                     j.size() > 2 ? j[2].get<float>() : (property == AnimatedProperty::Scale ? 1.0f : 0.0f),
                     0};
        return true;
    }
    case AnimatedProperty::Rotation:
    case AnimatedProperty::Alpha:
        if (!IsFiniteNumber(j)) {
            why = "value must be a number";
            return false;
        }
        key.value = {j.get<float>(), 0, 0, 0};
        return true;
    case AnimatedProperty::Color:
        if (!j.is_array() || j.size() < 3 || j.size() > 4 ||
            !std::all_of(j.begin(), j.end(), [](const Json& v) { return IsFiniteNumber(v); })) {
            why = "value must be [r, g, b, a]";
            return false;
        }
        // A colour given without alpha is opaque.
        key.value = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
                     j.size() > 3 ? j[3].get<float>() : 1};
        return true;
    case AnimatedProperty::Active:
        if (!j.is_boolean()) {
            why = "value must be true or false";
            return false;
        }
        // A bool travels in the first float as 1 or 0; ReadTrack forces these keys to Step, so
        // ValueAt does not blend between the two.
        key.value = {j.get<bool>() ? 1.0f : 0.0f, 0, 0, 0};
        return true;
    case AnimatedProperty::Sprite: {
        if (!j.is_string()) {
            why = "value must be a sprite reference";
            return false;
        }
        std::string reason;
        // Sprites are resolved while parsing, so one unresolved reference fails the whole clip.
        // The sprite goes in key.sprite and key.value is left alone.
        key.sprite = ResolveSpriteReference(j.get_ref<const std::string&>(), context, &reason);
        if (!key.sprite) {
            why = reason;
            return false;
        }
        return true;
    }
    }
    why = "unknown property";
    return false;
}

// Fills `track` as it goes, so on false it may be partly filled and the caller must discard it.
// The property is read before the keys because it decides how each value is parsed.
bool ReadTrack(const Json& j, const TemplateContext* context, AnimationTrack& track, std::string& why) {
    if (!j.is_object()) {
        why = "a track must be an object";
        return false;
    }
    auto path = j.find("path");
    if (path == j.end() || !path->is_string()) {
        why = "path must be a string";
        return false;
    }
    track.path = path->get<std::string>();
    auto property = j.find("property");
    const PropertyName* found = nullptr;
    if (property != j.end() && property->is_string()) {
        for (const PropertyName& p : kProperties) {
            if (*property == p.name) {
                found = &p;
            }
        }
    }
    if (!found) {
        why = "property must be position, scale, rotation, color, alpha, active or sprite";
        return false;
    }
    track.property = found->property;
    const bool alwaysStep =
        track.property == AnimatedProperty::Active || track.property == AnimatedProperty::Sprite;
    auto keys = j.find("keys");
    if (keys == j.end() || !keys->is_array() || keys->empty()) {
        why = "keys must be a non-empty array";
        return false;
    }
    track.keys.reserve(keys->size());
    for (size_t i = 0; i < keys->size(); ++i) {
        const Json& k = (*keys)[i];
        const std::string where = Format("keys[{0}]: ", i);
        AnimationKey key;
        // contains() must precede k["t"]: on a const Json, operator[] with an absent key is
        // undefined behaviour.
        if (!k.is_object() || !k.contains("t") || !IsFiniteNumber(k["t"]) || k["t"].get<double>() < 0) {
            why = where + "t must be a number from 0";
            return false;
        }
        key.time = k["t"].get<float>();
        // Equal times pass, which allows a jump: with two keys at t = 1, sampling just before 1
        // heads for the first and sampling at 1 returns the second.
        if (!track.keys.empty() && key.time < track.keys.back().time) {
            why = where + "keys must be in ascending t";
            return false;
        }
        if (auto interp = k.find("interp"); interp != k.end()) {
            if (*interp == "step") {
                key.interpolation = KeyInterpolation::Step;
            } else if (*interp != "linear") {
                why = where + "interp must be \"linear\" or \"step\"";
                return false;
            }
        }
        // Overrides even an explicit "linear", since a flag or a sprite has no in-between value.
        if (alwaysStep) {
            key.interpolation = KeyInterpolation::Step;
        }
        auto value = k.find("value");
        std::string reason;
        if (value == k.end() || !ReadValue(track.property, *value, context, key, reason)) {
            why = where + (value == k.end() ? std::string("value is missing") : reason);
            return false;
        }
        track.keys.push_back(std::move(key));
    }
    return true;
}

} // namespace

const char* AnimatedPropertyName(AnimatedProperty property) {
    for (const PropertyName& p : kProperties) {
        if (p.property == property) {
            return p.name;
        }
    }
    return "?";
}

const AnimationKey& AnimationTrack::KeyAt(float time) const {
    // The last key whose time is not after `time` (the first key before it starts).
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const AnimationKey& k) { return t < k.time; });
    return after == keys.begin() ? keys.front() : *(after - 1);
}

// Holds the first value before the first key and the last value after the last one. In between,
// the earlier key's interpolation governs the segment. Keys of 10 at t = 1 and 20 at t = 3 give f
// = 0.25 and 12.5 at time 1.5.
std::array<float, 4> AnimationTrack::ValueAt(float time) const {
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const AnimationKey& k) { return t < k.time; });
    if (after == keys.begin()) {
        return keys.front().value;
    }
    const AnimationKey& from = *(after - 1);
    if (after == keys.end() || from.interpolation == KeyInterpolation::Step) {
        return from.value;
    }
    const AnimationKey& to = *after;
    const float span = to.time - from.time;
    const float f = span > 0 ? (time - from.time) / span : 1.0f;
    std::array<float, 4> v;
    for (size_t i = 0; i < v.size(); ++i) {
        v[i] = from.value[i] + (to.value[i] - from.value[i]) * f;
    }
    return v;
}

std::optional<AnimationClip> AnimationClip::FromJson(const Json& json, const TemplateContext* context,
                                                     std::string* error) {
    // `error` may be null, and it is written only on failure, so a successful parse leaves the
    // caller's string as it was.
    auto fail = [error](std::string why) {
        if (error) {
            *error = std::move(why);
        }
        return std::nullopt;
    };
    if (!json.is_object()) {
        return fail("a clip must be an object");
    }
    AnimationClip clip;
    auto name = json.find("name");
    if (name == json.end() || !name->is_string()) {
        return fail("name must be a string");
    }
    clip.name = name->get<std::string>();
    auto duration = json.find("duration");
    if (duration == json.end() || !IsFiniteNumber(*duration) || duration->get<double>() < 0) {
        return fail("duration must be a number of seconds from 0");
    }
    clip.duration = duration->get<float>();
    if (auto loop = json.find("loop"); loop != json.end()) {
        if (!loop->is_boolean()) {
            return fail("loop must be true or false");
        }
        clip.loop = loop->get<bool>();
    }
    auto tracks = json.find("tracks");
    // A clip without tracks is valid and still has its name, duration and loop flag.
    if (tracks == json.end()) {
        return clip;
    }
    if (!tracks->is_array()) {
        return fail("tracks must be an array");
    }
    clip.tracks.reserve(tracks->size());
    for (size_t i = 0; i < tracks->size(); ++i) {
        AnimationTrack track;
        std::string why;
        if (!ReadTrack((*tracks)[i], context, track, why)) {
            // Nested positions add up here, as in "tracks[1]: keys[0]: value is missing".
            return fail(Format("tracks[{0}]: {1}", i, why));
        }
        clip.tracks.push_back(std::move(track));
    }
    return clip;
}

// With a duration of 2, an elapsed time of 5 gives 1 when looping and 2 when not; exactly 4 wraps
// to 0. The early return also keeps a zero duration out of fmod, which would yield NaN.
float AnimationClip::LocalTime(double elapsed) const {
    if (duration <= 0 || elapsed <= 0) {
        return 0;
    }
    if (loop) {
        return static_cast<float>(std::fmod(elapsed, static_cast<double>(duration)));
    }
    return static_cast<float>(std::min(elapsed, static_cast<double>(duration)));
}

} // namespace engine
