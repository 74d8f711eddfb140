/*
 * Runs the medal's flight and the sparkle loop as tween sequences on UI objects. Each component
 * keeps one sequence and kills it before building the next, so two never drive the same object at
 * once; disabling or destroying the component kills it too. The flight runs once, reports to its
 * caller and hides its object, while the sparkles repeat until they are stopped. The flight's
 * sound goes through a replaceable function pointer.
 */
#include "features/dc/DailyChallengesAnims.h"

#include "core/sound/SoundsController.h"
#include "engine/base/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace quillmoor::modules::dc {

void (*DcScreenSounds::s_play)(SoundTypes) = &SoundsController::PlaySound;
void (*DcScreenSounds::s_stop)(SoundTypes) = &SoundsController::StopSound;

// The pointers are static, so a replacement stays in force for every later user until this puts
// the real controller back.
void DcScreenSounds::Restore() {
    s_play = &SoundsController::PlaySound;
    s_stop = &SoundsController::StopSound;
}

// [Medal]

void DailyChallengesScreen_MedalAnim::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_MedalIconTr", m_MedalIconTr);
    v.Field("m_FirstPointTr", m_FirstPointTr);
    v.Field("m_StartPos", m_StartPos);
    v.Field("m_StartScale", m_StartScale);
    v.Field("m_FirstPointScale", m_FirstPointScale);
    v.Field("m_EndScale", m_EndScale);
    v.Field("m_ToFirstPointDurationSec", m_ToFirstPointDurationSec);
    v.Field("m_ToEndDurationSec", m_ToEndDurationSec);
    v.Field("m_StartDelaySec", m_StartDelaySec);
}

void DailyChallengesScreen_MedalAnim::KillSeq() {
    mSeq.Kill();
}

// Shared by PrepareForAnim and StartAnim, so a flight begins from the same place whether or not it
// was prepared first. The old sequence is killed before anything is moved, as it would otherwise
// go on writing position and scale over the values set here.
void DailyChallengesScreen_MedalAnim::PutAtStart() {
    KillSeq();
    // The end of a flight hides this object, so it has to be shown again before the next one.
    GetGameObject()->SetActive(true);
    engine::RectTransform* medal = m_MedalIconTr.Get();
    if (!medal) {
        return;
    }
    // The parent is set before the position because m_StartPos is relative to it.
    medal->GetGameObject()->SetParent(GetGameObject(), false);
    medal->GetTransform().SetLocalPosition({0, 0, 0});
    medal->SetAnchoredPosition({0, 0});
    medal->SetAnchoredPosition(m_StartPos);
    medal->GetTransform().SetLocalScale({m_StartScale, m_StartScale, m_StartScale});
}

void DailyChallengesScreen_MedalAnim::PrepareForAnim() {
    PutAtStart();
}

void DailyChallengesScreen_MedalAnim::StartAnim(engine::RectTransform* targetTr,
                                                std::function<void()> complete) {
    PutAtStart();
    engine::RectTransform* medal = m_MedalIconTr.Get();
    if (!medal) {
        // With no medal there is no flight, but the caller is still told that it ended, so
        // whatever waits for the callback goes on. The object is then hidden as after a normal
        // flight.
        if (complete) {
            complete();
        }
        GetGameObject()->SetActive(false);
        return;
    }
    engine::Transform* tr = &medal->GetTransform();
    // Both points are world positions read once, so a target that moves later is not followed.
    // Without a first point the medal stays in place during the first leg and only its scale
    // changes; without a target it stays at the first point during the second.
    const engine::Vec3 first = m_FirstPointTr ? m_FirstPointTr->GetTransform().Position() : tr->Position();
    const engine::Vec3 end = targetTr ? targetTr->GetTransform().Position() : first; // taken now
    auto position = [tr] { return tr->Position(); };
    auto setPosition = [tr](engine::Vec3 p) { tr->SetPosition(p); };
    auto scale = [tr] { return tr->LocalScale().x; };
    auto setScale = [tr](float s) { tr->SetLocalScale({s, s, s}); };
    mSeq = engine::Tweens::NewSequence();
    if (m_StartDelaySec > 0) {
        mSeq.AppendInterval(m_StartDelaySec);
    }
    // Each Append starts a leg and the Join after it runs the scale alongside the movement. The
    // sound plays after the delay, as the first leg begins. With the default durations and a delay
    // of 0.2 s, the medal lands after 0.2 + 0.5 + 0.5 = 1.2 s.
    mSeq.AppendCallback([] { DcScreenSounds::Play(SoundTypes::StarGet); })
        .Append(engine::Tweens::To(position, setPosition, first, m_ToFirstPointDurationSec)
                    .SetEase(engine::Ease::OutSine))
        .Join(engine::Tweens::To(scale, setScale, m_FirstPointScale, m_ToFirstPointDurationSec)
                  .SetEase(engine::Ease::OutSine))
        .Append(
            engine::Tweens::To(position, setPosition, end, m_ToEndDurationSec).SetEase(engine::Ease::InSine))
        .Join(
            engine::Tweens::To(scale, setScale, m_EndScale, m_ToEndDurationSec).SetEase(engine::Ease::InSine))
        .OnComplete([this, complete = std::move(complete)] {
            if (complete) {
                complete();
            }
            GetGameObject()->SetActive(false);
        })
        .SetLink(GetGameObject());
}

void DailyChallengesScreen_MedalAnim::OnDisable() {
    KillSeq();
}

void DailyChallengesScreen_MedalAnim::OnDestroy() {
    KillSeq();
}

// [Sparkles]

void DailyChallengesScreen_ParticlesAnim::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_Particles", m_Particles);
}

void DailyChallengesScreen_ParticlesAnim::KillSeq() {
    mSeq.Kill();
}

// Can be called while the loop is running: the old sequence is dropped, each sparkle goes back to
// its start values and new directions are drawn.
void DailyChallengesScreen_ParticlesAnim::StartAnimate() {
    GetGameObject()->SetActive(true);
    KillSeq();
    mSeq = engine::Tweens::NewSequence();
    mTurns.clear();
    for (engine::Handle<engine::Image>& handle : m_Particles) {
        engine::Image* image = handle.Get();
        if (!image) {
            // A missing image still gets an entry, so that Turns() keeps the same indexes as
            // m_Particles.
            mTurns.push_back(0);
            continue;
        }
        engine::Transform* tr = &image->GetTransform();
        // The tweens read their start values through getters, so each sparkle has to be reset
        // first. After a start in mid-loop it would otherwise grow from a half-finished scale.
        tr->SetLocalScale({0, 0, 0});
        tr->SetLocalRotationZ(0);
        image->SetAlpha(0);
        // A full turn in either direction ends at the angle it began with, so the restart of the
        // loop shows no jump in rotation.
        const float turn = engine::Random::Range(0, 2) == 0 ? 360.0f : -360.0f;
        mTurns.push_back(turn);
        // The alpha callbacks hold a handle and test it at each use, so they do nothing once the
        // image is gone.
        engine::Handle<engine::Image> img(image);
        auto alpha = [img] { return img ? img->GetColor().a : 0.0f; };
        auto setAlpha = [img](float a) {
            if (img) {
                img->SetAlpha(a);
            }
        };
        // The turn runs from 0 each loop: a restart puts the rotation back to its start value.
        mSeq.Insert(0, engine::Tweens::To([tr] { return tr->LocalRotationZ(); },
                                          [tr](float z) { tr->SetLocalRotationZ(z); }, turn, kLoopSeconds)
                           .SetEase(engine::Ease::Linear));
        mSeq.Insert(
            0, engine::Tweens::To(alpha, setAlpha, 1.0f, kLoopSeconds / 2).SetEase(engine::Ease::Linear));
        mSeq.Insert(0, engine::Tweens::To([tr] { return tr->LocalScale().x; },
                                          [tr](float s) {
                                              tr->SetLocalScale({s, s, s});
                                          },
                                          1.0f, kLoopSeconds / 2)
                           .SetEase(engine::Ease::Linear));
        // The fade-out fills the second half, from 1.5 s to 3 s. The scale has no tween there and
        // stays at 1; it drops back to 0 at the restart, when alpha is 0 and the jump can't be
        // seen.
        mSeq.Insert(
            kLoopSeconds / 2,
            engine::Tweens::To(alpha, setAlpha, 0.0f, kLoopSeconds / 2).SetEase(engine::Ease::Linear));
    }
    // With -1 the loop has no end of its own, so OnComplete is no place to hang follow-up work.
    mSeq.SetLoops(-1, engine::LoopType::Restart).SetLink(GetGameObject());
}

void DailyChallengesScreen_ParticlesAnim::OnDisable() {
    KillSeq();
}

void DailyChallengesScreen_ParticlesAnim::OnDestroy() {
    KillSeq();
}

} // namespace quillmoor::modules::dc
