#pragma once
// Resumes awaiting tasks on the main thread: delays, next-frame waits and predicates, plus the registry of
// detached tasks so that a runtime can tear down whatever is still suspended.
#include <coroutine>
#include <functional>
#include <unordered_set>
#include <vector>

#include "engine/core/Cancellation.h"
#include "engine/core/Task.h"

namespace engine {

class TaskScheduler {
public:
    ~TaskScheduler();
    enum class Kind : uint8_t { Delay, NextFrame, Until };
    uint64_t Add(std::coroutine_handle<> h, Kind kind, double seconds, DelayType type,
                 std::function<bool()> pred, CancellationToken token, bool* cancelled);
    void Forget(uint64_t id);
    void Tick();
    void RegisterDetached(std::coroutine_handle<> h) { m_detached.insert(h.address()); }
    void UnregisterDetached(std::coroutine_handle<> h) { m_detached.erase(h.address()); }
    size_t PendingWaits() const;
    size_t DetachedCount() const { return m_detached.size(); }
    // Drops every wait and destroys every detached task still suspended.
    void DestroyAll();

private:
    struct Wait {
        uint64_t id;
        std::coroutine_handle<> handle;
        Kind kind;
        DelayType type;
        double wake;
        int64_t frame;
        std::function<bool()> pred;
        CancellationToken token;
        bool* cancelled;
        bool dead;
    };
    static double Now(DelayType type);
    std::vector<Wait> m_waits;
    std::unordered_set<void*> m_detached;
    uint64_t m_nextId = 1;
    bool m_tearingDown = false;
};

} // namespace engine
