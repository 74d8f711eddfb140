/*
 * Passes localized text, direction and alignment on to the text component of the same object. Each
 * call looks the component up anew, and without one it logs a warning and changes nothing.
 */
#include "ui/toolkit/LocaTextElement.h"

#include "engine/base/Log.h"
#include "engine/ui/Text.h"

namespace quillmoor::ui {

engine::Text* LocaTextElement::TextOnObject() const {
    auto* text = GetComponent<engine::Text>();
    if (!text) {
        engine::Log::Warning("[LocaTextElement] no text on the object " + GetGameObject()->Name());
    }
    return text;
}

void LocaTextElement::SetLocalizedText(const std::string& text) {
    if (engine::Text* t = TextOnObject()) {
        t->SetText(text);
    }
}

void LocaTextElement::SetRightToLeft() {
    if (engine::Text* t = TextOnObject()) {
        t->SetDirection(engine::TextDirection::RightToLeft);
    }
}

void LocaTextElement::AlignRight() {
    if (engine::Text* t = TextOnObject()) {
        // The alignments are numbered in rows of three, with the right one last in its row: 3 and
        // 4 both become 1 * 3 + 2 = 5, and 5 stays 5.
        const int row = static_cast<int>(t->Alignment()) / 3;
        t->SetAlignment(static_cast<engine::TextAnchor>(row * 3 + 2));
    }
}

} // namespace quillmoor::ui
