/*
 * Checks coroutines started on a component: when their steps run, what each kind of wait waits
 * for, and what ends them early. The coroutines report through pointers to locals of the test,
 * which stay valid because the test is still running while it steps the frames. StartCoroutine
 * runs the first step at once and returns a handle that tells whether the routine is still
 * running; later steps happen inside Step().
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;
using testsupport::EngineTest;

namespace {
class Host : public Component {};

// Adds 1 per step and 100 on reaching the end, so a count shows both the progress and whether the
// routine finished: 3 frames give 103, a routine stopped after its first step gives 1.
Routine CountFrames(int* counter, int frames) {
    for (int i = 0; i < frames; ++i) {
        ++*counter;
        co_await Wait::NextFrame();
    }
    *counter += 100;
}

Routine WaitGameSeconds(double s, bool* done) {
    co_await Wait::Seconds(s);
    *done = true;
}

Routine WaitRealSeconds(double s, bool* done) {
    co_await Wait::RealSeconds(s);
    *done = true;
}

Routine Ends(int* steps) {
    ++*steps;
    co_return;
}

Routine Parent(int* log) {
    *log = 1;
    // Passes the second slot of the array, so the child counts there while the parent writes its
    // own stage in the first.
    co_await Ends(log + 1);
    *log = 2;
}

Routine DestroysOwnHost(Component* host, int* after) {
    co_await Wait::NextFrame();
    // The host pointer dangles from here on and must not be used again.
    Object::DestroyImmediate(host->GetGameObject());
    ++*after; // the frame is kept alive until this step returns
    co_await Wait::NextFrame();
    ++*after; // never reached
}

class RoutineTest : public EngineTest {
protected:
    Host* MakeHost() { return GameObject::Create("host")->AddComponent<Host>(); }
};
} // namespace

TEST_F(RoutineTest, FirstStepRunsInsideStartThenOneStepPerFrame) {
    Host* h = MakeHost();
    int n = 0;
    RoutineHandle r = h->StartCoroutine(CountFrames(&n, 3));
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(r.IsRunning());
    Step();
    EXPECT_EQ(n, 2);
    Step(2);
    // The first of these two frames makes it 3, the second ends the loop and adds 100.
    EXPECT_EQ(n, 103);
    EXPECT_FALSE(r.IsRunning());
}

TEST_F(RoutineTest, GameSecondsPauseWithTimeScaleRealSecondsDoNot) {
    Host* h = MakeHost();
    bool game = false, real = false;
    h->StartCoroutine(WaitGameSeconds(0.5, &game));
    h->StartCoroutine(WaitRealSeconds(0.5, &real));
    Time::SetTimeScale(0);
    // These frames cover more than 0.5 real seconds, while game time stands still at scale 0.
    Step(40);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    Time::SetTimeScale(1);
    // 29 frames fall short of 0.5 game seconds and 31 go past it; the frame in between is left
    // unchecked, as rounding may tip it either way.
    Step(29);
    EXPECT_FALSE(game);
    Step(2);
    EXPECT_TRUE(game);
}

TEST_F(RoutineTest, HostDisabledOrDestroyedStopsTheRoutine) {
    struct Case {
        const char* name;
        std::function<void(Host*)> act;
        int steps; // a deferred destroy lets the routine take the step of the current frame
    };
    std::vector<Case> cases = {
        {"component disabled", [](Host* h) { h->SetEnabled(false); }, 1},
        {"object deactivated", [](Host* h) { h->GetGameObject()->SetActive(false); }, 1},
        {"object destroyed at end of frame", [](Host* h) { Object::Destroy(h->GetGameObject()); }, 2},
        {"object destroyed now", [](Host* h) { Object::DestroyImmediate(h->GetGameObject()); }, 1},
        {"stopped by host", [](Host* h) { h->StopAllCoroutines(); }, 1},
    };
    for (auto& c : cases) {
        Host* h = MakeHost();
        int n = 0;
        RoutineHandle r = h->StartCoroutine(CountFrames(&n, 100));
        c.act(h);
        // The count is already 1 from StartCoroutine. Expecting 1 means no further step; the
        // deferred destroy allows one more, hence 2.
        Step(3);
        EXPECT_EQ(n, c.steps) << c.name;
        EXPECT_FALSE(r.IsRunning()) << c.name;
    }
}

TEST_F(RoutineTest, NestedRoutineEndingInFirstStepResumesParentLater) {
    Host* h = MakeHost();
    int log[2] = {0, 0};
    h->StartCoroutine(Parent(log));
    EXPECT_EQ(log[0], 1); // not resumed inside StartCoroutine
    EXPECT_EQ(log[1], 1);
    Step();
    EXPECT_EQ(log[0], 2);
}

TEST_F(RoutineTest, RoutineMayDestroyItsOwnHost) {
    Host* h = MakeHost();
    int after = 0;
    h->StartCoroutine(DestroysOwnHost(h, &after));
    Step(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(World::Current().Find("host"), nullptr);
}

TEST_F(RoutineTest, StartingOnInactiveHostIsRefused) {
    Host* h = MakeHost();
    h->GetGameObject()->SetActive(false);
    int n = 0;
    RoutineHandle r = h->StartCoroutine(CountFrames(&n, 2));
    // Not even the first step has run.
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(r.IsRunning());
}

TEST_F(RoutineTest, WaitUntilAndEndOfFrame) {
    Host* h = MakeHost();
    bool flag = false;
    std::vector<std::string> order;
    // The pointers are parameters, which are copied into the coroutine's frame; captures would
    // stay in the lambda object instead.
    auto routine = [](bool* f, std::vector<std::string>* o) -> Routine {
        co_await Wait::Until([f] { return *f; });
        o->push_back("until");
        co_await Wait::EndOfFrame();
        o->push_back("eof");
    };
    auto r = routine(&flag, &order);
    h->StartCoroutine(std::move(r));
    Step(2);
    EXPECT_TRUE(order.empty());
    flag = true;
    Step();
    // Both entries come from a single frame: the condition is met during it, and the end-of-frame
    // wait finishes in the same one.
    EXPECT_EQ(order, (std::vector<std::string>{"until", "eof"}));
}
