#pragma once
// A single-line text entry (debug panels). A click focuses it; while focused, text typed on the platform
// (InputField::SubmitTextInput, fed from the window's text-input events) is appended up to characterLimit,
// Backspace removes the last character, Return ends the edit with onSubmit and onEndEdit, Escape ends it
// with onEndEdit only, and a press elsewhere ends it too. The text component shows the text with a blinking
// caret; the placeholder graphic is shown while the text is empty.
//
// Template fields: "textComponent" (a reference to a Text), "placeholder" (a reference to a Graphic),
// "text", "characterLimit" (0: none); and those of Selectable.
#include <string>
#include <string_view>

#include "engine/ui/Selectable.h"

namespace engine {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
public:
    static constexpr float kCaretBlinkSeconds = 0.5f;

    InputField();
    ~InputField() override;

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    int CharacterLimit() const { return m_characterLimit; }
    void SetCharacterLimit(int limit);
    Text* TextComponent() const { return m_textComponent.Get(); }
    void SetTextComponent(Text* text);
    Graphic* Placeholder() const { return m_placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    bool IsFocused() const { return m_focused; }
    void ActivateInputField();
    void DeactivateInputField();

    // Text typed on the platform (UTF-8), delivered to the focused field of the current runtime.
    static void SubmitTextInput(std::string_view utf8);
    // The focused field of the current runtime (null when none).
    static InputField* Focused();

    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;
    UiEvent<const std::string&> onSubmit;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnDeselect() override;
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Append(std::string_view utf8);
    void Backspace();
    void Refresh();
    void SetInternal(std::string text, bool notify);

    std::string m_text;
    int m_characterLimit = 0;
    Handle<Text> m_textComponent;
    Handle<Graphic> m_placeholder;
    bool m_focused = false;
    double m_focusTime = 0;
    bool m_caretShown = false;
};

} // namespace engine
