/*
 * Checks the lazy coroutine type Task: starting, awaiting, cancelling, errors, combining several
 * tasks, and work on the thread pool. A task does nothing until it is awaited or given to
 * Forget(), which runs it up to its first real wait; after that Step() moves it on. Small
 * coroutines record their progress through pointers to the test's locals. The last tests take the
 * runtime away or let a task lose a race, to show what becomes of work nobody waits for.
 */
#include <gtest/gtest.h>

#include <thread>

#include "EngineTest.h"
#include "engine/base/ThreadPool.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;
using testsupport::EngineTest;
using testsupport::LogCapture;

namespace {
class Host : public Component {};

Task<int> Value(int v) {
    co_return v;
}

// Value(1) finishes without suspending, so the loop never goes back to the frame loop.
Task<int> SumOfSyncChain(int n) {
    int sum = 0;
    for (int i = 0; i < n; ++i) {
        sum += co_await Value(1);
    }
    co_return sum;
}

// state tells how far it got: 0 not started, 1 waiting, 2 delay over, 3 cancelled. Cancellation
// arrives as an exception thrown at the co_await.
Task<void> DelayThenSet(int ms, CancellationToken token, int* state) {
    *state = 1;
    try {
        co_await Delay(ms, token);
        *state = 2;
    } catch (const OperationCanceledException&) {
        *state = 3;
    }
}

Task<void> Throws() {
    // Makes the failure come a frame later, when the caller of Forget() has long returned.
    co_await NextFrame();
    throw std::runtime_error("boom");
}

Task<void> CatchesFromChild(std::string* what) {
    try {
        co_await Throws();
    } catch (const std::exception& e) {
        *what = e.what();
    }
}

Task<void> Frames(int n, int* done) {
    for (int i = 0; i < n; ++i) {
        co_await NextFrame();
    }
    ++*done;
}

// The tasks need 1, 5 and 3 frames, so the slowest stands in the middle and neither the first nor
// the last in the list decides the end.
Task<void> AwaitAll(int* finished, int* after) {
    std::vector<Task<void>> tasks;
    tasks.push_back(Frames(1, finished));
    tasks.push_back(Frames(5, finished));
    tasks.push_back(Frames(3, finished));
    co_await WhenAll(std::move(tasks));
    *after = *finished;
}

Task<void> AwaitAny(int* winner, int* scratch) {
    std::vector<Task<void>> tasks;
    tasks.push_back(Frames(4, scratch));
    // Two frames against four: the winner is index 1, which can't be mistaken for a default of 0.
    tasks.push_back(Frames(2, scratch));
    *winner = co_await WhenAny(std::move(tasks));
}

Task<void> PoolWork(std::thread::id* worker, std::thread::id* resumed, int* result) {
    *result = co_await RunOnPool([worker] {
        *worker = std::this_thread::get_id();
        return 42;
    });
    *resumed = std::this_thread::get_id();
}

} // namespace

class TaskTest : public EngineTest {};

TEST_F(TaskTest, LazyUntilAwaitedOrForgotten) {
    int state = 0;
    {
        // Dropped without being awaited, the body must not run at all, so state keeps its 0.
        Task<void> t = DelayThenSet(10, {}, &state);
        EXPECT_EQ(state, 0);
    } // destroyed unstarted
    EXPECT_EQ(state, 0);
    DelayThenSet(50, {}, &state).Forget();
    EXPECT_EQ(state, 1);
    Step(2);
    EXPECT_EQ(state, 1);
    Step(2); // 4 frames > 50 ms
    EXPECT_EQ(state, 2);
}

TEST_F(TaskTest, LongSynchronousChainDoesNotGrowTheStack) {
    int result = 0;
    // If each finished child resumed its parent by a nested call, 200000 rounds would pile up on
    // the stack.
    auto run = [](int* out) -> Task<void> { *out = co_await SumOfSyncChain(200000); };
    Task<void> t = run(&result);
    std::move(t).Forget();
    // No Step() is needed, since nothing in the chain waits.
    EXPECT_EQ(result, 200000);
}

TEST_F(TaskTest, CancellationEndsADelayWithinAFrame) {
    CancellationTokenSource cts;
    int state = 0;
    // Ten seconds are far beyond the few frames stepped here, so the end can come from the
    // cancellation alone.
    DelayThenSet(10000, cts.Token(), &state).Forget();
    Step(3);
    EXPECT_EQ(state, 1);
    cts.Cancel();
    Step();
    EXPECT_EQ(state, 3);
}

TEST_F(TaskTest, ExceptionsReachTheAwaiterAndUnobservedOnesAreLogged) {
    std::string what;
    CatchesFromChild(&what).Forget();
    Step();
    EXPECT_EQ(what, "boom");

    // Nobody awaits the second task, so the log is the one place where its exception can appear.
    LogCapture logs;
    Throws().Forget();
    Step();
    EXPECT_TRUE(logs.Contains("boom"));
}

TEST_F(TaskTest, WhenAllWaitsForEveryTaskWhenAnyForTheFirst) {
    int finished = 0, after = -1;
    AwaitAll(&finished, &after).Forget();
    Step(4);
    // After four frames the task of five is still out, so the awaiter has not gone on although two
    // tasks are done.
    EXPECT_EQ(after, -1);
    Step(3);
    EXPECT_EQ(after, 3);

    int winner = -1, scratch = 0;
    AwaitAny(&winner, &scratch).Forget();
    Step(3);
    EXPECT_EQ(winner, 1);
}

TEST_F(TaskTest, PoolWorkResumesOnTheMainThread) {
    std::thread::id worker, resumed;
    int result = 0;
    PoolWork(&worker, &resumed, &result).Forget();
    // resumed is written right after result with no wait in between, so both are set once the
    // condition holds.
    EXPECT_TRUE(StepUntil([&] { return result != 0; }));
    EXPECT_EQ(result, 42);
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_EQ(resumed, std::this_thread::get_id());
}

TEST_F(TaskTest, DestroyTokenCancelsWhenTheComponentIsDestroyed) {
    Host* h = GameObject::Create("h")->AddComponent<Host>();
    int state = 0;
    DelayThenSet(10000, h->DestroyCancellationToken(), &state).Forget();
    Object::Destroy(h->GetGameObject());
    Step(2);
    EXPECT_EQ(state, 3);
}

TEST_F(TaskTest, RuntimeTeardownDestroysSuspendedTasks) {
    int state = 0;
    DelayThenSet(100000, {}, &state).Forget();
    // Adds to state only after 1000 frames, so the 1 checked below comes from the delay task.
    Frames(1000, &state).Forget();
    Step();
    // The fixture's runtime is destroyed with both tasks suspended; ASan reports any leak or stale resume.
    EXPECT_EQ(state, 1);
}

TEST_F(TaskTest, TaskCompletionSourceBridgesCallbacks) {
    TaskCompletionSource<int> tcs;
    int got = 0;
    // The source is passed by value, yet the result set on tcs reaches the waiter: copies share
    // one state.
    auto waiter = [](TaskCompletionSource<int> src, int* out) -> Task<void> { *out = co_await src.Wait(); };
    Task<void> t = waiter(tcs, &got);
    std::move(t).Forget();
    Step(2);
    EXPECT_EQ(got, 0);
    EXPECT_TRUE(tcs.TrySetResult(7));
    // The first result wins; the 8 is refused and the waiter gets 7.
    EXPECT_FALSE(tcs.TrySetResult(8));
    Step();
    EXPECT_EQ(got, 7);
}

namespace {
// The text is taken by value, because the coroutine goes on after the call that created it has
// returned.
Task<void> ThrowsAfter(int frames, std::string what) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
    }
    throw std::runtime_error(what);
}

Task<void> CatchesFromWhenAny(std::string* caught) {
    std::vector<Task<void>> tasks;
    tasks.push_back(ThrowsAfter(3, "late failure"));
    tasks.push_back(ThrowsAfter(1, "first failure"));
    try {
        co_await WhenAny(std::move(tasks));
    } catch (const std::exception& e) {
        *caught = e.what();
    }
}
} // namespace

TEST_F(TaskTest, WhenAnyPassesTheFirstEndingFailureOnAndLogsLaterOnes) {
    LogCapture logs;
    std::string caught;
    CatchesFromWhenAny(&caught).Forget();
    // By now the task of one frame has failed and ended the WhenAny, while the task of three
    // frames is still waiting.
    Step(2);
    EXPECT_EQ(caught, "first failure");
    EXPECT_FALSE(logs.Contains("late failure"));
    Step(3); // the loser goes on detached, and nobody awaits it any more
    EXPECT_TRUE(logs.Contains("late failure"));
}

TEST_F(TaskTest, PoolWorkEndingAfterItsRuntimeIsGoneResumesNothing) {
    std::atomic<bool> release{false};
    int resumed = 0;
    auto wait = [](std::atomic<bool>* gate, int* after) -> Task<void> {
        co_await RunOnPool([gate] {
            // Holds the worker until the test opens the gate, so the runtime is certain to go
            // first.
            while (!gate->load()) {
                std::this_thread::yield();
            }
        });
        ++*after;
    };
    Task<void> t = wait(&release, &resumed);
    std::move(t).Forget();
    m_runtime.reset(); // destroys the suspended task while the worker still runs
    release = true;
    // Also makes sure the worker has stopped reading release, which is a local of this test.
    ThreadPool::WaitIdle(); // the worker has posted its resumption by now
    // A new runtime gives the late resumption a frame to arrive in; the count must still stay 0,
    // as the task it belongs to no longer exists.
    m_runtime = std::make_unique<Runtime>();
    Step();
    EXPECT_EQ(resumed, 0);
}
