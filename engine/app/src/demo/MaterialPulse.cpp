/*
 * Sets fixed values on a renderer's material once, then swings one float between two values and
 * writes it to each listed property. Start prepares the material, the property ids and the tween;
 * each tween step stores m_value and calls Apply. OnDestroy stops the endless tween, whose lambdas
 * use this object.
 */
#include "MaterialPulse.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace engine {

void MaterialPulse::VisitFields(FieldVisitor& v) {
    v.Field("properties", m_properties);
    v.Field("from", m_from);
    v.Field("to", m_to);
    v.Field("duration", m_duration);
    v.Field("delay", m_delay);
    v.Field("ease", m_ease);
    v.Field("setFloats", m_setFloats);
    v.Field("setFloatValues", m_setFloatValues);
    v.Field("setColors", m_setColors);
    v.Field("setColorValues", m_setColorValues);
    Ease ease;
    if (!Eases::Parse(m_ease, ease)) {
        v.PushPath("ease");
        v.Error("unknown ease '" + m_ease + "'");
        v.PopPath();
    }
    // Names and values are parallel lists; Start indexes the values by the count of names, so the
    // lengths have to match.
    if (m_setFloats.size() != m_setFloatValues.size() || m_setColors.size() != m_setColorValues.size()) {
        v.Error("every constant needs one value");
    }
}

void MaterialPulse::Start() {
    auto* renderer = GetComponent<Renderer>();
    if (!renderer) {
        Log::Warning("[MaterialPulse::Start] no renderer on " + GetGameObject()->Name());
        return;
    }
    m_material = &renderer->GetMaterial();
    for (size_t i = 0; i < m_setFloats.size(); ++i) {
        m_material->SetFloat(m_setFloats[i], m_setFloatValues[i]);
    }
    for (size_t i = 0; i < m_setColors.size(); ++i) {
        m_material->SetColor(m_setColors[i], m_setColorValues[i]);
    }
    // Names are resolved to ids once, as Apply runs at each tween step.
    for (const std::string& name : m_properties) {
        m_ids.push_back(Material::PropertyToId(name));
    }
    Ease ease = Ease::InOutSine;
    Eases::Parse(m_ease, ease);
    // The tween's getter reads m_value, so it is set first. Applying it now shows the from value
    // during the delay as well.
    m_value = m_from;
    Apply();
    m_tween = Tweens::To([this] { return m_value; },
                         [this](float value) {
                             m_value = value;
                             Apply();
                         },
                         m_to, m_duration)
                  .SetDelay(m_delay)
                  .SetEase(ease)
                  .SetLoops(-1, LoopType::Yoyo)
                  .SetLink(this);
}

void MaterialPulse::OnDestroy() {
    m_tween.Kill();
}

void MaterialPulse::Apply() {
    if (!m_material) {
        return;
    }
    for (int id : m_ids) {
        m_material->SetFloat(id, m_value);
    }
}

} // namespace engine
