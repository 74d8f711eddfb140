#pragma once
// Step routines: coroutines hosted by a component, stepped by the frame loop. The first step runs inside
// StartCoroutine; a routine ends when it returns, when it is stopped, or when its host is disabled or
// destroyed. Parameters are taken by value (a routine outlives the caller's frame).
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Component;

namespace detail {
struct RoutineState;
}

// What a routine waits for. Build one with the Wait:: functions and co_await it.
struct RoutineWait {
    enum class Kind : uint8_t { NextFrame, Seconds, RealSeconds, Until, EndOfFrame };
    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> predicate;
};

namespace Wait {
inline RoutineWait NextFrame() {
    return {RoutineWait::Kind::NextFrame, 0, {}};
}
inline RoutineWait Seconds(double s) {
    return {RoutineWait::Kind::Seconds, s, {}};
} // game time
inline RoutineWait RealSeconds(double s) {
    return {RoutineWait::Kind::RealSeconds, s, {}};
} // unscaled
inline RoutineWait Until(std::function<bool()> p) {
    return {RoutineWait::Kind::Until, 0, std::move(p)};
}
inline RoutineWait While(std::function<bool()> p) {
    return {RoutineWait::Kind::Until, 0, [p = std::move(p)] { return !p(); }};
}
inline RoutineWait EndOfFrame() {
    return {RoutineWait::Kind::EndOfFrame, 0, {}};
}
} // namespace Wait

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using HandleType = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    struct promise_type {
        detail::RoutineState* state = nullptr;

        Routine get_return_object() { return Routine(HandleType::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct WaitAwaiter {
            promise_type* promise;
            RoutineWait wait;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) noexcept;
            void await_resume() const noexcept {}
        };
        struct ChildAwaiter {
            promise_type* promise;
            std::coroutine_handle<promise_type> child;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>);
            void await_resume() const noexcept {}
        };
        WaitAwaiter await_transform(RoutineWait w) { return {this, std::move(w)}; }
        // Runs the child on the same host (its first step at once) and resumes when it has ended.
        ChildAwaiter await_transform(Routine&& child) { return {this, child.Release()}; }
        // Anything that reports IsDone() (scene loads, web requests) is waited for frame by frame.
        template <class Op>
        requires requires(Op& op) { op->IsDone(); }
        WaitAwaiter await_transform(Op op) {
            return {this, Wait::Until([op] { return op->IsDone(); })};
        }
    };

private:
    friend class RoutineScheduler;
    explicit Routine(HandleType h) : m_handle(h) {}
    HandleType Release() {
        auto h = m_handle;
        m_handle = {};
        return h;
    }
    HandleType m_handle;
};

// The caller's view of a started routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    uint64_t Id() const { return m_id; }
    bool operator==(const RoutineHandle&) const = default;

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(uint64_t id) : m_id(id) {}
    uint64_t m_id = 0;
};

} // namespace engine
