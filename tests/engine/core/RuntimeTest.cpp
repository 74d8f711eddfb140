/*
 * Checks the frame loop itself: hooks that change the hook list while it runs, pacing to a target
 * frame rate, and the rule that the runtime is used from the main thread alone. The tests drive
 * the fixture's runtime with Step(), which runs the registered hooks and also the work posted from
 * other threads. Debug builds test the thread rule by letting a second thread break it and
 * matching the message of the abort.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "EngineTest.h"
#include "engine/base/MainThread.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

using namespace engine;
using testsupport::EngineTest;

class RuntimeTest : public EngineTest {};

TEST_F(RuntimeTest, HooksMayAddAndRemoveHooksWhileTheyRun) {
    std::vector<std::string> log;
    std::vector<std::string>* out = &log;
    Runtime::HookId doomed = Rt().AddHook(
        FramePhase::Update, [out] { out->push_back("doomed"); }, 5);
    Runtime::HookId self = 0;
    // The id exists only after AddHook returns, so the lambda gets a pointer and reads it when it
    // runs.
    Runtime::HookId* selfId = &self;
    Runtime* rt = &Rt();
    // Small captures live inside the hook list itself: growing, sorting or erasing it under a running hook
    // must not pull them away.
    self = Rt().AddHook(
        FramePhase::Update,
        [rt, out, selfId, doomed] {
            for (int i = 0; i < 8; ++i) {
                // Order -1 sorts these ahead of the running hook at 0, and eight of them are
                // likely to make the list move in memory.
                rt->AddHook(
                    FramePhase::Update, [out] { out->push_back("added"); }, -1);
            }
            // The running hook has order 0 and doomed has 5, so the removal comes before its turn
            // and "doomed" is never logged.
            rt->RemoveHook(doomed);
            rt->RemoveHook(*selfId);
            out->push_back("once");
        },
        0);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"once"})); // hooks added during a phase wait for the next frame
    log.clear();
    Step();
    // Both earlier hooks are gone, so just the eight added ones run.
    EXPECT_EQ(log, std::vector<std::string>(8, "added"));
}

TEST_F(RuntimeTest, FixedStepFramesArePacedToTheTargetRate) {
    Rt().targetFrameRate = 50; // 20 ms a frame
    const auto start = std::chrono::steady_clock::now();
    Step();
    Rt().WaitForNextFrame();
    // One millisecond below the 20 of a full frame leaves room for timer error.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(19));
}

TEST_F(RuntimeTest, TouchingTheRuntimeOffTheMainThreadAbortsNamingTheCall) {
#ifdef NDEBUG
    GTEST_SKIP() << "the check is compiled into debug builds only";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // the worker pool may have threads: no bare fork
    GameObject* target = GameObject::Create("target");
    Handle<GameObject> handle(target);
    struct Case {
        const char* call;
        std::function<void()> touch;
    };
    const Case cases[] = {
        {"Runtime::Current", [] { Runtime::Current(); }},
        {"Runtime::Step", [this] { Rt().Step(testsupport::kFrame); }},
        {"Runtime::AddHook", [this] { Rt().AddHook(FramePhase::Update, [] {}); }},
        {"World::Current", [] { World::Current(); }},
        {"slots::Acquire", [] { static_cast<void>(slots::Acquire(nullptr)); }},
        {"slots::Resolve", [handle] { static_cast<void>(handle.Get()); }},
        {"Object::Destroy", [target] { Object::Destroy(target); }},
        {"SceneManager::LoadScene", [] { SceneManager::LoadScene("anything"); }},
    };
    for (const Case& c : cases) {
        // The statement runs in a child process, so the abort ends that one and the target here
        // lives on, as the last check confirms.
        EXPECT_DEATH(
            {
                std::thread other(c.touch);
                other.join();
            },
            std::string("\\[MainThread\\] ") + c.call + ".* called on thread .*, not the main thread")
            << c.call;
    }
    // The way for a worker to reach the runtime: post the work to the main thread.
    bool ran = false;
    // The thread only queues the work. The flag is set on the main thread during Step(), so a
    // plain bool is enough.
    std::thread poster([&ran] { MainThread::Post([&ran] { ran = Runtime::Current().frameCount >= 0; }); });
    poster.join();
    Step();
    EXPECT_TRUE(ran);
    EXPECT_EQ(handle.Get(), target);
#endif
}
