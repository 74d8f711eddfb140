/*
 * Plays clips of property tracks on a game object and on objects it finds by path. Play picks a
 * clip by name, Bind looks up each track's target and renderer, and Update advances the elapsed
 * time and has Apply write the values for that moment. Bindings hold raw pointers to tracks stored
 * inside m_clips, so code that changes that vector must rebind or drop them. m_current is an
 * index, which survives a reallocation; -1 means no clip.
 */
#include "engine/content/Animator.h"

#include <nlohmann/json.hpp>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
// These properties are written through a SpriteRenderer, so Bind drops their tracks when the
// target has none; the others need just the object.
bool NeedsRenderer(AnimatedProperty p) {
    return p == AnimatedProperty::Color || p == AnimatedProperty::Alpha || p == AnimatedProperty::Sprite;
}
} // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

const AnimationClip* Animator::CurrentClip() const {
    return m_current >= 0 ? &m_clips[static_cast<size_t>(m_current)] : nullptr;
}

const AnimationClip* Animator::FindClip(std::string_view name) const {
    for (const AnimationClip& clip : m_clips) {
        if (clip.name == name) {
            return &clip;
        }
    }
    return nullptr;
}

// The push may reallocate m_clips and leave the bindings' track pointers dangling, so the current
// clip is bound again even when it is stopped. Elapsed time and the playing flag are untouched, so
// a running clip goes on from where it was.
void Animator::AddClip(AnimationClip clip) {
    m_clips.push_back(std::move(clip));
    if (m_current >= 0) {
        Bind(m_clips[static_cast<size_t>(m_current)]); // the clips may have moved
    }
}

// An unknown name leaves the clip that was playing undisturbed. Playing the current clip again
// restarts it from zero.
void Animator::Play(std::string_view clipName) {
    const AnimationClip* clip = FindClip(clipName);
    if (!clip) {
        Log::Warning(Format("[Animator::Play] {0}: no clip named '{1}'", GetGameObject()->Name(), clipName));
        return;
    }
    // FindClip returns an element of m_clips, so the pointer difference is its index: the third
    // clip gives 2.
    m_current = static_cast<int>(clip - m_clips.data());
    m_elapsed = 0;
    m_playing = true;
    Bind(*clip);
    // Writes the values for time 0 now, without waiting for the next Update.
    Apply();
}

void Animator::Stop() {
    m_playing = false;
}

// A track whose object or renderer is missing is logged and left out, so the rest of the clip
// still plays. Targets are looked up just here: an object created later under the same path is not
// picked up until the clip is bound again.
void Animator::Bind(const AnimationClip& clip) {
    m_bindings.clear();
    GameObject* self = GetGameObject();
    for (const AnimationTrack& track : clip.tracks) {
        GameObject* target = track.path.empty() ? self : self->Find(track.path);
        if (!target) {
            Log::Warning(Format("[Animator::Play] {0}: clip '{1}': no object '{2}' for its {3} track",
                                self->Name(), clip.name, track.path, AnimatedPropertyName(track.property)));
            continue;
        }
        Binding binding;
        binding.track = &track;
        binding.object = Handle<GameObject>(target);
        if (NeedsRenderer(track.property)) {
            SpriteRenderer* renderer = target->GetComponent<SpriteRenderer>();
            if (!renderer) {
                Log::Warning(
                    Format("[Animator::Play] {0}: clip '{1}': '{2}' has no SpriteRenderer for its {3} track",
                           self->Name(), clip.name, track.path, AnimatedPropertyName(track.property)));
                continue;
            }
            binding.renderer = Handle<SpriteRenderer>(renderer);
        }
        m_bindings.push_back(binding);
    }
}

void Animator::Apply() {
    const AnimationClip* clip = CurrentClip();
    if (!clip) {
        return;
    }
    const float t = clip->LocalTime(m_elapsed);
    for (const Binding& b : m_bindings) {
        GameObject* object = b.object.Get();
        if (!object) {
            continue; // destroyed since the clip started
        }
        const AnimationTrack& track = *b.track;
        Transform& transform = object->GetTransform();
        switch (track.property) {
        case AnimatedProperty::Position: {
            auto v = track.ValueAt(t);
            transform.SetLocalPosition({v[0], v[1], v[2]});
            break;
        }
        case AnimatedProperty::Scale: {
            auto v = track.ValueAt(t);
            transform.SetLocalScale({v[0], v[1], v[2]});
            break;
        }
        case AnimatedProperty::Rotation:
            transform.SetLocalRotationZ(track.ValueAt(t)[0]);
            break;
        case AnimatedProperty::Color:
            if (SpriteRenderer* r = b.renderer.Get()) {
                auto v = track.ValueAt(t);
                r->SetColor(Color(v[0], v[1], v[2], v[3]));
            }
            break;
        case AnimatedProperty::Alpha:
            if (SpriteRenderer* r = b.renderer.Get()) {
                r->SetAlpha(track.ValueAt(t)[0]);
            }
            break;
        case AnimatedProperty::Active: {
            // Active and Sprite take the value of one key through KeyAt. A key value of 1 means
            // active, 0.5 or less inactive. The comparison with the present state keeps SetActive
            // from being called on every update.
            const bool active = track.KeyAt(t).value[0] > 0.5f;
            if (object->ActiveSelf() != active) {
                object->SetActive(active);
            }
            break;
        }
        case AnimatedProperty::Sprite:
            if (SpriteRenderer* r = b.renderer.Get()) {
                const auto& sprite = track.KeyAt(t).sprite;
                if (r->GetSprite() != sprite) {
                    r->SetSprite(sprite);
                }
            }
            break;
        }
    }
}

// The order of the clips matters: the first in the list is started, from zero, each time the
// component is enabled.
void Animator::OnEnable() {
    if (m_playOnEnable && !m_clips.empty()) {
        Play(m_clips.front().name);
    }
}

void Animator::Update() {
    if (!m_playing) {
        return;
    }
    // No null test is needed: Play sets m_current before m_playing, and VisitFields resets both.
    const AnimationClip* clip = CurrentClip();
    m_elapsed += Time::DeltaTime();
    // The last step is cut to the exact end, so the final pose does not depend on frame times:
    // with a duration of 1.0, going from 0.98 by 0.05 gives 1.03, which is applied as 1.0 before
    // playback stops.
    if (!clip->loop && m_elapsed >= clip->duration) {
        m_elapsed = clip->duration;
        Apply();
        m_playing = false;
        return;
    }
    // For a looping clip m_elapsed just keeps growing; Apply leaves it to LocalTime to turn it
    // into a time within the clip.
    Apply();
}

// When there are no clips to read, or the value is not an array, the present clips and playback
// stay as they are. Otherwise the list is replaced as a whole. The first bad clip ends the parsing
// but those before it are kept: if [2] fails, [0] and [1] are installed.
void Animator::VisitFields(FieldVisitor& v) {
    v.Field("playOnEnable", m_playOnEnable);
    const Json* clips = v.Raw("clips");
    if (!clips) {
        return;
    }
    v.PushPath("clips");
    if (!clips->is_array()) {
        v.Error("expected an array of clips");
        v.PopPath();
        return;
    }
    std::vector<AnimationClip> parsed;
    parsed.reserve(clips->size());
    for (size_t i = 0; i < clips->size(); ++i) {
        std::string segment = "["; // built in steps: g++ 12 -O3 misreads "[" + text as an overlapping copy
        segment += std::to_string(i);
        segment += ']';
        v.PushPath(segment);
        std::string why;
        std::optional<AnimationClip> clip = AnimationClip::FromJson((*clips)[i], &v.Context(), &why);
        if (!clip) {
            v.Error(why);
            v.PopPath();
            break;
        }
        parsed.push_back(std::move(*clip));
        v.PopPath();
    }
    v.PopPath();
    m_clips = std::move(parsed);
    // The index and the bindings refer to the replaced clips, so they are reset; a new Play is
    // needed to go on.
    m_current = -1;
    m_playing = false;
    m_bindings.clear();
}

} // namespace engine
