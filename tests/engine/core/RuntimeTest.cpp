#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "EngineTest.h"

using namespace engine;
using testsupport::EngineTest;

class RuntimeTest : public EngineTest {};

TEST_F(RuntimeTest, HooksMayAddAndRemoveHooksWhileTheyRun) {
    std::vector<std::string> log;
    std::vector<std::string>* out = &log;
    Runtime::HookId doomed = Rt().AddHook(
        FramePhase::Update, [out] { out->push_back("doomed"); }, 5);
    Runtime::HookId self = 0;
    Runtime::HookId* selfId = &self;
    Runtime* rt = &Rt();
    // Small captures live inside the hook list itself: growing, sorting or erasing it under a running hook
    // must not pull them away.
    self = Rt().AddHook(
        FramePhase::Update,
        [rt, out, selfId, doomed] {
            for (int i = 0; i < 8; ++i) {
                rt->AddHook(
                    FramePhase::Update, [out] { out->push_back("added"); }, -1);
            }
            rt->RemoveHook(doomed);
            rt->RemoveHook(*selfId);
            out->push_back("once");
        },
        0);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"once"})); // hooks added during a phase wait for the next frame
    log.clear();
    Step();
    EXPECT_EQ(log, std::vector<std::string>(8, "added"));
}

TEST_F(RuntimeTest, FixedStepFramesArePacedToTheTargetRate) {
    Rt().targetFrameRate = 50; // 20 ms a frame
    const auto start = std::chrono::steady_clock::now();
    Step();
    Rt().WaitForNextFrame();
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(19));
}
