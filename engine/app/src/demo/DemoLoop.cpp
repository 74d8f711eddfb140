/*
 * Starts endless tweens on its object's position, scale and rotation and on its sprite's alpha,
 * one for each effect the template switches on. VisitFields exchanges the settings and reports an
 * unknown ease; Start turns them into tweens. The handles are kept in m_tweens so that OnDestroy
 * can stop them.
 */
#include "DemoLoop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace engine {

void DemoLoop::VisitFields(FieldVisitor& v) {
    v.Field("offset", m_offset);
    v.Field("scaleTo", m_scaleTo);
    v.Field("spinDegrees", m_spinDegrees);
    v.Field("alphaTo", m_alphaTo);
    v.Field("duration", m_duration);
    v.Field("delay", m_delay);
    v.Field("ease", m_ease);
    Ease ease;
    if (!Eases::Parse(m_ease, ease)) {
        v.PushPath("ease");
        v.Error("unknown ease '" + m_ease + "'");
        v.PopPath();
    }
}

void DemoLoop::Start() {
    Transform& t = GetTransform();
    Ease ease = Ease::InOutSine;
    Eases::Parse(m_ease, ease);
    // The target is taken from the position at Start, so an object at y = 1 with a y offset of 0.2
    // swings between 1 and 1.2.
    if (m_offset.x != 0 || m_offset.y != 0 || m_offset.z != 0) {
        m_tweens.push_back(Tweens::LocalMove(t, t.LocalPosition() + m_offset, m_duration)
                               .SetDelay(m_delay)
                               .SetEase(ease)
                               .SetLoops(-1, LoopType::Yoyo));
    }
    if (m_scaleTo > 0) {
        m_tweens.push_back(Tweens::Scale(t, m_scaleTo, m_duration)
                               .SetDelay(m_delay)
                               .SetEase(ease)
                               .SetLoops(-1, LoopType::Yoyo));
    }
    // Each loop adds its angle to the last, so 90 degrees over 2 seconds turns at a steady 45
    // degrees a second. The ease field is not used here: one such as InOutSine would slow the spin
    // at both ends of each loop.
    if (m_spinDegrees != 0) {
        m_tweens.push_back(Tweens::LocalRotate(t, m_spinDegrees, m_duration)
                               .SetRelative()
                               .SetDelay(m_delay)
                               .SetEase(Ease::Linear)
                               .SetLoops(-1, LoopType::Incremental));
    }
    // Zero is a real target here, a full fade, so only negative values switch it off.
    if (m_alphaTo >= 0) {
        if (auto* sprite = GetComponent<SpriteRenderer>()) {
            m_tweens.push_back(Tweens::To([sprite] { return sprite->Alpha(); },
                                          [sprite](float a) { sprite->SetAlpha(a); }, m_alphaTo, m_duration)
                                   .SetDelay(m_delay)
                                   .SetEase(ease)
                                   .SetLoops(-1, LoopType::Yoyo)
                                   .SetLink(sprite));
        }
    }
}

void DemoLoop::OnDestroy() {
    // Endless loops do not finish by themselves, so they are killed here.
    for (Tween& tween : m_tweens) {
        tween.Kill();
    }
}

} // namespace engine
