#pragma once
// Awaitable tasks: lazy coroutines resumed on the main thread. Awaiting a task starts it; a task that
// completes synchronously does not grow the stack (the awaiter continues in place instead of being resumed
// from inside the child), so long chains of synchronous awaits are safe at -O0 and under ASan. A task's
// exception reaches its awaiter; a forgotten (detached) task logs it. Parameters are taken by value.
//
// g++ 12 destroys a capturing lambda temporary twice when it is created inside a co_await expression
// (`co_await WaitUntil([state] {...})`). Name the lambda and the awaiter in statements of their own:
//     auto done = [state] { return state->ready; };
//     auto wait = WaitUntil(std::move(done));
//     co_await wait;
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Cancellation.h"

namespace engine {

template <class T = void> class Task;

enum class DelayType : uint8_t {
    DeltaTime,         // game time (paused by time scale 0)
    UnscaledDeltaTime, // frame time ignoring the time scale
    Realtime           // real time since start (equals unscaled time in fixed-step runs)
};

namespace detail {

// Main-thread scheduler entry points (the runtime implements them). Each returns a wait id.
uint64_t ScheduleDelay(std::coroutine_handle<> h, double seconds, DelayType type, CancellationToken token,
                       bool* cancelled);
uint64_t ScheduleNextFrame(std::coroutine_handle<> h, CancellationToken token, bool* cancelled);
uint64_t ScheduleUntil(std::coroutine_handle<> h, std::function<bool()> pred, CancellationToken token,
                       bool* cancelled);
void ForgetWait(uint64_t id); // the awaiting frame went away before the wait ended
void RegisterDetached(std::coroutine_handle<> h);
void UnregisterDetached(std::coroutine_handle<> h);
void LogDetachedException(std::exception_ptr ex);
void PostToMainThread(std::function<void()> fn);
void RunOnWorker(std::function<void()> fn);

struct TaskPromiseBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;
    bool insideAwaitSuspend = false;
    bool completedSync = false;

    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            TaskPromiseBase& p = h.promise();
            if (p.insideAwaitSuspend) {
                p.completedSync = true; // the awaiter is still on the stack and will continue in place
                return std::noop_coroutine();
            }
            return p.continuation ? p.continuation : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { exception = std::current_exception(); }
};

template <class T> struct TaskPromise : TaskPromiseBase {
    std::optional<T> value;
    Task<T> get_return_object();
    template <class U> void return_value(U&& v) { value.emplace(std::forward<U>(v)); }
};
template <> struct TaskPromise<void> : TaskPromiseBase {
    Task<void> get_return_object();
    void return_void() {}
};

// Common part of the scheduler awaiters: throws OperationCanceledException on resume when cancelled, and
// unregisters a wait whose frame is destroyed first.
struct SchedulerAwaiterBase {
    uint64_t waitId = 0;
    bool cancelled = false;
    SchedulerAwaiterBase() = default;
    SchedulerAwaiterBase(const SchedulerAwaiterBase&) = delete;
    ~SchedulerAwaiterBase() {
        if (waitId) {
            ForgetWait(waitId);
        }
    }
    void Resumed() {
        waitId = 0;
        if (cancelled) {
            throw OperationCanceledException();
        }
    }
};

struct DetachedTask {
    struct promise_type {
        DetachedTask get_return_object() noexcept { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { LogDetachedException(std::current_exception()); }
    };
};

struct RegisterSelf {
    std::coroutine_handle<> handle;
    bool await_ready() noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> h) noexcept {
        handle = h;
        RegisterDetached(h);
        return false;
    }
    std::coroutine_handle<> await_resume() noexcept { return handle; }
};

template <class T> DetachedTask RunDetached(Task<T> task, std::function<void(std::exception_ptr)> onEnd);

} // namespace detail

template <class T> class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using HandleType = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(HandleType h) : m_handle(h) {}
    Task(Task&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (m_handle) {
                m_handle.destroy();
            }
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    ~Task() {
        if (m_handle) {
            m_handle.destroy();
        }
    }
    bool IsValid() const { return static_cast<bool>(m_handle); }
    bool IsCompleted() const { return m_handle && m_handle.done(); }

    struct Awaiter {
        HandleType handle;
        bool await_ready() const noexcept { return !handle || handle.done(); }
        bool await_suspend(std::coroutine_handle<> awaiting) {
            promise_type& p = handle.promise();
            p.continuation = awaiting;
            p.insideAwaitSuspend = true;
            handle.resume();
            p.insideAwaitSuspend = false;
            return !p.completedSync;
        }
        T await_resume() {
            if (!handle) {
                throw std::logic_error("await of an empty task");
            }
            promise_type& p = handle.promise();
            if (p.exception) {
                std::rethrow_exception(p.exception);
            }
            if constexpr (!std::is_void_v<T>) {
                return std::move(*p.value);
            }
        }
    };
    Awaiter operator co_await() & noexcept { return Awaiter{m_handle}; }
    Awaiter operator co_await() && noexcept { return Awaiter{m_handle}; }

    // Runs the task without an awaiter; `onEnd` (optional) gets its exception or null when it ends.
    // Exceptions other than cancellation are logged.
    void Forget(std::function<void(std::exception_ptr)> onEnd = {}) && {
        detail::RunDetached(std::move(*this), std::move(onEnd));
    }

private:
    HandleType m_handle;
};

namespace detail {
template <class T> Task<T> TaskPromise<T>::get_return_object() {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

template <class T> DetachedTask RunDetached(Task<T> task, std::function<void(std::exception_ptr)> onEnd) {
    std::coroutine_handle<> self = co_await RegisterSelf{};
    std::exception_ptr error;
    try {
        co_await task;
    } catch (const OperationCanceledException&) {
        error = std::current_exception();
    } catch (...) {
        error = std::current_exception();
        LogDetachedException(error);
    }
    UnregisterDetached(self);
    if (onEnd) {
        onEnd(error);
    }
}
} // namespace detail

// [Awaitables resumed by the main-thread scheduler]

struct DelayAwaiter : detail::SchedulerAwaiterBase {
    double seconds;
    DelayType type;
    CancellationToken token;
    DelayAwaiter(double s, DelayType t, CancellationToken tok) : seconds(s), type(t), token(std::move(tok)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
        waitId = detail::ScheduleDelay(h, seconds, type, token, &cancelled);
    }
    void await_resume() { Resumed(); }
};
inline DelayAwaiter Delay(int milliseconds, CancellationToken token = {},
                          DelayType type = DelayType::DeltaTime) {
    return DelayAwaiter(milliseconds / 1000.0, type, std::move(token));
}
inline DelayAwaiter DelaySeconds(double seconds, CancellationToken token = {},
                                 DelayType type = DelayType::DeltaTime) {
    return DelayAwaiter(seconds, type, std::move(token));
}

struct NextFrameAwaiter : detail::SchedulerAwaiterBase {
    CancellationToken token;
    explicit NextFrameAwaiter(CancellationToken tok) : token(std::move(tok)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
        waitId = detail::ScheduleNextFrame(h, token, &cancelled);
    }
    void await_resume() { Resumed(); }
};
inline NextFrameAwaiter NextFrame(CancellationToken token = {}) {
    return NextFrameAwaiter(std::move(token));
}

struct WaitUntilAwaiter : detail::SchedulerAwaiterBase {
    std::function<bool()> pred;
    CancellationToken token;
    WaitUntilAwaiter(std::function<bool()> p, CancellationToken tok)
        : pred(std::move(p)), token(std::move(tok)) {}
    bool await_ready() {
        if (token.IsCancellationRequested()) {
            return false; // suspend so that the scheduler resumes with the cancellation
        }
        return pred();
    }
    void await_suspend(std::coroutine_handle<> h) {
        waitId = detail::ScheduleUntil(h, std::move(pred), token, &cancelled);
    }
    void await_resume() { Resumed(); }
};
// Checks the predicate at once and then once a frame.
inline WaitUntilAwaiter WaitUntil(std::function<bool()> pred, CancellationToken token = {}) {
    return WaitUntilAwaiter(std::move(pred), std::move(token));
}

// Runs `fn` on the worker pool and resumes on the main thread with its result (or exception).
template <class F> auto RunOnPool(F fn) {
    using R = std::invoke_result_t<F>;
    struct State {
        F fn;
        std::conditional_t<std::is_void_v<R>, bool, std::optional<R>> result{};
        std::exception_ptr error;
        bool abandoned = false;
        explicit State(F f) : fn(std::move(f)) {}
    };
    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) {
            detail::RunOnWorker([s = state, h] {
                try {
                    if constexpr (std::is_void_v<R>) {
                        s->fn();
                    } else {
                        s->result.emplace(s->fn());
                    }
                } catch (...) {
                    s->error = std::current_exception();
                }
                detail::PostToMainThread([s, h] {
                    if (!s->abandoned) {
                        h.resume();
                    }
                });
            });
        }
        R await_resume() {
            if (state->error) {
                std::rethrow_exception(state->error);
            }
            if constexpr (!std::is_void_v<R>) {
                return std::move(*state->result);
            }
        }
        Awaiter(std::shared_ptr<State> s) : state(std::move(s)) {}
        Awaiter(Awaiter&&) = default;
        ~Awaiter() {
            if (state) {
                state->abandoned = true;
            }
        }
    };
    return Awaiter{std::make_shared<State>(std::move(fn))};
}

// Completes when every task has ended; the first exception (if any) is rethrown after all have ended.
Task<void> WhenAll(std::vector<Task<void>> tasks);
// Completes when the first task ends, with its index (or its exception); the others go on detached, their
// exceptions logged like those of any detached task.
Task<int> WhenAny(std::vector<Task<void>> tasks);

// A task completed from a callback.
template <class T> class TaskCompletionSource {
public:
    TaskCompletionSource() : m_state(std::make_shared<State>()) {}
    bool TrySetResult(T value) {
        if (m_state->done) {
            return false;
        }
        m_state->value.emplace(std::move(value));
        m_state->done = true;
        return true;
    }
    bool TrySetException(std::exception_ptr e) {
        if (m_state->done) {
            return false;
        }
        m_state->error = e;
        m_state->done = true;
        return true;
    }
    bool IsDone() const { return m_state->done; }
    // Ends once a result or exception is set (checked at once, then once a frame).
    Task<T> Wait(CancellationToken token = {}) const { return WaitImpl(m_state, std::move(token)); }

private:
    struct State {
        bool done = false;
        std::optional<T> value;
        std::exception_ptr error;
    };
    static Task<T> WaitImpl(std::shared_ptr<State> s, CancellationToken token) {
        auto done = [s] { return s->done; };
        auto wait = WaitUntil(std::move(done), token);
        co_await wait;
        if (s->error) {
            std::rethrow_exception(s->error);
        }
        co_return *s->value;
    }
    std::shared_ptr<State> m_state;
};

inline Task<void> CompletedTask() {
    co_return;
}

} // namespace engine
