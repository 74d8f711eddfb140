/*
 * Lets work be told to stop through a state shared by a source and its tokens. Tokens test the
 * flag or register callbacks; Cancel sets the flag once and runs what was registered. Callbacks
 * run on the cancelling thread, or at once inside Register when cancellation came first.
 */
#include "engine/core/Cancellation.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace engine {
namespace detail {
struct CancelState {
    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    uint64_t nextId = 1;
    std::vector<std::pair<uint64_t, std::function<void()>>> callbacks;
};
} // namespace detail

bool CancellationToken::IsCancellationRequested() const {
    return m_state && m_state->cancelled.load(std::memory_order_acquire);
}

uint64_t CancellationToken::Register(std::function<void()> fn) const {
    if (!m_state) {
        return 0;
    }
    {
        std::lock_guard lock(m_state->mutex);
        // Cancel sets the flag under this same mutex, so a callback either enters the list before
        // Cancel empties it or sees the flag and runs below.
        if (!m_state->cancelled.load()) {
            uint64_t id = m_state->nextId++;
            m_state->callbacks.emplace_back(id, std::move(fn));
            return id;
        }
    }
    fn();
    return 0;
}

void CancellationToken::Unregister(uint64_t id) const {
    if (!m_state || id == 0) {
        return;
    }
    std::lock_guard lock(m_state->mutex);
    std::erase_if(m_state->callbacks, [id](const auto& p) { return p.first == id; });
}

CancellationTokenSource::CancellationTokenSource() : m_state(std::make_shared<detail::CancelState>()) {}

CancellationTokenSource CancellationTokenSource::CreateLinked(const CancellationToken& a,
                                                              const CancellationToken& b) {
    CancellationTokenSource linked;
    // The parents' callbacks hold only a weak reference, so they do not keep the linked state
    // alive.
    std::weak_ptr<detail::CancelState> weak = linked.m_state;
    auto cancelLinked = [weak] {
        if (auto s = weak.lock()) {
            CancellationTokenSource tmp;
            tmp.m_state = s;
            tmp.Cancel();
        }
    };
    a.Register(cancelLinked);
    b.Register(cancelLinked);
    return linked;
}

void CancellationTokenSource::Cancel() {
    std::vector<std::pair<uint64_t, std::function<void()>>> callbacks;
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->cancelled.exchange(true)) {
            return;
        }
        // Taken out under the lock but run after its release, so a callback may call Register or
        // Unregister without deadlocking.
        callbacks.swap(m_state->callbacks);
    }
    for (auto& cb : callbacks) {
        cb.second();
    }
}

bool CancellationTokenSource::IsCancellationRequested() const {
    return m_state->cancelled.load();
}

} // namespace engine
