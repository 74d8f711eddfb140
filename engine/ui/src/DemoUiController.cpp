/*
 * Runs a demo screen: a button that counts taps, a toggle with a sliding knob, a slider with a
 * percentage label, and a list of generated rows. Start connects the handlers, calls the toggle
 * and slider handlers once with the current values, and builds the rows. Each widget reference is
 * tested before use, so an unset one only drops its own part of the screen.
 */
#include "DemoUiController.h"

#include <cmath>

#include "UiFields.h"
#include "engine/base/Format.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTweens.h"

namespace engine {

namespace {
// A soft colour for row i's icon, walking round the colour wheel.
Color IconColor(int i) {
    // Each row moves about 0.618 of a turn on, so neighbours get clearly different hues; the
    // fraction times 6 gives the sector of the wheel. Row 1 gives h = 3.71 and x = 0.29, hence
    // sector 3 and {0, 0.29, 1}, a blue that the final blend lightens to about {0.35, 0.54, 1}.
    const float h = std::fmod(static_cast<float>(i) * 0.61803f, 1.0f) * 6;
    const float x = 1 - std::fabs(std::fmod(h, 2.0f) - 1);
    Color c;
    switch (static_cast<int>(h)) {
    case 0:
        c = {1, x, 0};
        break;
    case 1:
        c = {x, 1, 0};
        break;
    case 2:
        c = {0, 1, x};
        break;
    case 3:
        c = {0, x, 1};
        break;
    case 4:
        c = {x, 0, 1};
        break;
    default:
        c = {1, 0, x};
        break;
    }
    // Towards white, so that the icons stay pastel.
    return Color::Lerp(c, Color::White(), 0.35f);
}

RectTransform* Child(GameObject* parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin,
                     Vec2 offsetMax) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rect = go->AddComponent<RectTransform>();
    // Anchors go first, because the offsets are measured from them.
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
    return rect;
}
} // namespace

void DemoUiController::Start() {
    if (Button* button = m_button.Get()) {
        button->onClick.AddListener(this, &DemoUiController::OnTap);
    }
    if (Toggle* toggle = m_toggle.Get()) {
        toggle->onValueChanged.AddListener(this, &DemoUiController::OnToggle);
        // The listener hears only later changes, so this call makes the label and the knob match
        // the state the toggle starts in.
        OnToggle(toggle->IsOn());
    }
    if (Slider* slider = m_slider.Get()) {
        slider->onValueChanged.AddListener(this, &DemoUiController::OnSlider);
        OnSlider(slider->Value());
    }
    BuildRows();
}

void DemoUiController::OnTap() {
    ++m_taps;
    if (Text* counter = m_counter.Get()) {
        counter->SetText(Format("Taps: {0}", m_taps));
    }
}

void DemoUiController::OnToggle(bool on) {
    if (Text* label = m_toggleLabel.Get()) {
        label->SetText(on ? "on" : "off");
    }
    if (RectTransform* knob = m_knob.Get()) {
        // Stops a slide still under way, or a quick second toggle would leave two tweens writing
        // the knob's x.
        m_knobTween.Kill();
        m_knobTween =
            UiTweens::AnchorPosX(*knob, on ? kKnobOn : kKnobOff, kKnobSeconds).SetEase(Ease::OutQuad);
    }
}

void DemoUiController::OnSlider(float value) {
    if (Text* label = m_sliderValue.Get()) {
        // Treats the value as a fraction of 1 and rounds to the nearest percent: 0.426 shows as
        // 43%.
        label->SetText(Format("{0}%", static_cast<int>(std::lround(value * 100))));
    }
}

// Adds to whatever the content already holds and removes nothing, so a second call would double
// the list. A row count of zero or less builds no rows.
void DemoUiController::BuildRows() {
    RectTransform* content = m_listContent.Get();
    if (!content) {
        return;
    }
    for (int i = 0; i < m_rowCount; ++i) {
        GameObject* row = GameObject::Create(Format("Row{0}", i), content->GetGameObject());
        // The row gets no anchors or offsets here, only a preferred height below; placing it is
        // left to the layout of the content object.
        row->AddComponent<RectTransform>();
        row->AddComponent<Image>()->SetColor(i % 2 == 0 ? Color{1, 1, 1, 1}
                                                        : Color{0.965f, 0.973f, 0.988f, 1});
        row->AddComponent<LayoutElement>()->SetPreferredSize(-1, kRowHeight);

        // Both anchors sit at the middle of the left edge, so the offsets give a 60 x 60 square
        // that starts 36 units in.
        RectTransform* icon = Child(row, "Icon", {0, 0.5f}, {0, 0.5f}, {36, -30}, {96, 30});
        auto* iconImage = icon->GetGameObject()->AddComponent<Image>();
        iconImage->SetSprite("ui/circle");
        iconImage->SetColor(IconColor(i));
        iconImage->SetRaycastTarget(false);

        // Stretches with the row, from 124 units after its left edge to 200 before its right: in a
        // row 1000 wide it runs from 124 to 800.
        RectTransform* label = Child(row, "Label", {0, 0}, {1, 1}, {124, 0}, {-200, 0});
        auto* text = label->GetGameObject()->AddComponent<Text>();
        text->SetText(Format("Row {0}", i + 1));
        text->SetFontSize(42);
        text->SetColor({0.2f, 0.255f, 0.333f, 1});
        text->SetAlignment(TextAnchor::MiddleLeft);
        text->SetRaycastTarget(false);

        // A strip 224 units wide and as tall as the row, held 36 units from the right edge
        // whatever the row's width.
        RectTransform* note = Child(row, "Note", {1, 0}, {1, 1}, {-260, 0}, {-36, 0});
        auto* noteText = note->GetGameObject()->AddComponent<Text>();
        // Rows with i = 9, 19 and so on show a fixed non-ASCII text; the others show their
        // position, such as "1 / 50" for the first of 50.
        noteText->SetText(i % 10 == 9 ? "\xd8\xb9\xd9\x86\xd8\xb5\xd8\xb1"
                                      : Format("{0} / {1}", i + 1, m_rowCount));
        noteText->SetFontSize(32);
        noteText->SetColor({0.58f, 0.64f, 0.72f, 1});
        noteText->SetAlignment(TextAnchor::MiddleRight);
        // Like the icon and the label, the note takes no pointer hits of its own.
        noteText->SetRaycastTarget(false);
    }
}

void DemoUiController::VisitFields(FieldVisitor& v) {
    v.Field("button", m_button);
    v.Field("counter", m_counter);
    v.Field("toggle", m_toggle);
    v.Field("knob", m_knob);
    v.Field("toggleLabel", m_toggleLabel);
    v.Field("slider", m_slider);
    v.Field("sliderValue", m_sliderValue);
    v.Field("listContent", m_listContent);
    v.Field("rowCount", m_rowCount);
}

} // namespace engine
