// Tween sequences read from view templates: the timeline of appended, joined, delayed, interval and
// activation steps frame by frame, loops, start types, resets, follow-ups and the shine sync.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PopupFixture.h"
#include "engine/core/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/toolkit/BtnBlickAnimSync.h"
#include "ui/toolkit/SequenceTween.h"

using quillmoor::modules::tweens::BtnBlickAnimSync;
using quillmoor::modules::tweens::SequenceTween;
using quillmoor::modules::tweens::StartTypes;

namespace {

// Objects A..F under the root; the root carries the sequence with the given steps.
std::string Doc(const std::string& steps, const std::string& extra = "") {
    // The extra text is pasted into the component's JSON object right after its type, so it has to
    // start with a comma, as in ', "m_LoopCount": 2'. The steps are a whole JSON array. C starts
    // inactive so that an activation can be seen, and F carries a sequence of its own, 3 to 4 over
    // 0.25 s, to serve as a follow-up.
    return R"({"name": "Root", "components": [{"type": "RectTransform"},
                 {"type": "SequenceTween" )" +
           extra + R"(, "m_Tweens": )" + steps + R"(}],
      "children": [
        {"name": "A", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}]},
        {"name": "B"}, {"name": "C", "active": false}, {"name": "D"}, {"name": "E"},
        {"name": "F", "components": [{"type": "SequenceTween", "m_Tweens": [
          {"TweenType": "Scale", "TargetObject": {"ref": "F"}, "Duration": 0.25,
           "ValuesFloat": {"From": 3, "To": 4}}]}]}]})";
}

// The timeline of the table test, at 0 s: A 0 -> 1 over 0.5; B joins with a 0.25 s delay; an interval of
// 0.5 s with E joined to it; C activated at 1 s; D joined to the activation, 0 -> 2 over 0.5.
const char* kTimeline = R"([
  {"Description": "A grows", "AppendType": "Append", "TweenType": "Scale", "TargetObject": {"ref": "A"},
   "Duration": 0.5, "ValuesFloat": {"From": 0, "To": 1}},
  {"AppendType": "Join", "TweenType": "Scale", "TargetObject": {"ref": "B"}, "Duration": 0.25, "Delay": 0.25,
   "ValuesFloat": {"From": 0, "To": 1}},
  {"AppendType": "AppendInterval", "Duration": 0.5, "Delay": 5},
  {"AppendType": "Join", "TweenType": "Scale", "TargetObject": {"ref": "E"}, "Duration": 0.5,
   "ValuesFloat": {"From": 0, "To": 1}},
  {"AppendType": "ActivateObject", "TargetObject": {"ref": "C"}, "Active": true, "Delay": 3, "Duration": 9},
  {"AppendType": "Join", "TweenType": "Scale", "TargetObject": {"ref": "D"}, "Duration": 0.5,
   "ValuesFloat": {"From": 0, "To": 2}, "Easing": "Linear"}])";

// Keeps the root built last in m_root. ScaleOf and ActiveOf look their objects up below it, so
// Make has to succeed before either is used.
class SequenceTweenTest : public popuptest::PopupTest {
protected:
    // Builds the view without stepping a frame, so the test decides when the first update comes.
    // Returns null when the template cannot be built, with the reason in the test's output.
    SequenceTween* Make(const std::string& doc) {
        m_root = engine::Templates::InstantiateJson(nlohmann::ordered_json::parse(doc), "seq", m_canvas);
        EXPECT_NE(m_root, nullptr) << engine::Templates::LastError();
        return m_root ? m_root->GetComponent<SequenceTween>() : nullptr;
    }
    // Reads x alone, which is enough because a Scale step with float values is expected to scale
    // evenly.
    float ScaleOf(const char* name) const { return m_root->Find(name)->GetTransform().LocalScale().x; }
    bool ActiveOf(const char* name) const { return m_root->Find(name)->ActiveSelf(); }

    engine::GameObject* m_root = nullptr;
};

// Follows the whole timeline, which lasts 1.5 s. The interval's Delay of 5 and the activation's
// Delay of 3 and Duration of 9 must have no effect: E is half grown at 0.75 s and C is active at
// 1.05 s.
TEST_F(SequenceTweenTest, StepsJoinTheTimelineAsAppendJoinIntervalAndActivationDo) {
    SequenceTween* seq = Make(Doc(kTimeline));
    ASSERT_NE(seq, nullptr);
    ASSERT_EQ(seq->m_Tweens.size(), 6u);
    int completed = 0;
    seq->PlaySequence([&completed] { ++completed; });
    Step(); // the first update applies the start values

    // One moment of the timeline with the expected scales of A, B, E and D and whether C is
    // active.
    struct Row {
        double at; // seconds into the sequence
        float a, b, e, d;
        bool c;
    };
    // The values follow from linear steps. At 0.4 s, A is at 0.4 / 0.5 = 0.8, and B, which started
    // at 0.25 s, is at 0.15 / 0.25 = 0.6. At 1.05 s, D is at 2 * 0.05 / 0.5 = 0.2. The rows at
    // 1.05 and 1.55 sit a little past the step edges, so a frame of rounding cannot decide the
    // result.
    const Row rows[] = {
        {0, 0, 0, 0, 0, false},   {0.25, 0.5f, 0, 0, 0, false}, {0.4, 0.8f, 0.6f, 0, 0, false},
        {0.5, 1, 1, 0, 0, false}, {0.75, 1, 1, 0.5f, 0, false}, {1.05, 1, 1, 1, 0.2f, true},
        {1.25, 1, 1, 1, 1, true}, {1.55, 1, 1, 1, 2, true},
    };
    int frames = 0;
    for (const Row& r : rows) {
        // Turns seconds into a frame number at 60 frames per second. Adding 0.5 rounds to the
        // nearest frame, so a product a hair below 24 still gives 24.
        const int target = static_cast<int>(r.at * 60 + 0.5);
        // Steps the difference to the last row's frame, so rounding does not add up over the rows.
        Step(target - frames);
        frames = target;
        EXPECT_NEAR(ScaleOf("A"), r.a, 0.02f) << "A at " << r.at;
        EXPECT_NEAR(ScaleOf("B"), r.b, 0.02f) << "B at " << r.at;
        EXPECT_NEAR(ScaleOf("E"), r.e, 0.02f) << "E at " << r.at;
        EXPECT_NEAR(ScaleOf("D"), r.d, 0.02f) << "D at " << r.at;
        EXPECT_EQ(ActiveOf("C"), r.c) << "C at " << r.at;
        EXPECT_EQ(completed, r.at > 1.5 ? 1 : 0) << "at " << r.at;
    }
    // Another half second shows that the completion is not called a second time.
    Step(30);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(seq->IsPlaying());
}

// Each pass lasts 1.5 s, so two passes end at 3 s, and the completion belongs to the end of the
// second pass, not of each one.
TEST_F(SequenceTweenTest, LoopsRestartTheStepsAndCompleteAfterTheLast) {
    SequenceTween* seq = Make(Doc(kTimeline, R"(, "m_LoopCount": 2, "m_LoopType": "Restart")"));
    int completed = 0;
    seq->PlaySequence([&completed] { ++completed; });
    Step();
    StepSeconds(1.75); // a quarter of a second into the second loop
    EXPECT_NEAR(ScaleOf("A"), 0.5f, 0.02f);
    // D had reached 2 at the end of the first pass. Restart puts it back to its From value,
    // although its own step is not due until 1 s into the pass.
    EXPECT_NEAR(ScaleOf("D"), 0, 0.02f);
    EXPECT_EQ(completed, 0);
    // 1.75 + 1.2 = 2.95 s, just before the end of the second pass; the 0.1 s that follows crosses
    // it.
    StepSeconds(1.2);
    EXPECT_EQ(completed, 0);
    StepSeconds(0.1);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(ScaleOf("D"), 2, 0.02f);

    // -1 loops for ever.
    seq->m_LoopCount = SequenceTween::kLoopForever;
    seq->PlaySequence([&completed] { ++completed; });
    // Ten seconds cover more than six passes, and neither their ends nor the start of a new one
    // may call the completion.
    StepSeconds(10);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(seq->IsPlaying());
}

// Checks the two ways a sequence is cut short, a new PlaySequence and disabling its object.
// Neither may call the callback of the run that was stopped.
TEST_F(SequenceTweenTest, ReplayAndDisableStopWithoutTheCompletion) {
    SequenceTween* seq = Make(Doc(kTimeline));
    int first = 0;
    int second = 0;
    seq->PlaySequence([&first] { ++first; });
    StepSeconds(0.3);
    seq->PlaySequence([&second] { ++second; }); // starts again from the From values
    // No frame is stepped between the replay and this check, so PlaySequence itself has to put A
    // back from about 0.6 to 0.
    EXPECT_FLOAT_EQ(ScaleOf("A"), 0);
    EXPECT_FALSE(ActiveOf("C"));
    StepSeconds(2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    seq->PlaySequence([&second] { ++second; });
    StepSeconds(0.25);
    m_root->SetActive(false);
    // Read while the object is still off. A is then about halfway, at 0.5, which differs from both
    // ends, so a restart or a jump to the end would show below.
    const float stopped = ScaleOf("A");
    m_root->SetActive(true);
    StepSeconds(2);
    EXPECT_FLOAT_EQ(ScaleOf("A"), stopped) << "a manual sequence does not start again by itself";
    EXPECT_EQ(second, 1);
}

// Checks each start type through the same single step of 0.5 s.
TEST_F(SequenceTweenTest, StartTypesPlayOnCreateFirstFrameOrEveryActivation) {
    const std::string steps = R"([{"TweenType": "Scale", "TargetObject": {"ref": "A"}, "Duration": 0.5,
                                   "ValuesFloat": {"From": 0, "To": 1}}])";
    for (const char* type : {"OnCreate", "OnFirstFrame", "OnActivate", "Manual"}) {
        SequenceTween* seq = Make(Doc(steps, std::string(R"(, "m_StartType": ")") + type + "\""));
        // A quarter of a second is half the step, so a sequence that started by itself is still
        // playing when it is asked.
        StepSeconds(0.25);
        const bool plays = std::string(type) != "Manual";
        EXPECT_EQ(seq->IsPlaying(), plays) << type;
        if (std::string(type) == "OnActivate") {
            // 0.25 + 0.5 s is past the end, so A rests at 1 before the object is switched off and
            // on, and the 0 below can come only from a new start.
            StepSeconds(0.5);
            m_root->SetActive(false);
            m_root->SetActive(true); // every enable plays again from the From values
            EXPECT_FLOAT_EQ(ScaleOf("A"), 0);
            EXPECT_TRUE(seq->IsPlaying());
        }
        engine::Object::DestroyImmediate(m_root);
    }
}

// ResetValues restores the start look without playing: A's scale goes to the From of the first
// step that uses it, not to the 2 of the later one, and an activation step that would show B hides
// it.
TEST_F(SequenceTweenTest, ResetPutsTheFirstStepsFromValuesAndFollowUpsBackAndActivationsHideTheirTarget) {
    // Two steps on A's scale: the first step's From remains; F is a follow-up of the second step.
    SequenceTween* seq = Make(Doc(R"([
      {"TweenType": "Scale", "TargetObject": {"ref": "A"}, "Duration": 0.1, "ValuesFloat": {"From": 0.5, "To": 1}},
      {"TweenType": "Scale", "TargetObject": {"ref": "A"}, "Duration": 0.1, "ValuesFloat": {"From": 2, "To": 3},
       "PlaySequencesOnComplete": [{"ref": "F:SequenceTween"}]},
      {"AppendType": "ActivateObject", "TargetObject": {"ref": "B"}, "Active": true}])"));
    // A scale of 9 occurs in no step, so the 3 expected after the reset must come from the
    // follow-up's own From value.
    m_root->Find("F")->GetTransform().SetLocalScale({9, 9, 9});
    seq->ResetValues();
    EXPECT_FLOAT_EQ(ScaleOf("A"), 0.5f);
    EXPECT_FLOAT_EQ(ScaleOf("F"), 3);
    EXPECT_FALSE(ActiveOf("B"));

    seq->PlaySequence();
    // The two steps end by 0.2 s at the latest, which starts F's sequence of 0.25 s; it is
    // therefore still running at 0.3 s and finished after the next 0.3 s.
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(ScaleOf("A"), 3);
    EXPECT_TRUE(ActiveOf("B"));
    EXPECT_TRUE(m_root->Find("F")->GetComponent<SequenceTween>()->IsPlaying()) << "the follow-up plays";
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(ScaleOf("F"), 4);
}

// The turn of 90 degrees starts from the From value, not from the angle the last play left.
TEST_F(SequenceTweenTest, RotationTurnsByItsToValueFromItsFromValueEachPlay) {
    SequenceTween* seq = Make(Doc(R"([{"TweenType": "Rotation", "TargetObject": {"ref": "A"}, "Duration": 0.5,
        "ValuesVector3": {"From": [0, 0, 0], "To": [0, 0, 90]}}])"));
    engine::Transform& a = m_root->Find("A")->GetTransform();
    // The second pass is the point: it has to read 0 right after PlaySequence and end at 90 again,
    // where a turn added to the old angle would go on to 180.
    for (int play = 0; play < 2; ++play) {
        seq->PlaySequence();
        EXPECT_FLOAT_EQ(a.RotationZ(), 0);
        StepSeconds(0.6);
        EXPECT_NEAR(a.RotationZ(), 90, 0.01f) << "play " << play;
    }
}

// The Delay of -1 has to act as no delay, so the fade is at 0.5 after half its time.
TEST_F(SequenceTweenTest, FadesAndColoursOfUiComponentsAndDelaysThatAreNotPositive) {
    SequenceTween* seq = Make(Doc(R"([
      {"TweenType": "CanvasGroupAlpha", "TargetObject": {"ref": "A"}, "Duration": 0.5, "Delay": -1,
       "ValuesFloat": {"From": 0, "To": 1}},
      {"AppendType": "Join", "TweenType": "AnchoredPosition", "TargetObject": {"ref": "A"}, "Duration": 0.5,
       "ValuesVector2": {"From": [0, -100], "To": [0, 100]}, "Easing": "OutBack"}])"));
    auto* group = m_root->Find("A")->GetComponent<engine::CanvasGroup>();
    seq->PlaySequence();
    Step();
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    StepSeconds(0.25);
    EXPECT_NEAR(group->Alpha(), 0.5f, 0.02f);
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    // OutBack overshoots its target before settling, so the exact compare checks that the end
    // lands on the To value itself.
    EXPECT_EQ(m_root->Find("A")->GetComponent<engine::RectTransform>()->AnchoredPosition(),
              engine::Vec2(0, 100));
}

// An unknown ease makes the whole template fail with a null result, and the error text gives the
// component, the index in m_Tweens, the field and the value that was refused.
TEST_F(SequenceTweenTest, TemplateErrorsInStepsNameTheStep) {
    testsupport::LogCapture log;
    EXPECT_EQ(engine::Templates::InstantiateJson(
                  nlohmann::ordered_json::parse(Doc(R"([{"TweenType": "Scale", "Easing": "Wobbly"}])")),
                  "seq", m_canvas),
              nullptr);
    EXPECT_NE(engine::Templates::LastError().find("SequenceTween.m_Tweens[0].Easing: unknown ease 'Wobbly'"),
              std::string::npos)
        << engine::Templates::LastError();
}

// Adding the component to an active object enables it, and each enable restarts the other enabled
// shines but not the new one. The counts therefore run 0, then 1 and 0, then 2, 1 and 0.
TEST_F(SequenceTweenTest, EnablingOneShineRestartsEveryOtherOnceAndDisabledOnesStayOut) {
    std::vector<BtnBlickAnimSync*> shines;
    auto add = [&] {
        engine::GameObject* go = engine::GameObject::Create("Shine", m_canvas);
        shines.push_back(go->AddComponent<BtnBlickAnimSync>());
    };
    add();
    add();
    EXPECT_EQ(shines[0]->RestartCount(), 1);
    EXPECT_EQ(shines[1]->RestartCount(), 0);
    add();
    EXPECT_EQ(shines[0]->RestartCount(), 2);
    EXPECT_EQ(shines[1]->RestartCount(), 1);
    EXPECT_EQ(shines[2]->RestartCount(), 0);
    // Switching one off restarts nobody: the first shine's count goes from 2 to 3 through the
    // fourth add alone, and the disabled one keeps its 1.
    shines[1]->GetGameObject()->SetActive(false);
    add();
    EXPECT_EQ(shines[0]->RestartCount(), 3);
    EXPECT_EQ(shines[1]->RestartCount(), 1);
    EXPECT_EQ(shines[2]->RestartCount(), 1);
    // After all these restarts the shine's object is still switched on.
    EXPECT_TRUE(shines[0]->GetGameObject()->ActiveSelf());
}

} // namespace
