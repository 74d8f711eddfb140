/*
 * Keeps a single line of editable UTF-8 text and shows it through a Text component, with a
 * blinking caret while the field has focus. One static handle names the focused field: typed text
 * arrives through the static SubmitTextInput and goes to it, while Update polls the editing keys.
 * Text changes made through the setters, typing or Backspace pass through SetInternal, which
 * applies the limit, redraws and then notifies. Activation and deactivation keep the handle, the
 * focus flag and the EventSystem selection in step.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "UiFields.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
Handle<InputField> s_focused;

bool IsContinuationByte(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Counts lead bytes, so "é", two bytes in UTF-8, counts as one. The character limit is in these
// units, not in bytes.
size_t CodePointCount(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) {
        n += IsContinuationByte(c) ? 0 : 1;
    }
    return n;
}

double Now() {
    return Runtime::Current().unscaledTime;
}
} // namespace

InputField::InputField() = default;
InputField::~InputField() = default;

InputField* InputField::Focused() {
    return s_focused.Get();
}

// Text that arrives while no field has focus is dropped.
void InputField::SubmitTextInput(std::string_view utf8) {
    if (InputField* field = s_focused.Get(); field && field->m_focused) {
        field->Append(utf8);
    }
}

void InputField::SetText(std::string text) {
    SetInternal(std::move(text), true);
}

void InputField::SetTextWithoutNotify(std::string text) {
    SetInternal(std::move(text), false);
}

void InputField::SetInternal(std::string text, bool notify) {
    if (m_characterLimit > 0) {
        // Cut at a code point boundary.
        size_t count = 0, i = 0;
        for (; i < text.size(); ++i) {
            // The count grows on lead bytes alone, so the loop stops at the start of the first
            // character too many. Limit 3 with "aébc": `c` is the fourth and starts at byte 4,
            // which leaves "aéb".
            if (!IsContinuationByte(static_cast<unsigned char>(text[i])) &&
                ++count > static_cast<size_t>(m_characterLimit)) {
                break;
            }
        }
        text.resize(i);
    }
    // Compared after the cut, so input that is cut back to the present text raises no event.
    if (text == m_text) {
        return;
    }
    m_text = std::move(text);
    // Redrawn before the event, so listeners find the display up to date.
    Refresh();
    if (notify) {
        onValueChanged.Invoke(m_text);
    }
}

// Zero means no limit, and negative values become zero. The present text is cut again at once,
// with an event if that shortens it.
void InputField::SetCharacterLimit(int limit) {
    m_characterLimit = std::max(0, limit);
    SetInternal(m_text, true);
}

void InputField::SetTextComponent(Text* text) {
    m_textComponent = text;
    Refresh();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    m_placeholder = placeholder;
    Refresh();
}

void InputField::Append(std::string_view utf8) {
    std::string filtered;
    for (char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        // Bytes from 0x80 up pass, which keeps multi-byte characters whole.
        if (c >= 0x20 && c != 0x7F) {
            filtered.push_back(ch); // one line: control characters (line feeds, tabs) are dropped
        }
    }
    if (filtered.empty()) {
        return;
    }
    if (m_characterLimit > 0 && CodePointCount(m_text) >= static_cast<size_t>(m_characterLimit)) {
        return;
    }
    // Text that fits in part is cut by SetInternal: limit 5, "abcd" plus "xy" gives "abcdx".
    SetInternal(m_text + filtered, true);
}

void InputField::Backspace() {
    if (m_text.empty()) {
        return;
    }
    size_t end = m_text.size() - 1;
    // Steps back over continuation bytes to the lead byte, so a whole code point goes: "aé" is
    // three bytes and is cut to one.
    while (end > 0 && IsContinuationByte(static_cast<unsigned char>(m_text[end]))) {
        --end;
    }
    SetInternal(m_text.substr(0, end), true);
}

void InputField::ActivateInputField() {
    if (m_focused || !IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    if (InputField* other = s_focused.Get(); other && other != this) {
        // The previous field ends first, so its onEndEdit fires before this one takes the focus.
        other->DeactivateInputField();
    }
    m_focused = true;
    s_focused = this;
    m_focusTime = Now();
    m_caretShown = true;
    EventSystem::Current().SetSelectedGameObject(GetGameObject());
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!m_focused) {
        return;
    }
    // Cleared before the callbacks below: if one of them leads back here, as OnDeselect does, the
    // nested call returns at once and onEndEdit fires once.
    m_focused = false;
    m_caretShown = false;
    if (s_focused.Get() == this) {
        s_focused.Reset();
    }
    Refresh();
    onEndEdit.Invoke(m_text);
    if (Runtime::HasCurrent()) {
        if (EventSystem* events = Runtime::Current().FindService<EventSystem>();
            events && events->CurrentSelectedGameObject() == GetGameObject()) {
            events->SetSelectedGameObject(nullptr);
        }
    }
}

void InputField::Refresh() {
    if (Text* text = m_textComponent.Get()) {
        // The caret exists in the displayed string alone; m_text never holds it.
        text->SetText(m_focused && m_caretShown ? m_text + "|" : m_text);
    }
    if (Graphic* placeholder = m_placeholder.Get()) {
        placeholder->SetEnabled(m_text.empty());
    }
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == InputButton::Left) {
        ActivateInputField();
    }
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::Update() {
    Selectable::Update();
    if (!m_focused) {
        return;
    }
    if (Input::GetKeyDown(KeyCode::Backspace)) {
        Backspace();
    }
    if (Input::GetKeyDown(KeyCode::Return)) {
        // Return raises onSubmit and then onEndEdit; Escape raises just onEndEdit and keeps the
        // typed text.
        onSubmit.Invoke(m_text);
        DeactivateInputField();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        DeactivateInputField();
        return;
    }
    // The caret is shown for the first half of each period, counted from activation. If
    // kCaretBlinkSeconds were 0.5, it would be hidden at 0.7 s and shown at 1.2 s. The text is
    // redrawn on a flip, not on each frame.
    const bool shown = std::fmod(Now() - m_focusTime, 2.0 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
    if (shown != m_caretShown) {
        m_caretShown = shown;
        Refresh();
    }
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    Refresh();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v.Field("textComponent", m_textComponent);
    v.Field("placeholder", m_placeholder);
    v.Field("text", m_text);
    v.Field("characterLimit", m_characterLimit);
}

} // namespace engine
