/*
 * Looks up a text in Awake and pushes it, with direction and alignment, into the ILocaTextElement
 * on the same object. The fields must be filled before Awake, which reads them once.
 */
#include "core/loca/LocaHelper.h"

#include "core/loca/ILocaTextElement.h"
#include "core/loca/LocalizationManager.h"
#include "engine/base/Log.h"
#include "engine/core/Template.h"

void LocaHelper::Apply(ILocaTextElement& element, const std::string& key, bool isGdpr, bool ifRtlAlignRight,
                       bool ifArabicAlignRight) {
    if (key.empty()) {
        return;
    }
    // isGdpr also serves as useArabFixer, so only consent texts pass through ArabicFixer here.
    element.SetLocalizedText(LocalizationManager::GetLoca(key, isGdpr));
    if (isGdpr && LocalizationManager::GDPRRTLIsActive()) {
        element.SetRightToLeft();
        if (ifRtlAlignRight) {
            element.AlignRight();
        }
    }
    // Independent of isGdpr: ordinary texts are right-aligned too on an Arabic device.
    if (LocalizationManager::IsArabicDevice() && ifArabicAlignRight) {
        element.AlignRight();
    }
}

void LocaHelper::VisitFields(engine::FieldVisitor& v) {
    // These names are the keys by which templates set the fields.
    v.Field("needKey", needKey);
    v.Field("m_IsGDPR", m_IsGDPR);
    v.Field("m_If_RTL_Align_to_Right", m_If_RTL_Align_to_Right);
    v.Field("m_If_Arabic_Align_to_Right", m_If_Arabic_Align_to_Right);
}

void LocaHelper::Awake() {
    if (needKey.empty()) {
        return;
    }
    auto* element = GetComponent<ILocaTextElement>();
    if (!element) {
        engine::Log::Warning("[LocaHelper::Awake] no text element for the key " + needKey);
        return;
    }
    Apply(*element, needKey, m_IsGDPR, m_If_RTL_Align_to_Right, m_If_Arabic_Align_to_Right);
}
