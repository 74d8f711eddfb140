#pragma once
// The localization's view of a UI text: a LocaHelper on the same object fills the text through it.
#include "core/loca/ILocaTextElement.h"
#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace quillmoor::ui {

class LocaTextElement : public engine::Component, public ILocaTextElement {
public:
    void SetLocalizedText(const std::string& text) override;
    void SetRightToLeft() override;
    // Keeps the vertical alignment; the text moves to the right edge.
    void AlignRight() override;

private:
    engine::Text* TextOnObject() const;
};

} // namespace quillmoor::ui
