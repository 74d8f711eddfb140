// The toolkit's widgets: press animations and relays through the real pointer path, the two-button toggle,
// the percent bars, the countdown bar, the spinner and the layout helpers with their ratio table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PopupFixture.h"
#include "engine/core/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/ButtonWidgets.h"
#include "ui/toolkit/CirclePreloader.h"
#include "ui/toolkit/ExtensionMethods.h"
#include "ui/toolkit/LayoutHelpers.h"
#include "ui/toolkit/SequenceTween.h"
#include "ui/toolkit/SliderWidgets.h"

using namespace quillmoor::ui;
using quillmoor::modules::tweens::SequenceTween;

namespace {

// The widgets are built from JSON and driven by real pointer input where a press matters. No frame
// is stepped in Make, so each test chooses when the first update happens.
class ToolkitWidgetsTest : public popuptest::PopupTest {
protected:
    engine::GameObject* Make(const std::string& doc) {
        engine::GameObject* go =
            engine::Templates::InstantiateJson(nlohmann::ordered_json::parse(doc), "widget", m_canvas);
        EXPECT_NE(go, nullptr) << engine::Templates::LastError();
        return go;
    }
    // Finds a component by the path of its object below root. An empty path means root itself, and
    // a path that leads nowhere gives null.
    template <class T> static T* At(engine::GameObject* root, const char* path) {
        engine::GameObject* go = path[0] ? root->Find(path) : root;
        return go ? go->GetComponent<T>() : nullptr;
    }
};

// Three buttons side by side, linked; the middle one is not interactable.
const char* kButtons = R"({"name": "Row", "components": [{"type": "RectTransform", "stretch": true},
    {"type": "ButtonAnimLinkedGroup", "m_LinkedAnims": [{"ref": "A"}, {"ref": "B"}, {"ref": "C"}]}],
  "children": [
    {"name": "A", "components": [{"type": "RectTransform", "anchoredPosition": [-300, 0], "sizeDelta": [200, 200]},
      {"type": "Image"}, {"type": "Button"}, {"type": "ButtonAnim"}, {"type": "ButtonHandleClick"}]},
    {"name": "B", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]},
      {"type": "Image"}, {"type": "Button", "interactable": false}, {"type": "ButtonAnim"},
      {"type": "ButtonHandleClick"}, {"type": "PointerDownElement"}]},
    {"name": "C", "components": [{"type": "RectTransform", "anchoredPosition": [300, 0], "sizeDelta": [200, 200]},
      {"type": "Image"}, {"type": "Button"}, {"type": "ButtonAnim", "pointerDownSizeScale": 0.8}]}]})";

// Holds A down and checks that the press spreads to the linked buttons, then taps B, which is not
// interactable, to compare a press by pointer with a press through the link.
TEST_F(ToolkitWidgetsTest, PressingALinkedButtonPressesThemAllAndOnlyItRaisesItsEvents) {
    engine::GameObject* row = Make(kButtons);
    Step();
    auto* a = At<ButtonAnim>(row, "A");
    auto* c = At<ButtonAnim>(row, "C");
    int downsA = 0, downsC = 0;
    a->OnAnimateDownStartEvent.Add([&downsA](ButtonAnim*) { ++downsA; });
    c->OnAnimateDownStartEvent.Add([&downsC](ButtonAnim*) { ++downsC; });
    // The pointer needs screen coordinates, so A's world position is converted first.
    const engine::Vec2 at =
        At<engine::RectTransform>(row, "A")->WorldToScreenPoint(row->Find("A")->GetTransform().Position());
    // The pointer goes down without an up, so the buttons can be examined while they are held.
    engine::Input::InjectPointer(engine::Input::PointerAction::Down, at);
    StepSeconds(0.1);
    EXPECT_FLOAT_EQ(a->NeedTr().LocalScale().x, 0.9f);
    // Each linked button uses its own pressed scale: C sets 0.8 in the view, while A and B set
    // none and go to 0.9.
    EXPECT_FLOAT_EQ(c->NeedTr().LocalScale().x, 0.8f);
    EXPECT_FLOAT_EQ(At<ButtonAnim>(row, "B")->NeedTr().LocalScale().x, 0.9f); // linked: pressed from code
    EXPECT_EQ(downsA, 1);
    // C moved, yet raised nothing. A linked press is silent, which also keeps a listener from
    // counting one touch several times.
    EXPECT_EQ(downsC, 0);
    engine::Input::InjectPointer(engine::Input::PointerAction::Up, at);
    StepSeconds(0.1);
    // Lifting the pointer from A also releases C, so the link works in both directions of the
    // press.
    EXPECT_FLOAT_EQ(c->NeedTr().LocalScale().x, 1.0f);

    // A button that cannot be pressed does not scale, but its click relay still hears the click.
    int clicksB = 0, downsB = 0;
    At<ButtonHandleClick>(row, "B")->OnClickEvent.Add([&clicksB] { ++clicksB; });
    At<PointerDownElement>(row, "B")->OnDownEvent.Add([&downsB] { ++downsB; });
    auto* b = At<ButtonAnim>(row, "B");
    int downsOfB = 0;
    b->OnAnimateDownStartEvent.Add([&downsOfB](ButtonAnim*) { ++downsOfB; });
    // The relays on B react to the pointer itself, while its ButtonAnim asks whether the button
    // can be pressed. The tap therefore counts one click and one down, but starts no animation,
    // unlike the linked press above.
    EXPECT_TRUE(Tap(At<engine::RectTransform>(row, "B")));
    StepSeconds(0.1);
    EXPECT_EQ(clicksB, 1);
    EXPECT_EQ(downsB, 1);
    EXPECT_EQ(downsOfB, 0);
    EXPECT_FLOAT_EQ(b->NeedTr().LocalScale().x, 1.0f);
}

// No release arrives for a button that is switched off while it is held, so without a reset it
// would come back stuck at 0.9.
TEST_F(ToolkitWidgetsTest, ButtonDisabledWhilePressedComesBackAtRest) {
    engine::GameObject* row = Make(kButtons);
    Step();
    auto* a = At<ButtonAnim>(row, "A");
    a->AnimateDown();
    StepSeconds(0.1);
    EXPECT_FLOAT_EQ(a->NeedTr().LocalScale().x, 0.9f);
    row->Find("A")->SetActive(false);
    row->Find("A")->SetActive(true);
    // Checked with no frame in between, so the rest scale is restored by the switching off and on
    // itself and not by an animation.
    EXPECT_FLOAT_EQ(a->NeedTr().LocalScale().x, 1.0f);
}

// A toggle whose two buttons are On and Off; the on list holds two sequences of different lengths.
const char* kToggle = R"({"name": "Toggle", "components": [{"type": "RectTransform", "stretch": true},
    {"type": "ToggleBtn", "OnBtn": {"ref": "On"}, "OffBtn": {"ref": "Off"},
     "m_OnSeqs": [{"ref": "Knob:SequenceTween"}, {"ref": "Glow:SequenceTween"}]}],
  "children": [
    {"name": "On", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"},
      {"type": "Button"}]},
    {"name": "Off", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"},
      {"type": "Button"}]},
    {"name": "Knob", "components": [{"type": "SequenceTween", "m_Tweens": [{"TweenType": "Scale",
      "TargetObject": {"ref": "Knob"}, "Duration": 0.2, "ValuesFloat": {"From": 0, "To": 1}}]}]},
    {"name": "Glow", "components": [{"type": "SequenceTween", "m_Tweens": [{"TweenType": "Scale",
      "TargetObject": {"ref": "Glow"}, "Duration": 0.5, "ValuesFloat": {"From": 0, "To": 1}}]}]}]})";

// Follows the toggle from None through off to on. The new button appears at once, and the old one
// leaves when both sequences, 0.2 s and 0.5 s long, have completed.
TEST_F(ToolkitWidgetsTest, ToggleSwitchesItsButtonsWhenEveryOnSequenceHasCompleted) {
    engine::GameObject* root = Make(kToggle);
    auto* toggle = At<ToggleBtn>(root, "");
    std::vector<bool> changes;
    int toggledOn = 0;
    toggle->OnValueChangedEvent.Add([&changes](bool on) { changes.push_back(on); });
    toggle->OnToggleEvent.Add([&toggledOn](ToggleBtn*) { ++toggledOn; });
    engine::GameObject* on = root->Find("On");
    engine::GameObject* off = root->Find("Off");
    EXPECT_EQ(toggle->CurState(), ToggleBtn::States::None);

    toggle->SetValue(false); // no off sequences: at once
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());
    EXPECT_TRUE(changes.empty()) << "SetValue raises nothing";

    EXPECT_TRUE(Tap(At<engine::RectTransform>(root, "Off")));
    // The events come with the tap and do not wait for the sequences.
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_EQ(toggledOn, 1);
    EXPECT_TRUE(on->ActiveSelf()); // shown at once, the off button goes when both have played
    EXPECT_TRUE(off->ActiveSelf());
    // After 0.3 s the Knob has finished and the Glow has not; after 0.6 s in all, both have.
    StepSeconds(0.3);
    EXPECT_TRUE(off->ActiveSelf()) << "the longer sequence still plays";
    StepSeconds(0.3);
    EXPECT_FALSE(off->ActiveSelf());

    // The same state again changes nothing visible.
    root->Find("Knob")->GetTransform().SetLocalScale({5, 5, 5});
    // A play would have put the Knob back to its From value of 0 at once, so the 5 left in place
    // shows that nothing was played.
    toggle->SetValue(true);
    EXPECT_FLOAT_EQ(root->Find("Knob")->GetTransform().LocalScale().x, 5);

    // A stopped sequence keeps the buttons as they are until the next update.
    toggle->SetValue(false);
    // Going off and then on starts both sequences anew, since setting the same state twice would
    // do nothing.
    toggle->SetValue(true);
    // Disabling the Glow stops its sequence without a completion, so the toggle does not hear from
    // both and the off button stays, even after a second.
    root->Find("Glow")->SetActive(false);
    StepSeconds(1);
    EXPECT_TRUE(off->ActiveSelf());
}

// Covers m_IgnoreOffClick, then a toggle that has been deactivated.
TEST_F(ToolkitWidgetsTest, ToggleThatIgnoresOffClicksIsSwitchedOffOnlyFromCode) {
    engine::GameObject* root = Make(kToggle);
    auto* toggle = At<ToggleBtn>(root, "");
    toggle->m_IgnoreOffClick = true;
    // With no sequences to wait for, each switch of the buttons happens at once and no frames are
    // needed.
    toggle->m_OnSeqs.clear();
    toggle->SetToggleOn();
    EXPECT_TRUE(toggle->IsOn());
    // The tap lands on the On button, which would normally switch the toggle off; here it has to
    // stay on.
    EXPECT_TRUE(Tap(At<engine::RectTransform>(root, "On")));
    EXPECT_TRUE(toggle->IsOn());
    toggle->SetValue(false);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_TRUE(root->Find("Off")->ActiveSelf());

    // Deactivated: the state changes, the visuals wait.
    toggle->Deactivate(true);
    // The buttons were last drawn for off, so the hidden On button is still that old look. The Off
    // button is visible but locked.
    toggle->SetValue(true);
    EXPECT_FALSE(root->Find("On")->ActiveSelf());
    EXPECT_FALSE(At<engine::Button>(root, "Off")->Interactable());
}

// The slider is not interactable, so its value changes from code alone. The fill starts as Sliced,
// which lets the first case, 5 percent, show that the bar really changes the mode.
const char* kBar = R"({"name": "Bar", "components": [{"type": "RectTransform", "sizeDelta": [600, 60]},
    {"type": "Slider", "fillRect": {"ref": "Area/Fill"}, "interactable": false},
    {"type": "SliderFillImageControl2", "sliderText": {"ref": "Label"}}],
  "children": [
    {"name": "Area", "components": [{"type": "RectTransform", "stretch": true}], "children": [
      {"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image", "imageType": "Sliced"}]}]},
    {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})";

// Below 10 percent the fill is drawn as Filled on a slider that ends at 0.1, and from 10 percent
// on as Sliced on one that ends at 1. The value is the percentage divided by 100 in both modes, so
// 5 percent fills half of the short range.
TEST_F(ToolkitWidgetsTest, PercentBarSwitchesItsDrawingModeAtTheThreshold) {
    engine::GameObject* root = Make(kBar);
    auto* bar = At<SliderFillImageControl2>(root, "");
    auto* slider = At<engine::Slider>(root, "");
    auto* fill = At<engine::Image>(root, "Area/Fill");
    auto* label = At<engine::Text>(root, "Label");
    struct Case {
        int percent;
        engine::ImageType type;
        float max;
        float value;
        const char* text;
    };
    // 10 sits exactly on the threshold and belongs to the Sliced side. The last case goes back to
    // 0 after 37, so the mode and the maximum have to switch back as well.
    const Case cases[] = {{5, engine::ImageType::Filled, 0.1f, 0.05f, "5%"},
                          {10, engine::ImageType::Sliced, 1, 0.1f, "10%"},
                          {37, engine::ImageType::Sliced, 1, 0.37f, "37%"},
                          {0, engine::ImageType::Filled, 0.1f, 0, "0%"}};
    for (const Case& c : cases) {
        bar->SetValue(c.percent);
        EXPECT_EQ(fill->Type(), c.type) << c.percent;
        EXPECT_FLOAT_EQ(slider->MaxValue(), c.max) << c.percent;
        EXPECT_FLOAT_EQ(slider->Value(), c.value) << c.percent;
        EXPECT_EQ(label->GetText(), c.text);
    }
    // Halves are rounded to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Rounding halves up
    // would give 3 for the first.
    bar->SetValue(2.5f);
    EXPECT_EQ(label->GetText(), "2%");
    bar->SetValue(3.5f);
    EXPECT_EQ(label->GetText(), "4%");
}

// A target of 0 is a special case: from a partly filled bar the animation runs up to 100 and then
// drops to 0, as a bar does when a level is completed and the next begins.
TEST_F(ToolkitWidgetsTest, PercentBarAnimationRunsUpToFullForAZeroTargetAndRestartsFromWhereItIs) {
    engine::GameObject* root = Make(kBar);
    auto* bar = At<SliderFillImageControl2>(root, "");
    struct Case {
        int from;
        std::vector<int> seen; // at 0.5 s, after the end
    };
    // From 40 the bar climbs 60 in one second, so it is at 70 halfway and at 0 once it has ended.
    // From 0 it stays at 0, and from 100 it simply runs down and is at 50 halfway.
    const Case cases[] = {{40, {70, 0}}, {0, {0, 0}}, {100, {50, 0}}};
    for (const Case& c : cases) {
        bar->SetValue(c.from);
        int done = 0;
        bar->SetValueAnim(0, 1, [&done] { ++done; });
        Step();
        StepSeconds(0.5);
        EXPECT_NEAR(bar->CurPercent(), c.seen[0], 1) << "from " << c.from;
        // The callback waits for the end of the animation; 0.5 + 0.6 = 1.1 s is past it.
        EXPECT_EQ(done, 0);
        StepSeconds(0.6);
        EXPECT_EQ(bar->CurPercent(), c.seen[1]) << "from " << c.from;
        EXPECT_EQ(done, 1);
    }
    // A new animation stops the running one without its callback and starts where the bar stands.
    int first = 0, second = 0;
    bar->SetValue(0);
    bar->SetValueAnim(100, 1, [&first] { ++first; });
    Step();
    StepSeconds(0.5);
    // The bar is near 50 here. The second animation has to go on from this value, not from the 0
    // where the first began.
    const int mid = bar->CurPercent();
    bar->SetValueAnim(70, 1, [&second] { ++second; });
    Step();
    EXPECT_NEAR(bar->CurPercent(), mid, 1);
    // Both animations would be over by now, so a count of 0 for the first shows that it was
    // dropped and not merely late.
    StepSeconds(1.1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(bar->CurPercent(), 70);
}

// The bar runs from full to empty in one second, so about 10 percent is left when it is read after
// 0.9 s.
TEST_F(ToolkitWidgetsTest, CountdownBarBlinksFromItsWarningValueAndNeverWithZero) {
    struct Case {
        float warning;
        bool blinksAtOnce;
        bool blinksNearTheEnd;
    };
    // A warning value of 0 turns the blinking off altogether. 150 is above a full bar, so it
    // blinks from the start. 20 is passed on the way: not yet at the first frame, but already at
    // the second reading.
    const Case cases[] = {{0, false, false}, {150, true, true}, {20, false, true}};
    for (const Case& c : cases) {
        engine::GameObject* root =
            Make(std::string(R"({"name": "Countdown", "components": [
            {"type": "RectTransform"}, {"type": "Slider"},
            {"type": "AnimatedProgressBar", "progressBar": {"ref": ".:Slider"}, "warningImg": {"ref": "W"},
             "decreaseDurationInSecs": 1, "warningColor": "#FF0000", "warningValueInPercent": )") +
                 std::to_string(c.warning) +
                 R"(}], "children": [{"name": "W", "components": [{"type": "Image"}]}]})");
        auto* bar = At<AnimatedProgressBar>(root, "");
        bar->StartBar();
        Step();
        EXPECT_EQ(bar->IsWarning(), c.blinksAtOnce) << c.warning;
        StepSeconds(0.9);
        EXPECT_EQ(bar->IsWarning(), c.blinksNearTheEnd) << c.warning;
        // Removes the bar before the next case builds its own.
        engine::Object::DestroyImmediate(root);
    }
}

// The ring makes sixteen changes of 0.1 s in a turn, eight cells going on and then eight going
// off, which gives the 1.6 s.
TEST_F(ToolkitWidgetsTest, SpinnerOfEightCellsTurnsOnceIn1point6SecondsUntilHidden) {
    std::string cells;
    // Builds the children C0 to C7, with a comma before each but the first; the second loop builds
    // the references to them in the same order.
    for (int i = 0; i < 8; ++i) {
        cells += std::string(i ? "," : "") + R"({"name": "C)" + std::to_string(i) + "\"}";
    }
    std::string refs;
    for (int i = 0; i < 8; ++i) {
        refs += std::string(i ? "," : "") + R"({"ref": "C)" + std::to_string(i) + "\"}";
    }
    engine::GameObject* root = Make(R"({"name": "Spinner", "components": [{"type": "RectTransform"},
        {"type": "CanvasGroup"}, {"type": "CirclePreloader", "cg": {"ref": "."}, "activeCells": [)" +
                                    refs + "]}], \"children\": [" + cells + "]}");
    auto* spinner = At<CirclePreloader>(root, "");
    auto* group = At<engine::CanvasGroup>(root, "");
    // Counts the ring's active children, since a cell is lit by switching its object on.
    auto lit = [root] {
        int n = 0;
        for (size_t i = 0; i < root->ChildCount(); ++i) {
            n += root->Child(i)->ActiveSelf() ? 1 : 0;
        }
        return n;
    };
    spinner->ShowAnimate(0);
    EXPECT_EQ(lit(), 0);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    StepSeconds(0.25); // 0.1 s fade, 0.1 s pause, then the first cell
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    EXPECT_EQ(lit(), 1);
    // One second in, the eighth cell has been lit since about 0.9 s and the first is just about to
    // go out, so all eight are on.
    StepSeconds(0.75);
    EXPECT_EQ(lit(), 8);
    StepSeconds(0.8);
    EXPECT_EQ(lit(), 0) << "one turn: 8 on, 8 off";
    // The second turn begins about 1.8 s in, so 0.4 s later four cells are lit again.
    StepSeconds(0.4);
    EXPECT_EQ(lit(), 4) << "and it keeps turning";

    int hidden = 0;
    // The fade out takes about 0.2 s, so the group is half visible after 0.1 s. The object has to
    // stay active until the fade has ended, as the callback and the switching off come after it.
    spinner->HideAnimate([&hidden] { ++hidden; });
    StepSeconds(0.1);
    EXPECT_NEAR(group->Alpha(), 0.5f, 0.1f);
    EXPECT_TRUE(root->ActiveSelf());
    StepSeconds(0.15);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_FALSE(spinner->IsSpinning());
}

// The ratio is height divided by width, and the row with the smallest distance wins.
TEST_F(ToolkitWidgetsTest, NearestRatioKeepsTheEarlierRowOnATie) {
    struct Case {
        float width, height;
        const char* field;
    };
    // Screens outside the table get the row at its end: 3000 / 1000 = 3 still gives Ratio_22_x_9,
    // and a square gives Ratio_4_x_3.
    const Case cases[] = {{1080, 1920, "Ratio_16_x_9"}, {1080, 2160, "Ratio_18_x_9"},
                          {1536, 2048, "Ratio_4_x_3"},  {1000, 3000, "Ratio_22_x_9"},
                          {1000, 1000, "Ratio_4_x_3"},  {1000, 1975, "Ratio_19_5_x_10"},
                          {1000, 1583, "Ratio_3_x_2"}}; // 1.583: as near 1.5 as 1.666, the earlier wins
    for (const Case& c : cases) {
        const int row = AspectRatios::NearestRow(c.height / c.width);
        EXPECT_EQ(AspectRatios::kRows[static_cast<size_t>(row)].field, c.field) << c.width << "x" << c.height;
    }
}

// 960 / 540 is about 1.78, so the Ratio_16_x_9 values have to be picked, and they apply while the
// view is being built, with no frame stepped.
TEST_F(ToolkitWidgetsTest, RatioComponentsApplyTheScreensRowOnce) {
    // The fixture's screen is 540 x 960: 16 x 9.
    engine::GameObject* root =
        Make(R"({"name": "Root", "components": [{"type": "RectTransform", "stretch": true}],
      "children": [
        {"name": "Bottom", "components": [{"type": "RectTransform", "stretch": true},
          {"type": "ManualBottomOffset", "Ratio_16_x_9": {"PositionAddon": 42}, "Ratio_4_x_3": {"PositionAddon": 7}}]},
        {"name": "Stretched", "components": [{"type": "RectTransform", "stretch": true},
          {"type": "ManualScaler", "Ratio_16_x_9": {"PositionAddon": [5, 30], "ScaleMultiplierKoeff": 2}}]},
        {"name": "Placed", "components": [{"type": "RectTransform", "anchoredPosition": [10, 10]},
          {"type": "ManualScaler", "Ratio_16_x_9": {"PositionAddon": [5, 30]}}]},
        {"name": "NoRect", "components": [{"type": "ManualScaler", "Ratio_16_x_9": {"ScaleMultiplierKoeff": 0.5}}]}]})");
    // 42 comes from the screen's own row; the 7 of Ratio_4_x_3 must be left alone.
    EXPECT_EQ(At<engine::RectTransform>(root, "Bottom")->OffsetMin(), engine::Vec2(0, 42));
    // On a stretched rectangle the addon moves the upper edge by its y of 30, and its x of 5 is
    // not used. On the placed one below, both parts are added to the position: 10 + 5 and 10 + 30.
    EXPECT_EQ(At<engine::RectTransform>(root, "Stretched")->OffsetMax(), engine::Vec2(0, 30));
    EXPECT_FLOAT_EQ(root->Find("Stretched")->GetTransform().LocalScale().x, 2);
    EXPECT_EQ(At<engine::RectTransform>(root, "Placed")->AnchoredPosition(), engine::Vec2(15, 40));
    // An object without a RectTransform still gets its scale.
    EXPECT_FLOAT_EQ(root->Find("NoRect")->GetTransform().LocalScale().y, 0.5f);
    // Enabling again must not multiply the scale a second time, which would give 4.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_FLOAT_EQ(root->Find("Stretched")->GetTransform().LocalScale().x, 2) << "applied once";
}

// Top and Bottom are the shared neighbours: Middle fills the space between them, and the shifter
// centres a scene object in that same space. The size fitter is checked on its own children.
TEST_F(ToolkitWidgetsTest, FittersAndShiftersFollowTheirNeighbours) {
    engine::GameObject* root =
        Make(R"({"name": "Root", "components": [{"type": "RectTransform", "stretch": true}],
      "children": [
        {"name": "Top", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
          "pivot": [0.5, 1], "sizeDelta": [0, 200], "anchoredPosition": [0, -20]}]},
        {"name": "Bottom", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0],
          "pivot": [0.5, 0], "sizeDelta": [0, 300], "anchoredPosition": [0, 10]}]},
        {"name": "Middle", "components": [{"type": "RectTransform", "stretch": true},
          {"type": "ResizeBetweenElems", "topRT": {"ref": "Top"}, "bottomRT": {"ref": "Bottom"}}]},
        {"name": "Fit", "components": [{"type": "RectTransform"}, {"type": "SizeFitter"}], "children": [
          {"name": "A", "components": [{"type": "RectTransform", "anchoredPosition": [-100, 0], "sizeDelta": [50, 40]}]},
          {"name": "B", "components": [{"type": "RectTransform", "anchoredPosition": [100, 50], "sizeDelta": [50, 40]}]},
          {"name": "Ignored", "components": [{"type": "RectTransform", "anchoredPosition": [900, 0]},
            {"type": "LayoutElement", "ignoreLayout": true}]}]},
        {"name": "Empty", "components": [{"type": "RectTransform"}, {"type": "SizeFitter"}]},
        {"name": "Shifter", "components": [{"type": "SceneShifter", "topPanelRT": {"ref": "Top"},
          "bottomPanelRT": {"ref": "Bottom"}}]}]})");
    // The frame lets the components lay themselves out before anything is read.
    Step();
    auto* middle = At<engine::RectTransform>(root, "Middle");
    // Bottom starts 10 above the lower edge and is 300 high, so Middle begins at 310. Top hangs 20
    // below the upper edge and is 200 high, so Middle ends at -220.
    EXPECT_EQ(middle->OffsetMin(), engine::Vec2(0, 310));
    EXPECT_EQ(middle->OffsetMax().y, -220);
    // The children reach from -125 to 125 across and from -20 to 70 upwards, so the box is 250 by
    // 90. The child at 900 is left out because its LayoutElement ignores the layout.
    EXPECT_EQ(At<engine::RectTransform>(root, "Fit")->SizeDelta(), engine::Vec2(250, 90));
    // With no children to enclose, the size becomes zero instead of keeping the default.
    EXPECT_EQ(At<engine::RectTransform>(root, "Empty")->SizeDelta(), engine::Vec2(0, 0));
    engine::GameObject* scene = engine::GameObject::Create("Scene");
    At<SceneShifter>(root, "Shifter")->UpdateScenePos({}, scene->GetTransform());
    // 310 is taken below and 220 above, so the middle of the free space lies (310 - 220) / 2 = 45
    // above the centre.
    EXPECT_FLOAT_EQ(scene->GetTransform().Position().y, (310.0f - 220.0f) / 2);
}

// Runs the helper on an Image and on a Text with different colours, so mixing up a channel shows
// in one of the two.
TEST_F(ToolkitWidgetsTest, SetAlphaKeepsTheColour) {
    engine::GameObject* go = engine::GameObject::Create("Red", m_canvas);
    auto* image = go->AddComponent<engine::Image>();
    image->SetColor({1, 0, 0, 1});
    quillmoor::ExtensionMethods::SetAlpha(*image, 0.5f);
    EXPECT_EQ(image->GetColor(), engine::Color(1, 0, 0, 0.5f));
    auto* text = engine::GameObject::Create("T", m_canvas)->AddComponent<engine::Text>();
    text->SetColor({0, 0, 1, 1});
    quillmoor::ExtensionMethods::SetAlpha(*text, 0.25f);
    EXPECT_EQ(text->GetColor(), engine::Color(0, 0, 1, 0.25f));
}

} // namespace
