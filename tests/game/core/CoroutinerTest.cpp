/*
 * Pins down how long the hosts that carry free-standing routines live. Starting a routine runs its
 * first step at once and returns a handle to its host, which goes away when a routine it wraps
 * ends, when it is stopped or when all hosts are cleared. The routines report through a shared
 * Progress, which can still be read after host and routine are gone.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "core/util/Coroutiner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace {
struct Progress {
    int steps = 0;
    // Set only when a routine reaches its end, so it stays false for one that is cut short.
    bool ended = false;
};

engine::Routine EndsInFirstStep(std::shared_ptr<Progress> p) {
    ++p->steps;
    p->ended = true;
    // The only coroutine keyword in the body; without it this would be a plain function that
    // returns nothing.
    co_return;
}

// The pointer is taken by value so that the suspended routine keeps its own share of the progress.
engine::Routine WaitsThenSteps(std::shared_ptr<Progress> p, double seconds) {
    ++p->steps;
    co_await engine::Wait::Seconds(seconds);
    ++p->steps;
    p->ended = true;
}

// Counts before each wait: with 3 frames, steps is 1 after the start and 3 two frames later, and
// the routine ends on the frame after that.
engine::Routine CountsFrames(std::shared_ptr<Progress> p, int frames) {
    for (int i = 0; i < frames; ++i) {
        ++p->steps;
        co_await engine::Wait::NextFrame();
    }
    p->ended = true;
}

// Looks for host objects in the world itself, as a check apart from LiveHosts. Those already being
// destroyed are left out.
int CoroutinerObjects() {
    int n = 0;
    for (auto& root : engine::World::Current().Roots()) {
        if (root->Name() == "Coroutiner" && !root->IsBeingDestroyed()) {
            ++n;
        }
    }
    return n;
}

class CoroutinerTest : public testsupport::EngineTest {};
} // namespace

TEST_F(CoroutinerTest, RoutineEndingInItsFirstStepLeavesALiveHostUntilTheWrapperResumes) {
    auto p = std::make_shared<Progress>();
    engine::Handle<CoroutinerInstance> host = Coroutiner::StartCoroutine(EndsInFirstStep(p));

    EXPECT_TRUE(p->ended); // the first step ran inside the call
    EXPECT_TRUE(host.IsAlive());
    EXPECT_EQ(CoroutinerInstance::LiveHosts().size(), 1u);
    EXPECT_EQ(host->GetGameObject()->Name(), "Coroutiner");

    // The routine is over but its wrapper is not; the next frame resumes the wrapper, and the host
    // goes with it.
    Step();
    EXPECT_FALSE(host.IsAlive());
    EXPECT_TRUE(CoroutinerInstance::LiveHosts().empty());
    EXPECT_EQ(CoroutinerObjects(), 0);
}

TEST_F(CoroutinerTest, StopWorkWhileWaitingRemovesTheHostAtOnceAndTheRoutineNeverResumes) {
    auto p = std::make_shared<Progress>();
    engine::Handle<CoroutinerInstance> host = Coroutiner::StartCoroutine(WaitsThenSteps(p, 0.5));
    Step(3);
    ASSERT_TRUE(host.IsAlive());

    host->StopWork();
    EXPECT_FALSE(host.IsAlive()); // gone now, not at the end of the frame
    EXPECT_TRUE(CoroutinerInstance::LiveHosts().empty());
    EXPECT_EQ(CoroutinerObjects(), 0);

    // At 60 frames a second this is a full second, well past the 0.5 s wait, so a routine still
    // alive would have reached its second step.
    Step(60);
    EXPECT_EQ(p->steps, 1);
    EXPECT_FALSE(p->ended);
}

TEST_F(CoroutinerTest, HostedRoutineGoesOnAcrossASceneLoad) {
    WriteResource("scenes/first.json", R"({"name":"first","children":[{"name":"A"}]})");
    WriteResource("scenes/second.json", R"({"name":"second","children":[{"name":"B"}]})");
    ASSERT_TRUE(engine::SceneManager::LoadScene("first"));

    auto p = std::make_shared<Progress>();
    engine::Handle<CoroutinerInstance> host = Coroutiner::StartCoroutine(CountsFrames(p, 10));
    Step(2);
    ASSERT_TRUE(engine::SceneManager::LoadScene("second"));
    Step();
    EXPECT_TRUE(host.IsAlive());
    // The first scene's object is gone, so the host outlived a real change of scene.
    EXPECT_EQ(engine::World::Current().Find("A"), nullptr);

    Step(12);
    EXPECT_TRUE(p->ended);
    // Exactly 10 steps: the load neither restarted the routine nor cut it short.
    EXPECT_EQ(p->steps, 10);
    EXPECT_FALSE(host.IsAlive());
}

TEST_F(CoroutinerTest, FirstWrappedRoutineToEndTakesTheHostAndItsOtherRoutines) {
    auto longer = std::make_shared<Progress>();
    auto shorter = std::make_shared<Progress>();
    engine::Handle<CoroutinerInstance> host = Coroutiner::StartCoroutine(CountsFrames(longer, 30));
    // Joins the host of the longer routine and ends after 3 frames, long before the 30 of the
    // other.
    engine::RoutineHandle second = host->ProcessWork(CountsFrames(shorter, 3));
    EXPECT_TRUE(second.IsRunning());

    Step(6);
    EXPECT_TRUE(shorter->ended);
    EXPECT_FALSE(host.IsAlive());
    EXPECT_FALSE(second.IsRunning());
    // Compared again after 30 more frames, enough for the longer routine to have finished had it
    // lived on.
    int stepsAtEnd = longer->steps;
    Step(30);
    EXPECT_EQ(longer->steps, stepsAtEnd);
    EXPECT_FALSE(longer->ended);
}

TEST_F(CoroutinerTest, ClearAllDestroysEveryHostAtOnce) {
    auto a = std::make_shared<Progress>();
    auto b = std::make_shared<Progress>();
    auto hostA = Coroutiner::StartCoroutine(CountsFrames(a, 100));
    auto hostB = Coroutiner::StartCoroutine(WaitsThenSteps(b, 5));
    EXPECT_EQ(CoroutinerInstance::LiveHosts().size(), 2u);

    CoroutinerInstance::ClearAll();
    EXPECT_FALSE(hostA.IsAlive());
    EXPECT_FALSE(hostB.IsAlive());
    EXPECT_TRUE(CoroutinerInstance::LiveHosts().empty());
    Step(10);
    // Both ran only the first step, inside StartCoroutine; the ten frames since then added
    // nothing.
    EXPECT_EQ(a->steps, 1);
    EXPECT_EQ(b->steps, 1);
}
