#pragma once
// Demo component: drives float properties of its renderer's own material copy back and forth between two
// values forever (a yoyo tween), after setting some constant properties once.
//
// Template fields: "properties" (names driven together), "from", "to", "duration", "delay", "ease" (a tween
// ease name), "setFloats" / "setFloatValues" and "setColors" / "setColorValues" (constants by name).
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {

class Material;

class MaterialPulse final : public Component {
public:
    void VisitFields(FieldVisitor& visitor) override;
    float Value() const { return m_value; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Apply();

    std::vector<std::string> m_properties;
    float m_from = 0;
    float m_to = 1;
    float m_duration = 1;
    float m_delay = 0;
    std::string m_ease = "InOutSine";
    std::vector<std::string> m_setFloats;
    std::vector<float> m_setFloatValues;
    std::vector<std::string> m_setColors;
    std::vector<Color> m_setColorValues;

    Material* m_material = nullptr;
    std::vector<int> m_ids;
    float m_value = 0;
    Tween m_tween;
};

} // namespace engine
