#pragma once
// Cancellation sources and tokens for awaitable tasks. A token may be checked from any thread; callbacks run
// on the thread that cancels (the main thread in practice).
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class OperationCanceledException : public std::exception {
public:
    const char* what() const noexcept override { return "The operation was canceled."; }
};

namespace detail {
struct CancelState;
}

class CancellationToken {
public:
    CancellationToken() = default; // never cancelled
    static CancellationToken None() { return {}; }
    bool IsCancellationRequested() const;
    bool CanBeCanceled() const { return static_cast<bool>(m_state); }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) {
            throw OperationCanceledException();
        }
    }
    // Runs `fn` when cancelled (at once if already cancelled). Returns an id for Unregister (0 when never).
    uint64_t Register(std::function<void()> fn) const;
    void Unregister(uint64_t id) const;

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancelState> s) : m_state(std::move(s)) {}
    std::shared_ptr<detail::CancelState> m_state;
};

class CancellationTokenSource {
public:
    CancellationTokenSource();
    // A source that is also cancelled when any of the given tokens is.
    static CancellationTokenSource CreateLinked(const CancellationToken& a, const CancellationToken& b = {});
    CancellationToken Token() const { return CancellationToken(m_state); }
    void Cancel();
    bool IsCancellationRequested() const;

private:
    std::shared_ptr<detail::CancelState> m_state;
};

} // namespace engine
