/*
 * Keeps suspended coroutines in a list of waits and resumes them from Tick when their time, frame,
 * predicate or cancellation comes. The functions in detail connect the awaitables to the scheduler
 * of the current runtime, while WhenAll and WhenAny are built on top of them with detached
 * tracking tasks that report into a shared state. A resumed or destroyed coroutine may call back
 * into the scheduler, so waits are marked dead first and removed from the list later.
 */
#include "TaskScheduler.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/ThreadPool.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

TaskScheduler::~TaskScheduler() {
    DestroyAll();
}

// A wait must use the same type in Add and in Tick, since the wake time is a reading of that one
// clock and means nothing on another.
double TaskScheduler::Now(DelayType type) {
    switch (type) {
    case DelayType::DeltaTime:
        return Time::TimeSinceStart();
    case DelayType::UnscaledDeltaTime:
        return Time::UnscaledTime();
    case DelayType::Realtime:
        return Time::RealtimeSinceStartup();
    }
    return 0;
}

// Stores an absolute wake time: with the clock at 10 and a delay of 2.5 seconds, the wait is due
// at 12.5. `cancelled` is borrowed and written by Tick, so it must stay valid until the wait has
// ended or is forgotten. The returned id is what Forget takes.
uint64_t TaskScheduler::Add(std::coroutine_handle<> h, Kind kind, double seconds, DelayType type,
                            std::function<bool()> pred, CancellationToken token, bool* cancelled) {
    Wait w{m_nextId++,       h,         kind, type, Now(type) + seconds, Time::FrameCount(), std::move(pred),
           std::move(token), cancelled, false};
    m_waits.push_back(std::move(w));
    return m_waits.back().id;
}

// Marks the wait instead of erasing it, because Tick may be walking the list by index when this is
// called. An unknown id changes nothing.
void TaskScheduler::Forget(uint64_t id) {
    for (auto& w : m_waits) {
        if (w.id == id) {
            w.dead = true;
            w.pred = nullptr;
            return;
        }
    }
}

size_t TaskScheduler::PendingWaits() const {
    return static_cast<size_t>(
        std::count_if(m_waits.begin(), m_waits.end(), [](const Wait& w) { return !w.dead; }));
}

void TaskScheduler::Tick() {
    // The count is fixed here, so a wait added by a coroutine resumed below is first looked at in
    // the next Tick.
    size_t n = m_waits.size();
    int64_t frame = Time::FrameCount();
    for (size_t i = 0; i < n; ++i) {
        if (m_waits[i].dead) {
            continue;
        }
        bool ready = false;
        // Cancellation is tested before the kind, so a cancelled wait ends without its predicate
        // being called. The flag tells the resumed coroutine why it woke.
        if (m_waits[i].token.IsCancellationRequested()) {
            *m_waits[i].cancelled = true;
            ready = true;
        } else {
            switch (m_waits[i].kind) {
            case Kind::Delay:
                // The frame test makes even a delay of zero seconds last until a later frame: a
                // wait added in frame 7 can end in frame 8 at the earliest.
                ready = frame > m_waits[i].frame && Now(m_waits[i].type) >= m_waits[i].wake;
                break;
            case Kind::NextFrame:
                ready = frame > m_waits[i].frame;
                break;
            case Kind::Until:
                ready = m_waits[i].pred();
                break;
            }
        }
        // Tested again because the predicate is foreign code and may have had this very wait
        // forgotten.
        if (ready && !m_waits[i].dead) {
            // The wait is finished before the coroutine runs, so it cannot be resumed twice, and
            // the handle is copied out because the vector may move its elements during the call.
            m_waits[i].dead = true;
            m_waits[i].pred = nullptr;
            std::coroutine_handle<> h = m_waits[i].handle;
            h.resume(); // may append waits: index access stays valid
        }
    }
    std::erase_if(m_waits, [](const Wait& w) { return w.dead; });
}

void TaskScheduler::DestroyAll() {
    // Destroying a frame runs destructors, which may lead back here; the outer call then finishes
    // the work alone.
    if (m_tearingDown) {
        return;
    }
    m_tearingDown = true;
    for (auto& w : m_waits) {
        w.dead = true;
    }
    // Destroying a detached task destroys the frames it awaits; their waits unregister themselves.
    while (!m_detached.empty()) {
        // The set is read afresh on each pass and the entry leaves it before the destroy, since
        // destructors may add or remove entries and no iterator would survive that.
        void* addr = *m_detached.begin();
        m_detached.erase(m_detached.begin());
        std::coroutine_handle<>::from_address(addr).destroy();
    }
    m_waits.clear();
    m_tearingDown = false;
}

// [Entry points used by the awaitables in Task.h]
namespace detail {
uint64_t ScheduleDelay(std::coroutine_handle<> h, double seconds, DelayType type, CancellationToken token,
                       bool* cancelled) {
    return Runtime::Current().Tasks().Add(h, TaskScheduler::Kind::Delay, seconds, type, nullptr,
                                          std::move(token), cancelled);
}
uint64_t ScheduleNextFrame(std::coroutine_handle<> h, CancellationToken token, bool* cancelled) {
    return Runtime::Current().Tasks().Add(h, TaskScheduler::Kind::NextFrame, 0, DelayType::DeltaTime, nullptr,
                                          std::move(token), cancelled);
}
uint64_t ScheduleUntil(std::coroutine_handle<> h, std::function<bool()> pred, CancellationToken token,
                       bool* cancelled) {
    return Runtime::Current().Tasks().Add(h, TaskScheduler::Kind::Until, 0, DelayType::DeltaTime,
                                          std::move(pred), std::move(token), cancelled);
}
// Awaitables may be destroyed when no runtime is current; there is then no scheduler holding the
// wait.
void ForgetWait(uint64_t id) {
    if (Runtime::HasCurrent()) {
        Runtime::Current().Tasks().Forget(id);
    }
}
void RegisterDetached(std::coroutine_handle<> h) {
    Runtime::Current().Tasks().RegisterDetached(h);
}
void UnregisterDetached(std::coroutine_handle<> h) {
    if (Runtime::HasCurrent()) {
        Runtime::Current().Tasks().UnregisterDetached(h);
    }
}
// Cancellation is an expected way for a detached task to end, so it is dropped silently; other
// exceptions are logged because no awaiter is left to receive them.
void LogDetachedException(std::exception_ptr ex) {
    try {
        std::rethrow_exception(ex);
    } catch (const OperationCanceledException&) {
    } catch (const std::exception& e) {
        Log::Exception(std::string("[Task] unobserved exception: ") + e.what());
    } catch (...) {
        Log::Exception("[Task] unobserved exception");
    }
}
void PostToMainThread(std::function<void()> fn) {
    MainThread::Post(std::move(fn));
}
void RunOnWorker(std::function<void()> fn) {
    ThreadPool::Run(std::move(fn));
}
} // namespace detail

// [Combinators]

namespace {
// Owned jointly by the tracking tasks and the combinator, so a task that ends after WhenAny has
// returned still finds it alive.
struct JoinState {
    int remaining = 0;
    int first = -1;
    std::exception_ptr error; // WhenAll: the first failure; WhenAny: the first task's, when it failed
    bool firstOnly = false;   // WhenAny: tasks ending after the first have no awaiter left
};

// Awaits one task and turns its end, normal or by exception, into a change of the shared state.
// Exceptions stop here, so the detached tracker itself does not fail with the task's error.
Task<void> Track(Task<void> task, std::shared_ptr<JoinState> state, int index) {
    std::exception_ptr error;
    try {
        co_await task;
    } catch (...) {
        error = std::current_exception();
    }
    --state->remaining;
    const bool first = state->first < 0;
    if (first) {
        state->first = index;
    }
    if (!error) {
        co_return;
    }
    // WhenAll stores an error if none is stored yet and drops later ones. WhenAny stores it just
    // for the task that ended first: if task 1 ends well and task 0 then throws, `first` stays 1
    // and the error of task 0 is logged.
    if (!state->firstOnly ? !state->error : first) {
        state->error = error;
    } else if (state->firstOnly) {
        detail::LogDetachedException(error);
    }
}
} // namespace

// Waits for the whole list even when a task fails early, and rethrows the first failure
// afterwards. With an empty list the predicate is true from the start.
Task<void> WhenAll(std::vector<Task<void>> tasks) {
    auto state = std::make_shared<JoinState>();
    // Must be set before the loop, as a tracker may end, and count down, as soon as it is started.
    state->remaining = static_cast<int>(tasks.size());
    for (size_t i = 0; i < tasks.size(); ++i) {
        Task<void> tracked = Track(std::move(tasks[i]), state, static_cast<int>(i));
        std::move(tracked).Forget();
    }
    auto allEnded = [state] { return state->remaining <= 0; };
    auto wait = WaitUntil(std::move(allEnded)); // own statement: see the note in Task.h
    co_await wait;
    if (state->error) {
        std::rethrow_exception(state->error);
    }
}

// Gives the index of the task that ended first, or rethrows its error. The other tasks are not
// cancelled and run on under their detached trackers.
Task<int> WhenAny(std::vector<Task<void>> tasks) {
    auto state = std::make_shared<JoinState>();
    state->remaining = static_cast<int>(tasks.size());
    state->firstOnly = true;
    // Without this exit an empty list would wait forever, since no tracker would set `first`.
    if (tasks.empty()) {
        co_return -1;
    }
    for (size_t i = 0; i < tasks.size(); ++i) {
        Task<void> tracked = Track(std::move(tasks[i]), state, static_cast<int>(i));
        std::move(tracked).Forget();
    }
    auto anyEnded = [state] { return state->first >= 0; };
    auto wait = WaitUntil(std::move(anyEnded));
    co_await wait;
    if (state->error) {
        std::rethrow_exception(state->error);
    }
    co_return state->first;
}

} // namespace engine
