#pragma once
// The code-built animations of the daily-challenges screens and their sound hook:
//
// - DailyChallengesScreen_MedalAnim: after a won challenge the medal flies from its start point over an
//   intermediate point onto the calendar cell of the day just won; `complete` runs before the animation's
//   object hides, so the caller can turn the cell completed in the same frame. Disabled mid-flight, the
//   flight stops and `complete` never runs.
// - DailyChallengesScreen_ParticlesAnim: an endless sparkle loop (around a completed month's cup, on the
//   help pages): every 3 s each sparkle grows and fades in, fades out and turns once, in a direction drawn
//   for it at each start.
#include <functional>
#include <vector>

#include "core/sound/SoundTypes.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace engine {
class FieldVisitor;
class Image;
class RectTransform;
} // namespace engine

namespace quillmoor::modules::dc {

// The sounds of the daily-challenges screens; tests put recorders in their place.
struct DcScreenSounds {
    static void (*s_play)(SoundTypes);
    static void (*s_stop)(SoundTypes);
    static void Play(SoundTypes type) { s_play(type); }
    static void Stop(SoundTypes type) { s_stop(type); }
    static void Restore();
};

class DailyChallengesScreen_MedalAnim : public engine::Component {
public:
    // [Template fields]
    engine::Handle<engine::RectTransform> m_MedalIconTr;
    engine::Handle<engine::RectTransform> m_FirstPointTr;
    engine::Vec2 m_StartPos;
    float m_StartScale = 1;
    float m_FirstPointScale = 1;
    float m_EndScale = 1;
    float m_ToFirstPointDurationSec = 0.5f;
    float m_ToEndDurationSec = 0.5f;
    float m_StartDelaySec = 0; // 0 or less: none

    // Puts the medal at its start and shows it, without moving it.
    void PrepareForAnim();
    // Flies the medal onto `targetTr`, then `complete` (may be empty), then hides.
    void StartAnim(engine::RectTransform* targetTr, std::function<void()> complete);
    bool IsFlying() const { return mSeq.IsActive(); }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PutAtStart();
    void KillSeq();

    engine::Sequence mSeq;
};

class DailyChallengesScreen_ParticlesAnim : public engine::Component {
public:
    // [Template fields]
    std::vector<engine::Handle<engine::Image>> m_Particles;

    static constexpr float kLoopSeconds = 3;

    void StartAnimate();
    bool IsAnimating() const { return mSeq.IsActive(); }
    // The turn drawn for each sparkle at the last start: +360 or -360.
    const std::vector<float>& Turns() const { return mTurns; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void KillSeq();

    engine::Sequence mSeq;
    std::vector<float> mTurns;
};

} // namespace quillmoor::modules::dc
