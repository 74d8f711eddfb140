/*
 * Sends pings to the loopback address and checks that each operation ends once, with a result and
 * a time that agree with its callback. Send returns an operation to poll, and the callback arrives
 * while the main thread's queue is drained, so the tests wait by draining rather than sleeping.
 * The cases cover a normal answer, a cancel, a shutdown with pings outstanding and a zero timeout.
 */
#include "Waiting.h"

#include "engine/base/MainThread.h"
#include "engine/net/Ping.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

using namespace engine;
using namespace std::chrono_literals;
using testsupport::DrainFor;
using testsupport::DrainUntil;

namespace {

constexpr int kTimeoutMs = 1000;
// Slack for the drain loop and a loaded machine.
constexpr auto kSlack = 1000ms;

class PingTest : public ::testing::Test {
protected:
    void SetUp() override { MainThread::Clear(); }
    // Shutdown comes first because it can leave answers in the queue; the Drain then delivers them
    // so that none reaches the next test.
    void TearDown() override {
        Ping::Shutdown();
        MainThread::Drain();
    }
};

TEST_F(PingTest, LoopbackAnswersWithinTimeout) {
    int calls = 0;
    PingResult seen = PingResult::InProgress;
    // No outcome reports -2: success gives 0 or more, anything else accepted here gives -1. An
    // unset value therefore shows.
    int seenMs = -2;
    auto op = Ping::Send("127.0.0.1", kTimeoutMs, [&](PingResult result, int ms) {
        ++calls;
        seen = result;
        seenMs = ms;
    });
    ASSERT_TRUE(DrainUntil([&] { return op->IsDone(); }, std::chrono::milliseconds(kTimeoutMs) + kSlack));
    // Draining goes on after the operation is done, so that a second callback would be counted.
    DrainFor(20ms);
    EXPECT_EQ(calls, 1);
    // Unavailable is accepted as well as Success, but a timeout on loopback fails the test.
    EXPECT_TRUE(seen == PingResult::Success || seen == PingResult::Unavailable) << PingResultName(seen);
    EXPECT_EQ(op->Result(), seen);
    EXPECT_EQ(op->TimeMs(), seenMs);
    if (seen == PingResult::Success) {
        EXPECT_GE(seenMs, 0);
    } else {
        EXPECT_EQ(seenMs, -1);
    }
}

TEST_F(PingTest, CancelBeforeDeliveryEndsCancelledOnce) {
    int calls = 0;
    auto op = Ping::Send("127.0.0.1", kTimeoutMs, [&](PingResult, int) { ++calls; });
    // Nothing drains between Send and Cancel, so a result that is already waiting in the queue
    // must still end as Cancelled.
    op->Cancel();
    ASSERT_TRUE(DrainUntil([&] { return op->IsDone(); }, std::chrono::milliseconds(kTimeoutMs) + kSlack));
    DrainFor(20ms);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(op->Result(), PingResult::Cancelled);
    EXPECT_EQ(op->TimeMs(), -1);
}

TEST_F(PingTest, ShutdownAnswersEveryQueuedPing) {
    std::vector<std::shared_ptr<PingOperation>> ops;
    int calls = 0;
    for (int i = 0; i < 5; ++i) {
        ops.push_back(Ping::Send("127.0.0.1", kTimeoutMs, [&](PingResult, int) { ++calls; }));
    }
    const auto start = std::chrono::steady_clock::now();
    Ping::Shutdown();
    // The limit is 2000 ms for all five pings together, less than the 5000 ms that waiting out
    // each timeout in turn could take.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kTimeoutMs) + kSlack);
    MainThread::Drain();
    EXPECT_EQ(calls, 5);
    for (const auto& op : ops) {
        EXPECT_TRUE(op->IsDone());
    }
    // A ping after the shutdown starts a fresh worker.
    auto later = Ping::Send("127.0.0.1", kTimeoutMs);
    EXPECT_TRUE(DrainUntil([&] { return later->IsDone(); }, std::chrono::milliseconds(kTimeoutMs) + kSlack));
}

TEST_F(PingTest, ZeroTimeoutEndsAtOnce) {
    auto op = Ping::Send("127.0.0.1", 0);
    ASSERT_TRUE(DrainUntil([&] { return op->IsDone(); }, kSlack));
    EXPECT_EQ(op->Result(), PingResult::Timeout);
}

} // namespace
