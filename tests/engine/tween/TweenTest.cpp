// Tweens stepped frame by frame at 1/60 s: values at given frames, loops, delays, From and relative values,
// kill versus complete, links to objects, capacity, time scale and callbacks that change tweens mid-update.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using testsupport::EngineTest;
using testsupport::LogCapture;

namespace {

// For values sampled in mid-run. End values are mostly compared exactly, since a finished tween
// must land on its end and not merely near it.
constexpr float kTol = 1e-4f;

// A tween's first update has elapsed 0, so after Step(n) it stands at (n - 1) / 60 s. A 0.2 s
// tween is halfway after Step(7) and done after Step(13); the step counts in these tests follow
// from that.
class TweenTest : public EngineTest {
protected:
    // A float tween 0 -> `end` over `duration` on `value`, linear unless told.
    Tween FloatTween(float end, float duration) {
        // Tweens made here share the one `value`. A test that makes a second one first lets the
        // earlier one finish or kills it, if it means to check the result; otherwise both would
        // write to it.
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // Records "name:event" for every callback of `t`.
    template <class H> H& Record(H& t, const std::string& name) {
        // OnUpdate is not recorded, so the expected lists stay free of per-frame entries. A test
        // that needs it hooks it up itself.
        t.OnStart([this, name] { events.push_back(name + ":start"); })
            .OnStepComplete([this, name] { events.push_back(name + ":step"); })
            .OnComplete([this, name] { events.push_back(name + ":complete"); })
            .OnKill([this, name] { events.push_back(name + ":kill"); });
        return t;
    }
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }

    float value = 0;
    std::vector<std::string> events;
};

// Gives the link test something that can be disabled while its GameObject stays active.
class Holder : public Component {};

} // namespace

TEST_F(TweenTest, StartValueInCreationFrameAndEndValueTwelveFramesLater) {
    value = 3;
    int completes = 0;
    Tween t = FloatTween(9, 0.2f).OnComplete([&] { ++completes; });
    EXPECT_EQ(value, 3); // nothing before the Tweens phase
    Step();              // the creation frame: start value
    EXPECT_EQ(value, 3);
    // Elapsed is now 11/60 s, one frame short of the end: 3 + 6 * 11/12 = 8.5.
    Step(11);
    EXPECT_LT(value, 9);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(completes, 0);
    Step(); // frame 12 after creation: elapsed reaches 0.2
    EXPECT_EQ(value, 9);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
    // Frames after the end must not fire the completion a second time.
    Step(5);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, EaseValuesAtQuarterFrames) {
    struct Case {
        Ease ease;
        float at3, at6, at9; // 0..1 tween over 12 frames, at frames 3, 6, 9
    };
    // Expected values follow from the ease formulas: OutQuad at a quarter is 1 - 0.75^2 = 0.4375,
    // InOutQuart is 8 * 0.25^4 = 0.03125. OutBack and OutElastic pass 1 before they settle, so
    // values above 1 are right here.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.5f, 0.75f},
        {Ease::InSine, 0.076120f, 0.292893f, 0.617317f},
        {Ease::InOutSine, 0.146447f, 0.5f, 0.853553f},
        {Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
        {Ease::InOutCubic, 0.0625f, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.03125f, 0.5f, 0.96875f},
        {Ease::InExpo, 0.005524f, 0.03125f, 0.176777f},
        {Ease::InCirc, 0.031754f, 0.133975f, 0.338562f},
        {Ease::OutBack, 0.817410f, 1.087697f, 1.064137f},
        {Ease::OutElastic, 0.911612f, 1.015625f, 1.005524f},
        {Ease::OutBounce, 0.472656f, 0.765625f, 0.972656f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Eases::Name(c.ease)));
        // The steps below add up to 13, so the previous round's tween has ended before the value
        // is reset and cannot disturb this one.
        value = 0;
        FloatTween(1, 0.2f).SetEase(c.ease);
        Step();
        EXPECT_EQ(value, 0);
        Step(3);
        EXPECT_NEAR(value, c.at3, kTol);
        Step(3);
        EXPECT_NEAR(value, c.at6, kTol);
        Step(3);
        EXPECT_NEAR(value, c.at9, kTol);
        Step(3);
        EXPECT_EQ(value, 1);
    }
}

TEST_F(TweenTest, EveryEaseStartsAtZeroEndsAtOneAndParsesByName) {
    // Relies on the eases being numbered from 0 without gaps, with Count after the last. An ease
    // added after Count would not be tested.
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_EQ(Eases::Evaluate(e, 0), 0) << Eases::Name(e);
        EXPECT_EQ(Eases::Evaluate(e, 1), 1) << Eases::Name(e);
        // Starts as a value that no ease in the loop has, so a Parse that returns true without
        // writing its result is caught.
        Ease parsed = Ease::Count;
        ASSERT_TRUE(Eases::Parse(Eases::Name(e), parsed));
        EXPECT_EQ(parsed, e);
    }
    Ease e = Ease::Linear;
    EXPECT_TRUE(Eases::Parse("inoutsine", e));
    EXPECT_EQ(e, Ease::InOutSine);
    // An unknown name returns false and must leave the output as it was, which is why InOutSine is
    // still expected.
    EXPECT_FALSE(Eases::Parse("Wobble", e));
    EXPECT_EQ(e, Ease::InOutSine);
    // A bigger overshoot goes further past the end.
    EXPECT_GT(Eases::Evaluate(Ease::OutBack, 0.5f, 3.0f), Eases::Evaluate(Ease::OutBack, 0.5f));
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndCanBeChanged) {
    // FloatTween sets Linear, and Unset takes that back so that the default applies. Three frames
    // of 12 give 1 - 0.75^2 = 0.4375.
    Tween first = FloatTween(1, 0.2f).SetEase(Ease::Unset);
    Step(4);
    EXPECT_NEAR(value, 0.4375f, kTol);
    // Still running at this point; left alive, it would go on writing the value that the next
    // tween is measured on.
    first.Kill();
    Tweens::SetDefaultEase(Ease::InQuad);
    value = 0;
    // Made without FloatTween, whose Linear would hide the new default. InQuad at a quarter is
    // 0.25^2 = 0.0625.
    Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1, 0.2f);
    Step(4);
    EXPECT_NEAR(value, 0.0625f, kTol);
}

TEST_F(TweenTest, CustomCurveAndFunctionEases) {
    Tween curved = FloatTween(10, 0.2f).SetEase(Curve::EaseInOut()); // Hermite with flat ends: 3t^2 - 2t^3
    Step(4);
    // At t = 0.25 the curve gives 3/16 - 2/64 = 0.15625, times 10.
    EXPECT_NEAR(value, 1.5625f, kTol);
    curved.Kill();
    value = 0;
    FloatTween(10, 0.2f).SetEase([](float t) { return t * t; });
    Step(7);
    EXPECT_NEAR(value, 2.5f, kTol);

    // The infinite tangent turns the first segment into a step: it holds 0 right up to the key at
    // 0.5. A curve without keys evaluates to 0.
    Curve stepped({{0, 0, 0, INFINITY}, {0.5f, 1, 0, 0}, {1, 1, 0, 0}});
    EXPECT_EQ(stepped.Evaluate(0.49f), 0);
    EXPECT_EQ(stepped.Evaluate(0.75f), 1);
    EXPECT_EQ(Curve().Evaluate(0.3f), 0);
}

TEST_F(TweenTest, LoopTypesTable) {
    struct Case {
        LoopType type;
        std::vector<float> values; // frames 0, 3, 6, ..., 18 of three 0.1 s loops of 0 -> 10
    };
    // Samples lie half a loop apart. On a loop boundary Restart already shows the start of the
    // next loop, so frame 6 reads 0; only the last boundary, with no loop after it, reads 10.
    const Case cases[] = {
        {LoopType::Restart, {0, 5, 0, 5, 0, 5, 10}},
        {LoopType::Yoyo, {0, 5, 10, 5, 0, 5, 10}},
        {LoopType::Incremental, {0, 5, 10, 15, 20, 25, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        value = 0;
        events.clear();
        Tween t = FloatTween(10, 0.1f).SetLoops(3, c.type);
        Record(t, "t");
        Step();
        for (size_t i = 0; i < c.values.size(); ++i) {
            if (i > 0) {
                Step(3);
            }
            EXPECT_NEAR(value, c.values[i], kTol) << "frame " << i * 3;
        }
        // The last loop counts as a step too, so three loops give three steps besides the single
        // completion.
        EXPECT_EQ(Count("t:step"), 3);
        EXPECT_EQ(Count("t:complete"), 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, YoyoWithAnEvenCountEndsAtTheStartAndForeverNeverCompletes) {
    value = 0;
    Tween twice = FloatTween(10, 0.1f).SetLoops(2, LoopType::Yoyo);
    // Twelve frames are two loops of six: up to 10 and back to 0, where the tween ends.
    Step(13);
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(twice.IsActive());

    int completes = 0, steps = 0;
    Tween forever = FloatTween(10, 0.1f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    forever.OnComplete([&] { ++completes; });
    // Elapsed is 303 frames: 50 full loops of six and half of the next. That one has index 50, an
    // even number, so it runs forwards and stands at 5.
    Step(1 + 60 * 5 + 3);
    EXPECT_TRUE(forever.IsActive());
    EXPECT_EQ(steps, 50);
    EXPECT_EQ(completes, 0);
    EXPECT_NEAR(value, 5, kTol);
    EXPECT_NEAR(forever.ElapsedLoopPercentage(), 0.5f, kTol);
    forever.Complete(); // forever ends with the loop it is in (an even loop: forwards)
    EXPECT_EQ(value, 10);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, DelayLeavesTheValueAloneAndReadsTheStartWhenItEnds) {
    value = 1;
    Tween t = FloatTween(10, 0.2f).SetDelay(0.1f);
    Record(t, "t");
    Step(6); // frames 0..5: waiting
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(events.empty());
    value = 4; // changed by someone else during the delay: the tween starts from here
    Step();    // frame 6: the delay has passed
    EXPECT_NEAR(value, 4, kTol);
    // OnStart belongs to the end of the delay and not to the creation, so the list was still empty
    // one frame earlier.
    EXPECT_EQ(events, (std::vector<std::string>{"t:start"}));
    // Half of the way from the value read after the delay: 4 + (10 - 4) / 2 = 7. Had the start
    // been read at creation, this would be 5.5.
    Step(6);
    EXPECT_NEAR(value, 7, kTol);
    Step(5);
    EXPECT_TRUE(t.IsActive());
    Step(); // frame 18
    EXPECT_EQ(value, 10);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, RelativeAndFromTable) {
    struct Case {
        const char* name;
        std::function<void(Tween&)> setup;
        float first, last; // the value 5 tweened with the end value 10
    };
    // From() swaps the ends: the value jumps to 10 and runs back to 5. With SetRelative the 10 is
    // an offset, so the jump goes to 5 + 10 = 15. From(2) only replaces the start, and a relative
    // end then counts from there: 2 + 10 = 12.
    const Case cases[] = {
        {"plain", [](Tween&) {}, 5, 10},
        {"relative", [](Tween& t) { t.SetRelative(); }, 5, 15},
        {"from", [](Tween& t) { t.From(); }, 10, 5},
        {"from relative", [](Tween& t) { t.From().SetRelative(); }, 15, 5},
        {"from value", [](Tween& t) { t.From(2.0f); }, 2, 10},
        {"from value relative", [](Tween& t) { t.From(2.0f).SetRelative(); }, 2, 12},
        {"from an int literal", [](Tween& t) { t.From(2); }, 2, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        value = 5;
        Tween t = FloatTween(10, 0.2f);
        c.setup(t);
        Step();
        EXPECT_EQ(value, c.first);
        Step(12);
        EXPECT_EQ(value, c.last);
    }
}

TEST_F(TweenTest, ValueTypesIntRoundsAndVectorsAndColours) {
    int i = 0;
    Tweens::To([&] { return i; }, [&](int v) { i = v; }, 10, 0.2f).SetEase(Ease::Linear);
    Vec3 p{1, 2, 3};
    Tweens::To([&] { return p; }, [&](Vec3 v) { p = v; }, Vec3{3, 4, 5}, 0.2f).SetEase(Ease::Linear);
    Color c = Color::White();
    Tweens::To([&] { return c; }, [&](Color v) { c = v; }, Color::Clear(), 0.2f).SetEase(Ease::Linear);
    Vec2 q;
    // Value takes both ends from the caller and has no getter, so whatever q holds beforehand
    // plays no part.
    Tweens::Value<Vec2>(Vec2{0, 0}, Vec2{2, -2}, 0.2f, [&](Vec2 v) { q = v; }).SetEase(Ease::Linear);
    Step(5); // 4 frames in: a third
    // A third of 10 is 3.33, which the int setter receives as 3.
    EXPECT_EQ(i, 3);
    EXPECT_NEAR(p.x, 1 + 2.0f / 3, kTol);
    EXPECT_NEAR(p.z, 3 + 2.0f / 3, kTol);
    EXPECT_NEAR(c.a, 2.0f / 3, kTol);
    EXPECT_NEAR(c.r, 2.0f / 3, kTol);
    EXPECT_NEAR(q.y, -2.0f / 3, kTol);
    Step(8);
    EXPECT_EQ(i, 10);
    EXPECT_EQ(p, (Vec3{3, 4, 5}));
    EXPECT_EQ(c, Color::Clear());
    EXPECT_EQ(q, (Vec2{2, -2}));
}

TEST_F(TweenTest, SpeedBasedDurationFollowsTheDistance) {
    Tween t = FloatTween(10, 50).SetSpeedBased(); // 10 units at 50 per second: 0.2 s
    Step();
    EXPECT_NEAR(t.Duration(), 0.2f, kTol);
    Step(11);
    EXPECT_TRUE(t.IsActive());
    Step();
    EXPECT_EQ(value, 10);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillAndCompleteCallbackTable) {
    using V = std::vector<std::string>;
    struct Case {
        const char* name;
        int framesBefore;                   // frames stepped before the action
        std::function<void(Tween&)> action; // on a 0 -> 10, 0.2 s linear tween
        float valueAfter;
        V expected;
    };
    // Kill leaves the value where it is and skips step and complete. Complete jumps to the end and
    // fires the full list in order, with start first if the tween had not started yet. A tween
    // killed before its first update never reports a start, and calls on a killed tween add
    // nothing.
    const Case cases[] = {
        {"runs to its end", 13, [](Tween&) {}, 10, V{"t:start", "t:step", "t:complete", "t:kill"}},
        {"killed midway", 7, [](Tween& t) { t.Kill(); }, 5, V{"t:start", "t:kill"}},
        {"completed midway", 7, [](Tween& t) { t.Complete(); }, 10,
         V{"t:start", "t:step", "t:complete", "t:kill"}},
        {"completed before its first update", 0, [](Tween& t) { t.Complete(); }, 10,
         V{"t:start", "t:step", "t:complete", "t:kill"}},
        {"killed before its first update", 0, [](Tween& t) { t.Kill(); }, 0, V{"t:kill"}},
        {"killed twice, then completed", 7,
         [](Tween& t) {
             t.Kill();
             t.Kill();
             t.Complete();
         },
         5, V{"t:start", "t:kill"}},
        {"paused, then completed", 4,
         [](Tween& t) {
             t.Pause();
             t.Complete();
         },
         10, V{"t:start", "t:step", "t:complete", "t:kill"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0;
        events.clear();
        Tween t = FloatTween(10, 0.2f);
        Record(t, "t");
        Step(c.framesBefore);
        c.action(t);
        // Long enough for a 0.2 s tween to run out from any of these states, so one that wrongly
        // survived its kill would show in the value and the events.
        Step(20);
        EXPECT_NEAR(value, c.valueAfter, kTol);
        EXPECT_EQ(events, c.expected);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, WithoutAutoKillACompletedTweenStaysUntilKilled) {
    Tween t = FloatTween(10, 0.2f).SetAutoKill(false);
    Record(t, "t");
    Step(13);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(Count("t:kill"), 0);
    // Puts the value back at once, without waiting for an update. The tween then already stands at
    // elapsed 0, so the end is 12 steps away and not 13 as after creation.
    t.Restart();
    EXPECT_EQ(value, 0);
    Step(12);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(Count("t:complete"), 2);
    // A restart counts as a new run: OnStart fires again as well as OnComplete.
    EXPECT_EQ(Count("t:start"), 2);
    t.Kill();
    EXPECT_EQ(Count("t:kill"), 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, PauseRestartRewindAndGoto) {
    Tween t = FloatTween(10, 0.2f);
    Step(4);
    t.Pause();
    Step(10);
    EXPECT_NEAR(value, 2.5f, kTol);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    // Paused frames do not count. Three frames had passed before the pause, and nine more make up
    // the 12.
    Step(9);
    EXPECT_EQ(value, 10);
    EXPECT_FALSE(t.IsActive());

    value = 0;
    t = FloatTween(10, 0.2f);
    Step(4);
    // Goto applies the value immediately and leaves the tween running: 0.1 of 0.2 s gives 5, with
    // six frames left to the end.
    t.Goto(0.1f);
    EXPECT_NEAR(value, 5, kTol);
    EXPECT_NEAR(t.ElapsedPercentage(), 0.5f, kTol);
    Step(6);
    EXPECT_EQ(value, 10);
    EXPECT_FALSE(t.IsActive());

    value = 0;
    t = FloatTween(10, 0.2f);
    Step(7);
    t.Restart();
    EXPECT_EQ(value, 0);
    Step(11);
    EXPECT_TRUE(t.IsActive());
    Step();
    EXPECT_EQ(value, 10);

    value = 0;
    t = FloatTween(10, 0.2f);
    Step(7);
    // Unlike Restart, Rewind also stops the tween, which is why 30 more frames leave the value at
    // 0 with the tween still active.
    t.Rewind();
    EXPECT_EQ(value, 0);
    Step(30);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(t.IsActive());
    int completes = 0;
    t.OnComplete([&] { ++completes; });
    t.Goto(1); // past the end: completes
    EXPECT_EQ(value, 10);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, StaleHandlesAreNoOps) {
    Tween none;
    none.Kill();
    none.Complete();
    // Setters on an empty handle can still be chained. The callback is dropped, and if it ever ran
    // it would fail the test.
    none.SetEase(Ease::InQuad).SetLoops(3).OnComplete([] { FAIL(); });
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none);

    Tween done = FloatTween(10, 0.1f);
    Step(7);
    EXPECT_FALSE(done.IsActive());
    // Its slot is taken by the next tween; the old handle must not reach it.
    Tween next = FloatTween(20, 0.1f);
    done.Kill();
    done.Complete();
    EXPECT_TRUE(next.IsActive());
    Step(7);
    EXPECT_EQ(value, 20);
}

TEST_F(TweenTest, HandleFromAnEarlierRuntimeDoesNotReachTheNewOne) {
    // Counts the owners of the callback: the lambda stored in the tween holds a second reference,
    // and the count falls back to 1 only when that lambda is destroyed.
    auto alive = std::make_shared<int>(0);
    Tween old = FloatTween(10, 1).OnComplete([alive] {});
    Step(3);
    m_runtime.reset(); // teardown with the tween running: it dies quietly, and its callbacks are freed
    EXPECT_EQ(alive.use_count(), 1);
    m_runtime = std::make_unique<Runtime>();
    float other = 0;
    // The first tween of the new runtime, made while the old handle is still around. Neither
    // asking the old handle nor killing through it may touch this one.
    Tween fresh = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1, 0.2f);
    EXPECT_FALSE(old.IsActive());
    old.Kill();
    EXPECT_TRUE(fresh.IsActive());
}

TEST_F(TweenTest, TransformShortcuts) {
    GameObject* go = GameObject::Create("t");
    Transform& tr = go->GetTransform();
    tr.SetLocalPosition({1, 1, 0});
    Tweens::LocalMove(tr, Vec3{3, 5, 0}, 0.2f).SetEase(Ease::Linear);
    Tweens::Scale(tr, 2.0f, 0.2f).SetEase(Ease::Linear);
    Tweens::LocalRotate(tr, 720, 0.2f).SetEase(Ease::Linear); // not wrapped: two full turns
    Step(7);
    EXPECT_NEAR(tr.LocalPosition().x, 2, kTol);
    EXPECT_NEAR(tr.LocalScale().y, 1.5f, kTol);
    EXPECT_NEAR(tr.LocalRotationZ(), 360, 1e-3f);
    // The shortcuts were given only the Transform, yet its GameObject counts as their target.
    EXPECT_TRUE(Tweens::IsTweening(go));
    Step(6);
    EXPECT_EQ(tr.LocalPosition(), (Vec3{3, 5, 0}));
    EXPECT_EQ(tr.LocalScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(tr.LocalRotationZ(), 720);
    EXPECT_FALSE(Tweens::IsTweening(go));

    GameObject* parent = GameObject::Create("p");
    parent->GetTransform().SetLocalPosition({10, 0, 0});
    go->SetParent(parent);
    // Move works in world space: under a parent at x = 10, world 20 is local 10. The rotation goes
    // on from the 720 left above, so 90 more makes 810.
    Tweens::Move(tr, Vec3{20, 0, 0}, 0.2f);
    Tweens::LocalRotate(tr, 90, 0.2f).SetRelative(); // "rotate by"
    Step(13);
    EXPECT_NEAR(tr.Position().x, 20, kTol);
    EXPECT_NEAR(tr.LocalPosition().x, 10, kTol);
    EXPECT_NEAR(tr.LocalRotationZ(), 810, kTol);
}

TEST_F(TweenTest, KillAndCompleteByTarget) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    int killed = 0;
    Tweens::LocalMove(a->GetTransform(), Vec3{1, 0, 0}, 1).OnKill([&] { ++killed; });
    Tweens::Scale(a->GetTransform(), 3.0f, 1).OnKill([&] { ++killed; });
    Tween onB = Tweens::LocalMove(b->GetTransform(), Vec3{1, 0, 0}, 1);
    Tween byId = FloatTween(1, 1).SetId(7);
    Tween linked = FloatTween(1, 1).SetLink(a); // a link makes its object the target
    // A target set explicitly wins over the one a link would bring, so Kill(a) passes this tween
    // by and Complete(b) finds it.
    Tween retargeted = FloatTween(1, 1).SetTarget(b).SetLink(a);
    Step(2);
    // The move, the scale and the linked float tween. Only the first two have an OnKill, hence 2
    // in the line below.
    EXPECT_EQ(Tweens::Kill(a), 3);
    EXPECT_EQ(killed, 2);
    EXPECT_FALSE(linked.IsActive());
    EXPECT_TRUE(onB.IsActive());
    EXPECT_EQ(Tweens::Complete(b), 2);
    EXPECT_FALSE(retargeted.IsActive());
    EXPECT_EQ(b->GetTransform().LocalPosition().x, 1);
    EXPECT_EQ(Tweens::KillById(7), 1);
    EXPECT_FALSE(byId.IsActive());
    EXPECT_EQ(Tweens::Kill(a), 0);
}

TEST_F(TweenTest, TargetDestroyedMidTweenDiesWithoutCallbacks) {
    GameObject* go = GameObject::Create("t");
    Tween t = Tweens::LocalMove(go->GetTransform(), Vec3{10, 0, 0}, 0.5f);
    Record(t, "t");
    t.OnUpdate([this] { events.push_back("t:update"); });
    Step(5);
    // Drops the start and the updates of the first five frames, so anything in the list afterwards
    // was fired after the destruction.
    events.clear();
    Object::Destroy(go); // deferred to the end of the frame: the tween stops at once all the same
    Step();
    EXPECT_FALSE(t.IsActive());
    Step(40);
    EXPECT_TRUE(events.empty());

    // Destroyed at once by an earlier tween's callback in the same update: the later tween never touches it.
    GameObject* victim = GameObject::Create("v");
    Transform* tr = &victim->GetTransform();
    // This tween is made first and so updates first. It destroys the object about a third of the
    // way through, and setting the pointer to null keeps its later updates from destroying the
    // object twice.
    FloatTween(1, 0.5f).OnUpdate([&] {
        if (value > 0.3f && victim) {
            Object::DestroyImmediate(victim);
            victim = nullptr;
        }
    });
    Tween onVictim = Tweens::LocalMove(*tr, Vec3{5, 0, 0}, 0.5f);
    Record(onVictim, "v");
    Step(40);
    EXPECT_FALSE(onVictim.IsActive());
    EXPECT_EQ(Count("v:complete"), 0);
    EXPECT_EQ(Count("v:kill"), 0);
}

TEST_F(TweenTest, LinkBehavioursWhenTheObjectIsDisabled) {
    struct Case {
        LinkBehaviour behaviour;
        bool alsoPaused;  // paused by Pause() while disabled
        float whileOff;   // value after 6 frames disabled (from 2.5 at the moment of disabling)
        float afterOn;    // value 3 frames after enabling again
        bool activeAtEnd; // after the enable
        int kills;
    };
    // The tween gains 10/24 per frame: 2.5 after six frames, 5 if it runs on while the object is
    // off, then 6.25. PauseOnDisable respects a Pause() made meanwhile and stays at 2.5 after
    // enabling, while PauseOnDisablePlayOnEnable overrides it and moves on to 3.75.
    const Case cases[] = {
        {LinkBehaviour::KillOnDestroy, false, 5, 6.25f, true, 0},
        {LinkBehaviour::KillOnDisable, false, 2.5f, 2.5f, false, 1},
        {LinkBehaviour::PauseOnDisable, false, 2.5f, 3.75f, true, 0},
        {LinkBehaviour::PauseOnDisable, true, 2.5f, 2.5f, true, 0},
        {LinkBehaviour::PauseOnDisablePlayOnEnable, true, 2.5f, 3.75f, true, 0},
    };
    for (const Case& c : cases) {
        // The last digit of the trace number tells whether the row also pauses; the digits before
        // it are the behaviour.
        SCOPED_TRACE(static_cast<int>(c.behaviour) * 10 + c.alsoPaused);
        value = 0;
        int kills = 0;
        GameObject* go = GameObject::Create("l");
        Tween t = FloatTween(10, 0.4f).SetLink(go, c.behaviour).OnKill([&] { ++kills; });
        Step(7); // 6 frames of 24 in: 2.5
        go->SetActive(false);
        if (c.alsoPaused) {
            t.Pause();
        }
        Step(6);
        EXPECT_NEAR(value, c.whileOff, kTol);
        go->SetActive(true);
        Step(3);
        EXPECT_NEAR(value, c.afterOn, kTol);
        EXPECT_EQ(t.IsActive(), c.activeAtEnd);
        EXPECT_EQ(kills, c.kills);
        // A tween that survived must end within its round: its OnKill refers to this round's
        // counter, and the next round uses the same value.
        t.Kill();
        Object::DestroyImmediate(go);
    }
}

TEST_F(TweenTest, LinkToAComponentFollowsItsEnabledState) {
    GameObject* go = GameObject::Create("c");
    Holder* h = go->AddComponent<Holder>();
    Tween t = FloatTween(10, 0.2f).SetLink(h, LinkBehaviour::KillOnDisable);
    Step(3);
    h->SetEnabled(false);
    // The disabled component is noticed at this update before the tween moves on, so the value
    // keeps its state after two of 12 frames.
    Step();
    EXPECT_FALSE(t.IsActive());
    EXPECT_NEAR(value, 10.0f * 2 / 12, kTol);
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTimeScaleIsZero) {
    float scaled = 0;
    Time::SetTimeScale(0);
    Tween frozen = Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 10, 0.2f);
    Tween real = FloatTween(10, 0.2f).SetUpdate(TweenTime::Unscaled);
    Step(13);
    EXPECT_EQ(scaled, 0);
    EXPECT_TRUE(frozen.IsActive());
    EXPECT_EQ(value, 10);
    EXPECT_FALSE(real.IsActive());
    // The frozen tween has used up none of its 0.2 s. At double speed six frames cover all 12.
    Time::SetTimeScale(2); // scaled time runs at twice the speed: 6 frames
    Step(6);
    EXPECT_EQ(scaled, 10);
    Time::SetTimeScale(1);

    value = 0;
    FloatTween(10, 0.2f).SetTimeScale(0.5f); // a tween's own scale
    Step(13);
    EXPECT_NEAR(value, 5, kTol);
}

TEST_F(TweenTest, CapacityGrowsWithOneWarningAndEveryTweenRuns) {
    LogCapture log;
    EXPECT_EQ(Tweens::TweenCapacity(), Tweens::kDefaultTweenCapacity);
    EXPECT_EQ(Tweens::SequenceCapacity(), Tweens::kDefaultSequenceCapacity);
    // One more than fits, which forces the growth. The vector gets its full size up front because
    // the lambdas hold references to its elements, and a reallocation would leave those dangling.
    std::vector<float> values(Tweens::kDefaultTweenCapacity + 1, 0.0f);
    for (float& v : values) {
        Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1, 0.1f);
    }
    for (int i = 0; i <= Tweens::kDefaultSequenceCapacity; ++i) {
        Tweens::NewSequence().AppendInterval(0.05f);
    }
    // One warning for tweens and one for sequences, since each kind outgrew its own capacity once.
    EXPECT_EQ(log.Count("[Tweens::Capacity]"), 2);
    EXPECT_EQ(Tweens::TweenCapacity(), 2 * Tweens::kDefaultTweenCapacity);
    EXPECT_EQ(Tweens::ActiveTweenCount(), Tweens::kDefaultTweenCapacity + 1);
    EXPECT_EQ(Tweens::ActiveSequenceCount(), Tweens::kDefaultSequenceCapacity + 1);
    Step(7);
    for (float v : values) {
        ASSERT_EQ(v, 1);
    }
    EXPECT_EQ(Tweens::ActiveTweenCount(), 0);
    EXPECT_EQ(Tweens::ActiveSequenceCount(), 0);

    // Set at start-up, no warning; a shrink request keeps what is there.
    Tweens::SetCapacity(500, 300);
    Tweens::SetCapacity(10, 10);
    EXPECT_EQ(Tweens::TweenCapacity(), 500);
    EXPECT_EQ(Tweens::SequenceCapacity(), 300);
    EXPECT_EQ(log.Count("[Tweens::Capacity]"), 2);
}

TEST_F(TweenTest, CallbacksThatCreateKillAndCompleteTweensDuringAnUpdate) {
    // A tween made by a completion gets its first update in the same frame.
    float second = -1;
    int secondStartFrame = -1;
    FloatTween(10, 0.1f).OnComplete([&] {
        // The getter returns a constant, so 5 can only reach `second` through the new tween's
        // first update, in the very frame of the completion.
        Tweens::To([&] { return 5.0f; }, [&](float v) { second = v; }, 15, 0.2f)
            .SetEase(Ease::Linear)
            .OnStart([&] { secondStartFrame = static_cast<int>(Time::FrameCount()); });
    });
    Step(7);
    EXPECT_EQ(secondStartFrame, static_cast<int>(Time::FrameCount()));
    EXPECT_EQ(second, 5);
    Step(12);
    EXPECT_EQ(second, 15);

    // Killing itself from its own update, and killing a later tween of the same pass.
    value = 0;
    float other = 0;
    int otherUpdates = 0, kills = 0;
    // Both handles are declared before the tweens are built because the callback refers to them,
    // and `later` is only filled in afterwards. The callback first acts in frame 3, at 10 * 3/12 =
    // 2.5.
    Tween self;
    Tween later;
    self = FloatTween(10, 0.2f).OnUpdate([&] {
        if (value >= 2.5f) {
            later.Kill();
            self.Kill();
        }
    });
    self.OnKill([&] { ++kills; });
    later = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1, 0.2f).OnUpdate([&] {
        ++otherUpdates;
    });
    later.OnKill([&] { ++kills; });
    Step(10);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(later.IsActive());
    EXPECT_EQ(kills, 2);
    EXPECT_EQ(otherUpdates, 3); // frames 0, 1, 2; killed in frame 3 before its own update
    EXPECT_NEAR(value, 2.5f, kTol);

    // Completing another tween and itself from a step callback; a completion that kills everything.
    value = 0;
    int completes = 0;
    Tween target = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 42, 5).OnComplete([&] {
        ++completes;
    });
    // The first loop ends after three frames. Its step callback then finishes the 5 s tween early
    // and ends this endless one, so two completions are counted.
    Tween looping = FloatTween(10, 0.05f).SetLoops(-1);
    looping.OnStepComplete([&] {
        target.Complete();
        looping.Complete();
    });
    looping.OnComplete([&] { ++completes; });
    Step(10);
    EXPECT_EQ(other, 42);
    EXPECT_EQ(completes, 2);
    EXPECT_FALSE(looping.IsActive());

    // KillAll runs from inside the completion of one of the tweens it kills, while the other is
    // still in mid-run.
    Tween a = FloatTween(1, 0.1f).OnComplete([] { Tweens::KillAll(); });
    Tween b = FloatTween(1, 1);
    Step(8);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_EQ(Tweens::ActiveTweenCount(), 0);
}

TEST_F(TweenTest, ACallbackMayReplaceItselfAndRestartItsTween) {
    int first = 0, second = 0, restarts = 0;
    // Without auto-kill the handle stays usable after a completion, so the tween can be restarted
    // and can still report IsComplete at the end.
    Tween t = FloatTween(10, 0.1f).SetAutoKill(false);
    t.OnComplete([&] {
        ++first;
        // Replaces the function that is running at this moment. The lines after it still use that
        // function's captures, so it must stay alive until it returns; the restarts counter checks
        // that it got to its end.
        t.OnComplete([&] { ++second; });
        t.Restart();
        ++restarts;
    });
    Step(7);
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(t.IsPlaying());
    Step(6);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(t.IsComplete());
}

TEST_F(TweenTest, DelayedCallFiresAfterItsDelay) {
    int frame = -1;
    int64_t start = Time::FrameCount();
    Tweens::DelayedCall(0.25f, [&] { frame = static_cast<int>(Time::FrameCount() - start); });
    // Goes past the expected frame, so a second call would overwrite the number and be noticed.
    Step(20);
    EXPECT_EQ(frame, 16); // made before frame 1 (frame 0 of the tween); 0.25 s = 15 frames later
}
