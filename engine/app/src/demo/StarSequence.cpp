/*
 * Builds one endless tween sequence in Start and kills it in OnDestroy. The object goes out along
 * a zigzag path while turning, swells and is tinted, settles, rests, then does the same in reverse
 * back to its starting point. VisitFields supplies the ends, wave height and run time that Start
 * reads once.
 */
#include "StarSequence.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace engine {

namespace {

constexpr float kPunchScale = 1.35f;
constexpr float kPunchSeconds = 0.22f;
constexpr float kSettleSeconds = 0.4f;
constexpr float kRestSeconds = 0.35f;

// Returns the points after the start, zigzagging in y. With from x -2, to x 2, amplitude 0.3 and 6
// points, x advances by 0.667 and y goes 0.3, -0.3, 0.3, -0.3, 0.3; the last point is exactly the
// end, without offset.
std::vector<Vec3> Wave(Vec3 from, Vec3 to, float amplitude, int points) {
    std::vector<Vec3> out;
    for (int i = 1; i <= points; ++i) {
        const float t = static_cast<float>(i) / points;
        Vec3 p = Vec3::Lerp(from, to, t);
        if (i < points) {
            p.y += (i % 2 == 1 ? amplitude : -amplitude);
        }
        out.push_back(p);
    }
    return out;
}

} // namespace

void StarSequence::VisitFields(FieldVisitor& v) {
    v.Field("from", m_from);
    v.Field("to", m_to);
    v.Field("amplitude", m_amplitude);
    v.Field("runSeconds", m_runSeconds);
}

void StarSequence::Start() {
    Transform& t = GetTransform();
    auto* sprite = GetComponent<SpriteRenderer>();
    t.SetLocalPosition(m_from);
    // Without a SpriteRenderer the tween still runs, reading white and writing nothing.
    auto tint = [sprite](Color to, float seconds) {
        return Tweens::To([sprite] { return sprite ? sprite->GetColor() : Color::White(); },
                          [sprite](Color c) {
                              if (sprite) {
                                  sprite->SetColor(c);
                              }
                          },
                          to, seconds);
    };
    const Color warm{1, 0.55f, 0.75f, 1}, gold = Color::White();
    m_sequence = Tweens::NewSequence();
    // Append starts a new step and Join runs beside the step just appended. With the default run
    // time each leg lasts 1.6 + 0.22 + 0.4 + 0.35 = 2.57 seconds. A pass ends at m_from, scale 1
    // and white, with the two turns cancelling out, which is the state Restart begins from.
    m_sequence
        .Append(
            Tweens::MovePath(t, Wave(m_from, m_to, m_amplitude, kWavePoints), m_runSeconds, PathSpace::Local)
                .SetEase(Ease::InOutSine))
        .Join(Tweens::LocalRotate(t, -360, m_runSeconds).SetRelative().SetEase(Ease::InOutSine))
        .Append(Tweens::Scale(t, kPunchScale, kPunchSeconds).SetEase(Ease::OutQuad))
        .Join(tint(warm, kPunchSeconds))
        .Append(Tweens::Scale(t, 1.0f, kSettleSeconds).SetEase(Ease::OutBack))
        .AppendInterval(kRestSeconds)
        .Append(
            Tweens::MovePath(t, Wave(m_to, m_from, m_amplitude, kWavePoints), m_runSeconds, PathSpace::Local)
                .SetEase(Ease::InOutSine))
        .Join(Tweens::LocalRotate(t, 360, m_runSeconds).SetRelative().SetEase(Ease::InOutSine))
        .Append(Tweens::Scale(t, kPunchScale, kPunchSeconds).SetEase(Ease::OutQuad))
        .Join(tint(gold, kPunchSeconds))
        .Append(Tweens::Scale(t, 1.0f, kSettleSeconds).SetEase(Ease::OutBack))
        .AppendInterval(kRestSeconds)
        .SetLoops(-1, LoopType::Restart)
        .SetLink(GetGameObject());
}

void StarSequence::OnDestroy() {
    // The sequence loops without end, so it is ended together with the component.
    m_sequence.Kill();
}

} // namespace engine
