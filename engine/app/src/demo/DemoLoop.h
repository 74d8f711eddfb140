#pragma once
// Demo component: endless yoyo tweens of its object (drift by an offset, scale, spin) and of its sprite
// renderer's alpha, so a scene file can make things breathe and twinkle.
//
// Template fields: "offset" (Vec3: drift to position + offset and back; zero: none), "scaleTo" (uniform
// scale; 0: none), "spinDegrees" (per duration, always the same way; 0: none), "alphaTo" (negative: none),
// "duration", "delay", "ease".
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {

class DemoLoop final : public Component {
public:
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Vec3 m_offset;
    float m_scaleTo = 0;
    float m_spinDegrees = 0;
    float m_alphaTo = -1;
    float m_duration = 2;
    float m_delay = 0;
    std::string m_ease = "InOutSine";
    std::vector<Tween> m_tweens;
};

} // namespace engine
