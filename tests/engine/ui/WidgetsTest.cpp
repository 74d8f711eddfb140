/*
 * Drives the UI widgets from input to result: each test builds objects on a canvas, sends taps,
 * drags or keys after at least one step, and reads back the widget's state, the graphics it
 * controls and the events it raised. The point (270, 480) is the middle of the canvas, so a rect
 * made without an offset is hit there. Where a tint or scale changes over time, extra steps come
 * before the check, because the final value is reached only when the change has run out.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace uitest {
namespace {

class WidgetsTest : public UiTest {
protected:
    // GoogleTest builds a new fixture object for each test, so no test gets another's canvas. The
    // initializer runs after the UiTest constructor, so MakeCanvas can use what that has set up.
    Canvas* m_canvas = MakeCanvas();
};

TEST_F(WidgetsTest, ButtonClicksOnlyWhileInteractableAndListenersCanBeRemoved) {
    RectTransform* rect = MakeRect(m_canvas, "Ok", {200, 80});
    Image* image = AddImage(rect);
    auto* button = rect->GetGameObject()->AddComponent<Button>();
    int a = 0, b = 0;
    const auto idA = button->onClick.AddListener([&] { ++a; });
    button->onClick.AddListener([&] { ++b; });
    Step();
    Tap({270, 480});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    // Removal goes by the id that AddListener returned: the next tap leaves a at 1 while b goes on
    // to 2.
    button->onClick.RemoveListener(idA);
    Tap({270, 480});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    button->onClick.RemoveAllListeners();
    Tap({270, 480});
    EXPECT_EQ(b, 2);

    // The earlier listeners are gone, so a new one is needed: without it a would stay at 1 even if
    // the disabled button still clicked.
    button->onClick.AddListener([&] { ++a; });
    button->SetInteractable(false);
    Step(10); // the tint fades in 0.1 s
    EXPECT_EQ(button->CurrentSelectionState(), Selectable::SelectionState::Disabled);
    EXPECT_EQ(image->Tint(), button->Colors().disabledColor);
    Tap({270, 480});
    EXPECT_EQ(a, 1);
}

TEST_F(WidgetsTest, ButtonTintsWhilePressedAndScaleTransitionShrinksIt) {
    RectTransform* rect = MakeRect(m_canvas, "Ok", {200, 80});
    Image* image = AddImage(rect);
    auto* button = rect->GetGameObject()->AddComponent<Button>();
    button->SetTransition(Selectable::Transition::ColorTintAndScale);
    std::vector<Selectable::SelectionState> states;
    button->onStateChanged.AddListener([&](Selectable::SelectionState s) { states.push_back(s); });
    Step();
    Down({270, 480});
    Step(10); // the fade (0.1 s) and the scale (0.08 s) finish
    EXPECT_EQ(button->CurrentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(image->Tint(), button->Colors().pressedColor);
    EXPECT_NEAR(rect->GetTransform().LocalScale().x, button->PressedScale(), 1e-5f);
    Up({270, 480});
    Step(10);
    EXPECT_EQ(image->Tint(), button->Colors().normalColor);
    EXPECT_NEAR(rect->GetTransform().LocalScale().x, 1, 1e-5f);
    using S = Selectable::SelectionState;
    // A press with no hover before it passes through Highlighted, and the release passes through
    // it again on the way to Normal. The comparison is exact, so a repeated notification would
    // fail as well.
    EXPECT_EQ(states, (std::vector<S>{S::Highlighted, S::Pressed, S::Highlighted, S::Normal}));
}

TEST_F(WidgetsTest, TogglesFlipOnClickAndAGroupKeepsOneOn) {
    auto* group = m_canvas->GetGameObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<int> changes(3, 0);
    for (int i = 0; i < 3; ++i) {
        RectTransform* rect = MakeRect(m_canvas, "T" + std::to_string(i), {100, 100}, {-150.0f + 150 * i, 0});
        AddImage(rect);
        RectTransform* check = MakeRect(rect->GetGameObject(), "Check", {60, 60});
        Image* mark = AddImage(check);
        auto* t = rect->GetGameObject()->AddComponent<Toggle>();
        t->SetCheckGraphic(mark);
        // Without a transition the mark's alpha can be compared with exactly 1 or 0 below; a fade
        // might still be between them.
        t->SetToggleTransition(Toggle::ToggleTransition::None);
        t->SetGroup(group);
        // The index is captured by value because the loop variable is gone by the time a tap calls
        // the listener; the counters are shared by reference.
        t->onValueChanged.AddListener([&changes, i](bool) { ++changes[i]; });
        toggles.push_back(t);
    }
    Step();
    EXPECT_TRUE(toggles[0]->IsOn()) << "a group without switch-off turns its first toggle on";

    // The third toggle is centred at -150 + 150 * 2 = 150 to the right of the middle.
    Tap({270 + 150, 480});
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_EQ(changes[2], 1);
    // Two changes: on when the group picked it, off when the third toggle took over.
    EXPECT_EQ(changes[0], 2);
    EXPECT_EQ(toggles[2]->CheckGraphic()->Tint().a, 1);
    EXPECT_EQ(toggles[0]->CheckGraphic()->Tint().a, 0);

    Tap({270 + 150, 480}); // the only one on cannot be switched off
    EXPECT_TRUE(toggles[2]->IsOn());
    // The refused tap must not notify either, so the count stays where it was.
    EXPECT_EQ(changes[2], 1);

    group->SetAllowSwitchOff(true);
    Tap({270 + 150, 480});
    EXPECT_FALSE(group->AnyTogglesOn());

    // The silent setter skips the listeners, yet the group still has to learn of the change and
    // list this toggle as active.
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(changes[1], 0);
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[1]}));
}

TEST_F(WidgetsTest, SliderClampsSnapsAndFollowsThePointer) {
    RectTransform* rect = MakeRect(m_canvas, "Slider", {400, 40});
    AddImage(rect, {0, 0, 0, 0});
    RectTransform* fillArea = MakeRect(rect->GetGameObject(), "FillArea", {});
    fillArea->Stretch();
    RectTransform* fill = MakeRect(fillArea->GetGameObject(), "Fill", {});
    AddImage(fill);
    RectTransform* handleArea = MakeRect(rect->GetGameObject(), "HandleArea", {});
    handleArea->Stretch();
    RectTransform* handle = MakeRect(handleArea->GetGameObject(), "Handle", {30, 0});
    AddImage(handle);
    auto* slider = rect->GetGameObject()->AddComponent<Slider>();
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    slider->SetMinValue(10);
    slider->SetMaxValue(20);
    std::vector<float> values;
    // Values are recorded only from here on, so a change caused by setting the range is not in the
    // list.
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });

    slider->SetValue(15);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.5f);
    // The value places both rects through their anchors: (15 - 10) / (20 - 10) = 0.5, so the fill
    // ends and the handle starts at half the width.
    EXPECT_EQ(fill->AnchorMax(), (Vec2{0.5f, 1}));
    EXPECT_EQ(handle->AnchorMin(), (Vec2{0.5f, 0}));
    slider->SetValue(99);
    EXPECT_FLOAT_EQ(slider->Value(), 20);
    slider->SetWholeNumbers(true);
    slider->SetValue(12.4f);
    EXPECT_FLOAT_EQ(slider->Value(), 12);
    slider->SetValueWithoutNotify(17);
    // Listeners get the value after clamping and snapping: 99 arrives as 20 and 12.4 as 12. The 17
    // set without notification is absent.
    EXPECT_EQ(values, (std::vector<float>{15, 20, 12}));

    // A press on the track jumps there; dragging follows without a threshold.
    Step();
    // The track is 400 wide around x = 270 and so begins at 70. A press 120 further in gives 120 /
    // 400 = 0.3, and 10 + 0.3 * 10 = 13.
    Down({70 + 120, 480}); // 0.3 along the 400-wide track
    EXPECT_FLOAT_EQ(slider->Value(), 13);
    // 290 / 400 = 0.725, which is 17.25 in the range from 10 to 20 before it is rounded.
    Move({70 + 290, 480});
    EXPECT_FLOAT_EQ(slider->Value(), 17) << "17.25 snaps to a whole number";
    Up({70 + 300, 480});

    // A filled fill image follows the value with its fill amount, not its anchors.
    Image* fillImage = slider->FillImage();
    fillImage->SetType(ImageType::Filled);
    fillImage->SetFillMethod(FillMethod::Horizontal);
    // (11 - 10) / 10 = 0.1 goes into the fill amount, and the upper anchor is back at 1. Narrowing
    // the rect as well would apply the value twice.
    slider->SetValue(11);
    EXPECT_NEAR(fillImage->FillAmount(), 0.1f, 1e-5f);
    EXPECT_EQ(fill->AnchorMax(), (Vec2{1, 1}));
}

TEST_F(WidgetsTest, InputFieldTakesTypedTextWhileFocused) {
    RectTransform* rect = MakeRect(m_canvas, "Field", {300, 60});
    AddImage(rect);
    RectTransform* label = MakeRect(rect->GetGameObject(), "Text", {});
    label->Stretch();
    Text* text = label->GetGameObject()->AddComponent<Text>();
    RectTransform* hint = MakeRect(rect->GetGameObject(), "Placeholder", {});
    hint->Stretch();
    Text* placeholder = hint->GetGameObject()->AddComponent<Text>();
    placeholder->SetText("Type here");
    auto* field = rect->GetGameObject()->AddComponent<InputField>();
    field->SetTextComponent(text);
    field->SetPlaceholder(placeholder);
    field->SetCharacterLimit(5);
    std::string submitted, ended;
    field->onSubmit.AddListener([&](const std::string& s) { submitted = s; });
    field->onEndEdit.AddListener([&](const std::string& s) { ended = s; });
    Step();

    // Typed text is submitted through a static call that names no field, so only a focused field
    // takes it; here none is, and the text stays empty.
    InputField::SubmitTextInput("ignored");
    EXPECT_EQ(field->GetText(), "");
    Tap({270, 480});
    EXPECT_TRUE(field->IsFocused());
    // The line break is left out of the text and does not end the edit, since the next input still
    // arrives.
    InputField::SubmitTextInput("ab\n");
    InputField::SubmitTextInput("\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85"); // four Arabic letters, one fits
    // The limit of 5 counts letters, not bytes: two Latin letters and three Arabic ones of two
    // bytes each fill it with 8 bytes, and the fourth Arabic letter is dropped.
    EXPECT_EQ(field->GetText(), "ab\xd8\xb3\xd9\x84\xd8\xa7");
    EXPECT_FALSE(placeholder->Enabled());
    EXPECT_EQ(text->GetText(), field->GetText() + "|") << "the caret shows while focused";
    // Backspace must remove a whole letter, here two bytes; taking one byte would leave broken
    // UTF-8. The step between press and release gives the field a frame with the key down.
    Input::InjectKey(KeyCode::Backspace, true);
    Step();
    Input::InjectKey(KeyCode::Backspace, false);
    EXPECT_EQ(field->GetText(), "ab\xd8\xb3\xd9\x84");
    Input::InjectKey(KeyCode::Return, true);
    Step();
    Input::InjectKey(KeyCode::Return, false);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(submitted, field->GetText());
    EXPECT_EQ(ended, field->GetText());
    // Once the edit has ended the label shows the bare text again, without the caret.
    EXPECT_EQ(text->GetText(), field->GetText());

    // A press elsewhere ends the edit too.
    Tap({270, 480});
    EXPECT_TRUE(field->IsFocused());
    // This point is far outside the 300 x 60 field around the middle.
    Tap({20, 20});
    EXPECT_FALSE(field->IsFocused());
}

} // namespace
} // namespace uitest
