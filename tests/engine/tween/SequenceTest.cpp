// Sequences stepped at 1/60 s: where appended, joined, inserted and prepended members and callbacks land on
// the timeline, loops, nesting, kill versus complete, links, and callbacks that change sequences mid-update.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using testsupport::EngineTest;
using testsupport::LogCapture;

namespace {

constexpr float kTol = 1e-4f;
using V = std::vector<std::string>;

class SequenceTest : public EngineTest {
protected:
    SequenceTest() { m_base = Time::FrameCount() + 1; } // the next frame is frame 0

    int Frame() const { return static_cast<int>(Time::FrameCount() - m_base); }
    void Note(const std::string& what) { events.push_back(what + "@" + std::to_string(Frame())); }

    // A linear 0 -> 10 tween on values[name] that notes its start and completion frames.
    Tween Member(const std::string& name, float duration) {
        float* v = &values[name];
        return Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 10, duration)
            .SetEase(Ease::Linear)
            .OnStart([this, name] { Note(name + ":start"); })
            .OnComplete([this, name] { Note(name + ":complete"); });
    }
    std::function<void()> Mark(const std::string& name) {
        return [this, name] { Note(name); };
    }
    V Sorted() const {
        V out = events;
        std::sort(out.begin(), out.end());
        return out;
    }
    static V Sorted(V v) {
        std::sort(v.begin(), v.end());
        return v;
    }

    std::map<std::string, float> values;
    V events;
    int64_t m_base;
};

} // namespace

TEST_F(SequenceTest, TimelineRulesPlaceEveryMemberOnItsFrame) {
    Sequence nested = Tweens::NewSequence().Append(Member("G", 0.05f)).AppendCallback(Mark("cbN"));
    Sequence s = Tweens::NewSequence();
    s.Append(Member("A", 0.1f))                     // A [0, 0.1]          L = 0,    E = 0.1
        .Join(Member("B", 0.05f))                   // B [0, 0.05]         L = 0
        .AppendInterval(0.05f)                      //                     L = 0.1,  E = 0.15
        .Join(Member("C", 0.05f))                   // C [0.1, 0.15]: a join after an interval starts with it
        .AppendCallback(Mark("cb1"))                // at 0.15             L = 0.15
        .Join(Member("D", 0.1f))                    // D [0.15, 0.25]: a join after a callback starts at it
        .Insert(0.05f, Member("F", 0.05f))          // F [0.05, 0.1]       L = 0.05
        .Append(Member("E", 0.05f).SetDelay(0.05f)) // E [0.3, 0.35]: its delay shifts it
        .InsertCallback(0.2f, Mark("cb2"))          // at 0.2              L = 0.2
        .JoinCallback(Mark("cb3"))                  // at L = 0.2
        .PrependCallback(Mark("cb0"))               // at 0
        .Append(nested)                             // [0.35, 0.4]; its callback at 0.4
        .OnStart(Mark("seq:start"))
        .OnComplete(Mark("seq:complete"));
    EXPECT_NEAR(s.Duration(), 0.4f, kTol);
    Step(3);
    EXPECT_NEAR(values["A"], 2 * 10.0f / 6, kTol);
    EXPECT_NEAR(values["B"], 2 * 10.0f / 3, kTol);
    EXPECT_EQ(values["C"], 0); // not reached: untouched
    Step(30);
    EXPECT_EQ(Sorted(),
              Sorted({"seq:start@0",    "cb0@0",         "A:start@0",    "B:start@0",     "B:complete@3",
                      "F:start@3",      "A:complete@6",  "F:complete@6", "C:start@6",     "C:complete@9",
                      "cb1@9",          "D:start@9",     "cb2@12",       "cb3@12",        "D:complete@15",
                      "E:start@18",     "E:complete@21", "G:start@21",   "G:complete@24", "cbN@24",
                      "seq:complete@24"}));
    for (const char* name : {"A", "B", "C", "D", "E", "F", "G"}) {
        EXPECT_EQ(values[name], 10) << name;
    }
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(nested.IsActive());
}

TEST_F(SequenceTest, PrependAndPrependIntervalPushTheRestBack) {
    Tweens::NewSequence()
        .Append(Member("A", 0.1f))
        .Prepend(Member("B", 0.05f)) // B [0, 0.05], A [0.05, 0.15]
        .PrependInterval(0.05f)      // all 0.05 later
        .Join(Member("C", 0.05f))    // L = 0 after a prepend: C [0, 0.05]
        .OnComplete(Mark("seq:complete"));
    Step(20);
    EXPECT_EQ(Sorted(), Sorted({"C:start@0", "C:complete@3", "B:start@3", "B:complete@6", "A:start@6",
                                "A:complete@12", "seq:complete@12"}));
}

TEST_F(SequenceTest, ChainedTweensOnOnePropertyStartWhereThePreviousEnded) {
    // A bar at 0.2: 0.2 s to 0.3 (sine in), then 3 s to 0.5 (linear), then the completion.
    float bar = 0.2f;
    int completes = 0;
    auto barTween = [&](float to, float duration, Ease ease) {
        return Tweens::To([&] { return bar; }, [&](float v) { bar = v; }, to, duration).SetEase(ease);
    };
    Sequence s = Tweens::NewSequence()
                     .Append(barTween(0.3f, 0.2f, Ease::InSine))
                     .Append(barTween(0.5f, 3, Ease::Linear))
                     .OnComplete([&] { ++completes; });
    Step(13);
    EXPECT_NEAR(bar, 0.3f, 1e-6f);
    Step(90);
    EXPECT_NEAR(bar, 0.4f, kTol);
    Step(89);
    EXPECT_EQ(completes, 0);
    Step();
    EXPECT_NEAR(bar, 0.5f, 1e-6f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(s.IsActive());

    // A replacement in mid-run starts from wherever the bar stands: it never moves backwards.
    bar = 0.2f;
    s = Tweens::NewSequence()
            .Append(barTween(0.3f, 0.2f, Ease::InSine))
            .Append(barTween(0.5f, 3, Ease::Linear));
    Step(40);
    float before = bar;
    s.Kill();
    s = Tweens::NewSequence().Append(barTween(0.9f, 1, Ease::Linear));
    Step();
    EXPECT_EQ(bar, before);
    Step();
    EXPECT_GT(bar, before);
}

TEST_F(SequenceTest, EmptySequencesAndCallbackOnlySequencesCompleteInTheirFirstUpdate) {
    int completes = 0;
    Sequence empty = Tweens::NewSequence().OnComplete([&] { ++completes; });
    Tweens::NewSequence().AppendCallback(Mark("only")).OnComplete(Mark("only:complete"));
    Step();
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(empty.IsActive());
    EXPECT_EQ(events, (V{"only@0", "only:complete@0"}));
    Step(5);
    EXPECT_EQ(completes, 1);
}

TEST_F(SequenceTest, LoopTypesTable) {
    struct Case {
        LoopType type;
        std::vector<float> values; // frames 0, 6, 12, 18, 24 of two loops of 0 -> 10 -> 20
        int callbacks;             // the callback at 0.1
    };
    const Case cases[] = {
        {LoopType::Restart, {0, 10, 0, 10, 20}, 2},
        {LoopType::Yoyo, {0, 10, 20, 10, 0}, 2},
        {LoopType::Incremental, {0, 10, 20, 30, 40}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        float v = 0;
        int callbacks = 0, steps = 0, completes = 0;
        auto member = [&](float to) {
            return Tweens::To([&] { return v; }, [&](float x) { v = x; }, to, 0.1f).SetEase(Ease::Linear);
        };
        Sequence s = Tweens::NewSequence()
                         .Append(member(10))
                         .AppendCallback([&] { ++callbacks; })
                         .Append(member(20).SetRelative(false))
                         .SetLoops(2, c.type)
                         .OnStepComplete([&] { ++steps; })
                         .OnComplete([&] { ++completes; });
        if (c.type == LoopType::Incremental) {
            // Within a loop the second member goes on from the first; each loop goes on from the last.
            s.Kill();
            s = Tweens::NewSequence()
                    .Append(member(10).SetRelative())
                    .AppendCallback([&] { ++callbacks; })
                    .Append(member(10).SetRelative())
                    .SetLoops(2, c.type)
                    .OnStepComplete([&] { ++steps; })
                    .OnComplete([&] { ++completes; });
        }
        Step();
        for (size_t i = 0; i < c.values.size(); ++i) {
            if (i > 0) {
                Step(6);
            }
            EXPECT_NEAR(v, c.values[i], kTol) << "frame " << i * 6;
        }
        EXPECT_EQ(callbacks, c.callbacks);
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(SequenceTest, RestartLoopsFireCallbacksAtZeroAgainAndForeverNeverCompletes) {
    int atZero = 0, completes = 0;
    Sequence s = Tweens::NewSequence()
                     .AppendCallback([&] { ++atZero; })
                     .Append(Member("A", 0.05f))
                     .SetLoops(-1)
                     .OnComplete([&] { ++completes; });
    Step(1 + 3 * 10); // ten loops done, the eleventh just began
    EXPECT_EQ(atZero, 11);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(s.IsActive());
    s.Kill();
    EXPECT_EQ(completes, 0);
}

TEST_F(SequenceTest, DelayEaseAndNestedLoopsOfASequence) {
    // A delay of 0.1 s moves the whole timeline 6 frames on.
    Tweens::NewSequence().AppendCallback(Mark("cb")).Append(Member("A", 0.1f)).SetDelay(0.1f);
    // An InQuad ease on a 0.2 s timeline reaches its middle (0.1) at 0.1414 s: frame 9 (elapsed 0.15).
    Tweens::NewSequence().AppendInterval(0.2f).InsertCallback(0.1f, Mark("eased")).SetEase(Ease::InQuad);
    // A nested tween with three loops is three times as long inside its sequence.
    Tweens::NewSequence()
        .Append(Member("L", 0.05f).SetLoops(3, LoopType::Yoyo))
        .AppendCallback(Mark("afterL"));
    Step(20);
    EXPECT_EQ(Sorted(), Sorted({"cb@6", "A:start@6", "A:complete@12", "eased@9", "L:start@0", "L:complete@9",
                                "afterL@9"}));
    EXPECT_EQ(values["L"], 10); // three yoyo loops end forwards
}

TEST_F(SequenceTest, KillAndCompleteOfASequence) {
    struct Case {
        const char* name;
        std::function<void(Sequence&)> action; // at frame 4
        V expected;                            // events after frame 3
        float a, b;                            // values at the end
    };
    const Case cases[] = {
        {"kill", [](Sequence& s) { s.Kill(); }, V{"A:kill@3", "B:kill@3", "seq:kill@3"}, 5, 0},
        {"complete", [](Sequence& s) { s.Complete(); },
         V{"A:complete@3", "cb@3", "B:start@3", "B:complete@3", "seq:complete@3", "A:kill@3", "B:kill@3",
           "seq:kill@3"},
         10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        values.clear();
        m_base = Time::FrameCount() + 1;
        Sequence s = Tweens::NewSequence()
                         .Append(Member("A", 0.1f).OnKill(Mark("A:kill")))
                         .AppendCallback(Mark("cb"))
                         .Append(Member("B", 0.1f).OnKill(Mark("B:kill")))
                         .OnComplete(Mark("seq:complete"))
                         .OnKill(Mark("seq:kill"));
        Step(4);
        events.clear();
        c.action(s);
        Step(20);
        EXPECT_EQ(events, c.expected);
        EXPECT_NEAR(values["A"], c.a, kTol);
        EXPECT_NEAR(values["B"], c.b, kTol);
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(SequenceTest, RestartAndRewindPutNestedTweensBack) {
    Sequence s = Tweens::NewSequence().Append(Member("A", 0.1f)).Append(Member("B", 0.1f)).SetAutoKill(false);
    Step(13);
    EXPECT_TRUE(s.IsComplete());
    s.Rewind();
    EXPECT_EQ(values["A"], 0);
    EXPECT_EQ(values["B"], 0);
    Step(5);
    EXPECT_EQ(values["A"], 0);
    s.Restart();
    Step(6);
    EXPECT_NEAR(values["A"], 10, kTol);
    EXPECT_NEAR(values["B"], 0, kTol);
    s.Goto(0.15f);
    EXPECT_NEAR(values["B"], 5, kTol);
    s.Kill();
}

TEST_F(SequenceTest, LinkedSequenceStopsWhenItsObjectIsDisabledAndDiesWithIt) {
    GameObject* go = GameObject::Create("panel");
    int completes = 0;
    Sequence s = Tweens::NewSequence()
                     .Append(Member("A", 0.2f))
                     .OnComplete([&] { ++completes; })
                     .SetLink(go, LinkBehaviour::KillOnDisable);
    Step(7);
    go->SetActive(false);
    Step();
    EXPECT_FALSE(s.IsActive());
    EXPECT_NEAR(values["A"], 5, kTol);
    go->SetActive(true);
    Step(20);
    EXPECT_EQ(completes, 0);

    // Linked to an object that is destroyed: gone without a word, nested tweens included.
    int callbacks = 0;
    Tween nested = Member("B", 0.2f).OnKill([&] { ++callbacks; });
    s = Tweens::NewSequence()
            .Append(nested)
            .OnComplete([&] { ++callbacks; })
            .OnKill([&] { ++callbacks; })
            .SetLink(go);
    Step(3);
    Object::Destroy(go);
    Step(20);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(nested.IsActive());
    EXPECT_EQ(callbacks, 0);
}

TEST_F(SequenceTest, NestedTweenWhoseTargetIsDestroyedIsSkippedAndTheSequenceGoesOn) {
    GameObject* go = GameObject::Create("item");
    int completes = 0;
    Tween onItem = Tweens::LocalMove(go->GetTransform(), Vec3{5, 0, 0}, 0.2f);
    int itemCallbacks = 0;
    onItem.OnComplete([&] { ++itemCallbacks; });
    Sequence s =
        Tweens::NewSequence().Append(onItem).Join(Member("A", 0.2f)).OnComplete([&] { ++completes; });
    Step(4);
    Object::DestroyImmediate(go);
    Step(12);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(itemCallbacks, 0);
    EXPECT_EQ(values["A"], 10);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CallbacksThatKillReplaceAndCompleteSequencesDuringAnUpdate) {
    // A nested tween's completion kills its own sequence: nothing after it runs.
    Sequence s;
    s = Tweens::NewSequence()
            .Append(Member("A", 0.05f).OnComplete([&] { s.Kill(); }))
            .AppendCallback(Mark("never"))
            .Append(Member("B", 0.05f));
    Step(10);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(values["B"], 0);
    EXPECT_TRUE(std::none_of(events.begin(), events.end(), [](const std::string& e) {
        return e.rfind("never", 0) == 0 || e.rfind("B:", 0) == 0;
    }));

    // A callback that replaces the sequence running it (a follow-up that plays the same animation again).
    int plays = 0;
    std::function<void()> play;
    play = [&] {
        ++plays;
        s.Kill();
        s = Tweens::NewSequence().AppendInterval(0.05f).AppendCallback([&] {
            if (plays < 3) {
                play();
            }
        });
    };
    play();
    Step(20);
    EXPECT_EQ(plays, 3);
    EXPECT_FALSE(s.IsActive());

    // A callback completing its own sequence; a callback starting another sequence that runs this frame.
    int completes = 0;
    int startedFrame = -1;
    s = Tweens::NewSequence()
            .AppendCallback([&] {
                Tweens::NewSequence().AppendCallback([&] { startedFrame = Frame(); });
                s.Complete();
            })
            .Append(Member("C", 1))
            .OnComplete([&] { ++completes; });
    int64_t frameBefore = Frame();
    Step();
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(values["C"], 10);
    EXPECT_EQ(startedFrame, frameBefore + 1);
}

TEST_F(SequenceTest, BuildingMistakesAreRefused) {
    LogCapture log;
    Tween ran = Member("R", 1);
    Step();
    Sequence s = Tweens::NewSequence().Append(ran); // already ran
    EXPECT_FALSE(ran.IsNested());
    Tween t = Member("T", 0.1f);
    Sequence other = Tweens::NewSequence().Append(t);
    s.Append(t); // belongs to another sequence
    s.Append(s); // itself
    other.Append(s).Append(Member("U", 0.1f));
    s.Append(Member("V", 0.1f)); // s is nested now
    EXPECT_EQ(log.Count("[Sequence::Append]"), 4);
    EXPECT_TRUE(t.IsNested());
    t.Kill(); // only the sequence controls it
    t.Pause();
    EXPECT_EQ(log.Count("[Tween::Kill]"), 1);
    Step();
    Sequence running = other;
    running.AppendCallback([] {}); // already runs
    EXPECT_EQ(log.Count("[Sequence::AppendCallback]"), 1);
    Step(12);
    EXPECT_EQ(values["T"], 10);
    EXPECT_FALSE(other.IsActive());
    EXPECT_FALSE(t.IsActive());
}
