// The small animated widgets: the four-dot indicator's step and loop, the spinner, the pulse that goes on
// from where a disable left it, the check mark and the hint panel whose stopped animations never call back,
// the floating counter change, the glow flash and the level label.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "../PopupFixture.h"
#include "core/state/GlobalGameData.h"
#include "engine/core/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/SmallWidgets.h"

using namespace quillmoor::ui;

namespace {

// Builds a widget from a JSON template under the popup fixture's canvas, so a test states just the
// components and references it needs.
class SmallWidgetsTest : public popuptest::PopupTest {
protected:
    // Malformed JSON throws in parse, while a template that fails to build is reported with the
    // engine's last error. That check does not stop the test, so the caller would go on with a
    // null pointer. The Step before returning gives the new components a first update.
    engine::GameObject* Make(const std::string& doc) {
        engine::GameObject* go =
            engine::Templates::InstantiateJson(nlohmann::ordered_json::parse(doc), "widget", m_canvas);
        EXPECT_NE(go, nullptr) << engine::Templates::LastError();
        Step();
        return go;
    }
    // Reads x alone, which is enough for widgets that scale evenly.
    static float ScaleOf(engine::Component* c) { return c->GetTransform().LocalScale().x; }
};

// D0 starts out of place and D3 half transparent red, so the test can see the widget put its own
// layout and colour over the template's.
const char* kDots = R"({"name": "Dots", "components": [{"type": "RectTransform"},
    {"type": "ImagePreloader", "dotsTr": [{"ref": "D0"}, {"ref": "D1"}, {"ref": "D2"}, {"ref": "D3"}]}],
  "children": [
    {"name": "D0", "components": [{"type": "RectTransform", "anchoredPosition": [100, 5]}, {"type": "Image"}]},
    {"name": "D1", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"name": "D2", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"name": "D3", "components": [{"type": "RectTransform"}, {"type": "Image", "color": "#FF000080"}]}]})";

TEST_F(SmallWidgetsTest, TheLastDotSlidesToTheFrontWhileTheOthersStepRightAndItLoops) {
    engine::GameObject* root = Make(kDots);
    auto* dots = root->GetComponent<ImagePreloader>();
    auto dot = [&](int i) { return dots->dotsTr[i].Get(); };
    EXPECT_TRUE(dots->IsPlaying()) << "it starts by itself";
    // The row runs from -24 to 24 in steps of 16, whatever position the template gave.
    EXPECT_EQ(dot(0)->AnchoredPosition(), (engine::Vec2{-24, 0}));
    EXPECT_EQ(dot(3)->GetGameObject()->GetComponent<engine::Image>()->GetColor(), engine::Color::White());
    StepSeconds(0.2);
    // At 0.2 s the eased move is a quarter done: the last dot has gone 12 of its 48 units to x =
    // 12, and the first 4 of its 16 to x = -20.
    EXPECT_NEAR(dot(3)->AnchoredPosition().x, 24 - 48 * 0.25f, 0.5f);
    EXPECT_NEAR(dot(0)->AnchoredPosition().x, -24 + 16 * 0.25f, 0.5f);
    EXPECT_NEAR(ScaleOf(dot(3)), 0.7f, 0.01f) << "shrunk";
    EXPECT_NEAR(dot(3)->GetGameObject()->GetComponent<engine::Image>()->Alpha(), 0.5f, 0.01f) << "dimmed";
    StepSeconds(0.5); // 0.7 s: growing back
    EXPECT_GT(ScaleOf(dot(3)), 0.9f);
    StepSeconds(0.4); // past the step: the dots are back in their places and move again
    EXPECT_TRUE(dots->IsPlaying());
    // 1.1 s in, the last dot is between 24 and 0: it has been put back at the right end and has
    // set off again. Had the step not looped, it would rest at the front, below 0.
    EXPECT_LT(dot(3)->AnchoredPosition().x, 24);
    EXPECT_GT(dot(3)->AnchoredPosition().x, 0);
    dots->StopAnim();
    EXPECT_FALSE(dots->IsPlaying());
    // Stopping leaves the dots where they are instead of returning them to the row.
    const engine::Vec2 stoppedAt = dot(3)->AnchoredPosition();
    StepSeconds(0.3);
    EXPECT_EQ(dot(3)->AnchoredPosition(), stoppedAt);
    dots->StopAnim(); // not playing: nothing
}

// One turn in 5 s is 72 degrees a second, so 2.5 s gives 180 and 1.25 s gives 90. The template's
// rotation of 40 must be dropped, or the first reading would be 220.
TEST_F(SmallWidgetsTest, TheSpinnerTurnsOnceEveryFiveSecondsFromZeroAtEveryEnable) {
    engine::GameObject* go = Make(
        R"({"name": "Spin", "rotation": 40, "components": [{"type": "RectTransform"}, {"type": "RotatedElement"}]})");
    StepSeconds(2.5);
    EXPECT_NEAR(go->GetTransform().LocalRotationZ(), 180, 1);
    go->SetActive(false);
    StepSeconds(1);
    // A second spent disabled adds nothing; a spinner still running would have moved on by 72
    // degrees.
    EXPECT_NEAR(go->GetTransform().LocalRotationZ(), 180, 1);
    go->SetActive(true);
    Step();
    StepSeconds(1.25);
    // Going on from 180 would give 270 here, so 90 shows the restart from zero.
    EXPECT_NEAR(go->GetTransform().LocalRotationZ(), 90, 1);
}

TEST_F(SmallWidgetsTest, APulseDisabledMidwayKeepsItsScaleAndPulsesFromThereAtTheNextEnable) {
    engine::GameObject* go =
        Make(R"({"name": "Pulse", "components": [{"type": "RectTransform"}, {"type": "ScaleTweenAnim"}]})");
    StepSeconds(0.6);
    EXPECT_NEAR(go->GetTransform().LocalScale().x, 1.2f, 0.01f);
    StepSeconds(0.3);
    const float mid = go->GetTransform().LocalScale().x;
    // The scale must be strictly between the two ends, or resuming from it could not be told from
    // starting over.
    EXPECT_GT(mid, 1.0f);
    EXPECT_LT(mid, 1.2f);
    go->SetActive(false);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(go->GetTransform().LocalScale().x, mid);
    go->SetActive(true);
    Step();
    EXPECT_NEAR(go->GetTransform().LocalScale().x, mid, 0.01f) << "from where it was";
    StepSeconds(0.6);
    // After enabling, the pulse grows from the kept scale and reaches 1.2 in 0.6 s, though it was
    // shrinking when it was disabled.
    EXPECT_NEAR(go->GetTransform().LocalScale().x, 1.2f, 0.01f);
}

TEST_F(SmallWidgetsTest, ACheckMarkShownTwiceRestartsAndOnlyTheSecondCompletes) {
    engine::GameObject* go =
        Make(R"({"name": "Check", "active": false, "components": [{"type": "RectTransform"},
        {"type": "Image"}, {"type": "FinalCheckMark", "imgSpr": {"ref": ":Image"}}]})");
    auto* check = go->GetComponent<FinalCheckMark>();
    auto* img = go->GetComponent<engine::Image>();
    int first = 0, second = 0;
    // The object starts inactive, so ShowAnim has to activate it before anything can play.
    check->ShowAnim([&] { ++first; });
    EXPECT_TRUE(go->ActiveSelf());
    StepSeconds(0.2);
    check->ShowAnim([&] { ++second; });
    // Checked before any step: the second call resets scale and alpha itself instead of leaving
    // that to the first tween update.
    EXPECT_FLOAT_EQ(ScaleOf(check), 1.5f) << "from 1.5 again";
    EXPECT_FLOAT_EQ(img->Alpha(), 0);
    Step();
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(img->Alpha(), 1) << "faded in after 0.3 s";
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(ScaleOf(check), 1);
    // The first animation was cut off at 0.2 s, and a replaced animation drops its callback.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(SmallWidgetsTest, ACounterChangeFloatsAwayInItsColourAndHidesItself) {
    engine::GameObject* go = Make(R"({"name": "Inc", "active": false, "components": [
        {"type": "RectTransform"}, {"type": "Text", "text": "+5"},
        {"type": "IncrementAnim", "counterText": {"ref": ":Text"}, "plusColor": "#00FF00", "minusColor": "#FF0000",
         "startAnimPos": [0, 0], "endAnimPos": [0, 100]}]})");
    auto* anim = go->GetComponent<IncrementAnim>();
    auto* text = go->GetComponent<engine::Text>();
    struct Case {
        bool increase;
        engine::Color color;
    };
    // Both directions run on the same object, so the second pass also shows that a counter which
    // has hidden itself can be played again.
    for (const Case& c : {Case{true, {0, 1, 0, 1}}, Case{false, {1, 0, 0, 1}}}) {
        SCOPED_TRACE(c.increase);
        c.increase ? anim->IncreaseAnim(5) : anim->DecreaseAnim(3);
        EXPECT_TRUE(go->ActiveSelf());
        EXPECT_EQ(text->GetColor(), c.color);
        // The decrease by 3 still reads "+5", so whoever starts the animation has to set the text.
        EXPECT_EQ(text->GetText(), "+5") << "the amount is not written";
        StepSeconds(0.6);
        const float y = go->GetComponent<engine::RectTransform>()->AnchoredPosition().y;
        // With a length of 1.2 s, 0.6 s is halfway: out-sine gives sin(45 degrees), about 71 of
        // the 100 units. In-quart has used 0.5 to the fourth power, about 0.06, so alpha is still
        // near 0.94.
        EXPECT_GT(y, 50) << "out-sine: more than half the way at half the time";
        EXPECT_LT(y, 100);
        EXPECT_GT(text->Alpha(), 0.8f) << "in-quart: still mostly there";
        StepSeconds(0.7);
        EXPECT_FALSE(go->ActiveSelf());
    }
}

TEST_F(SmallWidgetsTest, AHintPanelHiddenThenShownFadesInFromNothingAndTheHideNeverCallsBack) {
    engine::GameObject* go = Make(R"({"name": "Hint", "active": false, "components": [
        {"type": "RectTransform"}, {"type": "CanvasGroup"}, {"type": "HintPanel"}]})");
    auto* panel = go->GetComponent<HintPanel>();
    auto* cg = go->GetComponent<engine::CanvasGroup>();
    int hidden = 0, shown = 0;
    // An inactive panel has nothing to fade, so the callback comes inside the call; waiting for a
    // tween here would leave the caller hanging.
    panel->Hide([&] { ++hidden; });
    EXPECT_EQ(hidden, 1) << "inactive: at once";
    EXPECT_FALSE(go->ActiveSelf());

    panel->Show([&] { ++shown; });
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_FLOAT_EQ(cg->Alpha(), 0);
    StepSeconds(0.55);
    EXPECT_FLOAT_EQ(cg->Alpha(), 1);
    EXPECT_EQ(shown, 1);

    panel->Hide([&] { ++hidden; });
    StepSeconds(0.15);
    EXPECT_LT(cg->Alpha(), 1);
    // Interrupts the hide 0.15 s in, with the panel partly faded.
    panel->Show([&] { ++shown; });
    EXPECT_FLOAT_EQ(cg->Alpha(), 0) << "from nothing";
    // Long enough for the interrupted hide to have finished as well, so if it were still alive it
    // would have raised hidden to 2 and switched the panel off.
    StepSeconds(0.6);
    EXPECT_EQ(hidden, 1) << "the stopped hide never calls back";
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(go->ActiveSelf());

    panel->Hide([&] { ++hidden; });
    // Left alone, the hide completes within 0.35 s, calls back and deactivates the object.
    StepSeconds(0.35);
    EXPECT_EQ(hidden, 2);
    EXPECT_FALSE(go->ActiveSelf());
}

TEST_F(SmallWidgetsTest, TheGlowFlashesBehindTheTextAndGoes) {
    engine::GameObject* go = Make(R"({"name": "Glow", "components": [{"type": "RectTransform"},
        {"type": "GlowText", "mainText": {"ref": "Main:Text"}, "glowText": {"ref": "Glow:Text"}}],
      "children": [{"name": "Main", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "a"}]},
                   {"name": "Glow", "active": false, "components": [{"type": "RectTransform"},
                     {"type": "Text", "text": "a", "color": "#FFFFFF00"}]}]})");
    auto* glow = go->GetComponent<GlowText>();
    // Writes to the main text alone, so a caller that wants the glow to match has to set the
    // glow's text separately.
    glow->SetText("Level 3");
    EXPECT_EQ(glow->mainText->GetText(), "Level 3");
    EXPECT_EQ(glow->glowText->GetText(), "a") << "the glow keeps its own text";
    glow->GlowAnim();
    EXPECT_TRUE(glow->glowText->GetGameObject()->ActiveSelf());
    // The flash starts at full alpha within the call, although the template has the glow inactive
    // and fully transparent.
    EXPECT_FLOAT_EQ(glow->glowText->Alpha(), 1);
    StepSeconds(0.25);
    // Half gone after 0.25 s; by 0.55 s the fade is over and the glow object is inactive again.
    EXPECT_NEAR(glow->glowText->Alpha(), 0.5f, 0.05f);
    StepSeconds(0.3);
    EXPECT_FALSE(glow->glowText->GetGameObject()->ActiveSelf());
}

TEST_F(SmallWidgetsTest, TheLevelLabelShowsTheAchievedLevelAtOnceAndFollowsItsChanges) {
    // Set before the label exists, so the label has to read the current level when it starts and
    // cannot rely on a change event.
    GlobalGameData::SetAchievedLevel(7);
    engine::GameObject* go = Make(R"({"name": "Level", "components": [{"type": "RectTransform"},
        {"type": "Text"}, {"type": "LevelText"}]})");
    auto* text = go->GetComponent<engine::Text>();
    EXPECT_EQ(text->GetText(), "Level 7");
    GlobalGameData::SetAchievedLevel(8);
    // No step in between: the change event updates the label inside SetAchievedLevel.
    EXPECT_EQ(text->GetText(), "Level 8");
    // Counted while the label is subscribed. Destroying it must remove exactly one handler, since
    // one left behind would be called for a dead component at the next level change.
    const size_t handlers = GlobalGameData::OnLevelChangedEvent.Count();
    engine::Object::DestroyImmediate(go);
    EXPECT_EQ(GlobalGameData::OnLevelChangedEvent.Count(), handlers - 1);
}

} // namespace
