#pragma once
// Fills the text element on its object with a localized text when the element is created (Awake). The
// fields are set in the view templates.
#include <string>

#include "engine/core/Component.h"

class ILocaTextElement;

class LocaHelper : public engine::Component {
public:
    std::string needKey;                  // "" = do nothing
    bool m_IsGDPR = false;                // a consent text
    bool m_If_RTL_Align_to_Right = false; // with a right-to-left consent language
    bool m_If_Arabic_Align_to_Right = false;

    // The work of Awake on a given element (also for elements made without a template).
    static void Apply(ILocaTextElement& element, const std::string& needKey, bool isGdpr,
                      bool ifRtlAlignRight, bool ifArabicAlignRight);

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
};
