#pragma once
// Demo component: a tweened sequence on its object, looping forever. The star runs along a wave to the
// right while turning, punches its scale and changes colour, rests, then comes back the same way.
//
// Template fields: "from", "to" (Vec3 ends of the run), "amplitude" (height of the wave), "runSeconds".
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

namespace engine {

class StarSequence final : public Component {
public:
    static constexpr int kWavePoints = 6;

    void VisitFields(FieldVisitor& visitor) override;
    const Sequence& GetSequence() const { return m_sequence; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Vec3 m_from{-2, 0, 0};
    Vec3 m_to{2, 0, 0};
    float m_amplitude = 0.3f;
    float m_runSeconds = 1.6f;
    Sequence m_sequence;
};

} // namespace engine
