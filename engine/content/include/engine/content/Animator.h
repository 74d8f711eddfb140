#pragma once
// Plays keyframe clips on an object and its descendants. Sampled in the Update phase with game time: every
// Update advances the clip by the frame's (scaled) delta and applies it; a clip that does not loop stops at
// its end, holding the last values. Nothing plays while the component is disabled or its object inactive.
//
// Template fields: "clips" (an array of clip objects, see AnimationClip; their sprite values resolve through
// the load's sprite resolver, so a bundle's "<atlas>#<region>" sprites work) and "playOnEnable" (bool:
// every enable restarts clips[0] at time 0). Color, alpha and sprite tracks need a SpriteRenderer on their
// object; tracks whose object or renderer is missing are skipped with a warning when a clip starts.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class SpriteRenderer;

class Animator final : public Component {
public:
    static constexpr std::string_view kTypeName = "Animator";

    Animator();
    ~Animator() override;

    // Starts the named clip at time 0 and applies it at once. An unknown name is a warning and changes
    // nothing.
    void Play(std::string_view clipName);
    // Stops where it is (the objects keep the values last applied).
    void Stop();
    bool IsPlaying() const { return m_playing; }
    // The clip playing or last played; null before any.
    const AnimationClip* CurrentClip() const;
    // Seconds since the current clip started (not wrapped).
    double ElapsedTime() const { return m_elapsed; }

    bool PlayOnEnable() const { return m_playOnEnable; }
    void SetPlayOnEnable(bool play) { m_playOnEnable = play; }
    const std::vector<AnimationClip>& Clips() const { return m_clips; }
    void AddClip(AnimationClip clip);
    const AnimationClip* FindClip(std::string_view name) const;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Binding {
        const AnimationTrack* track = nullptr;
        Handle<GameObject> object;
        Handle<SpriteRenderer> renderer;
    };
    void Bind(const AnimationClip& clip);
    void Apply();

    std::vector<AnimationClip> m_clips;
    bool m_playOnEnable = false;
    int m_current = -1;
    double m_elapsed = 0;
    bool m_playing = false;
    std::vector<Binding> m_bindings;
};

} // namespace engine
