#pragma once
// Steps the routines of every host component. Routines interleave only at their waits.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

namespace detail {
struct RoutineState {
    uint64_t id = 0;
    Routine::HandleType handle;
    Handle<Component> host;
    const Component* hostRaw = nullptr;
    uint64_t parentId = 0;
    RoutineWait wait;
    bool waitingChild = false;
    uint64_t childId = 0;
    int64_t waitFrame = 0;
    double wakeTime = 0;
    bool running = false;
    bool stopped = false;
    bool finished = false;
};
} // namespace detail

class RoutineScheduler {
public:
    ~RoutineScheduler();
    RoutineHandle Start(Component* host, Routine routine, uint64_t parentId = 0);
    void Stop(uint64_t id);
    void StopAllFor(const Component* host);
    bool IsRunning(uint64_t id) const;
    void Tick();           // the routines phase
    void TickEndOfFrame(); // end-of-frame waits
    void DestroyAll();
    size_t Count() const { return m_byId.size(); }

    // Called by the promise when a routine suspends.
    void SetWait(detail::RoutineState* s, RoutineWait wait);
    void SetChildWait(detail::RoutineState* s, uint64_t childId);

private:
    void Resume(detail::RoutineState* s);
    void Finish(detail::RoutineState* s);
    bool Ready(const detail::RoutineState* s) const;
    void Sweep();

    std::vector<std::unique_ptr<detail::RoutineState>> m_states;
    std::unordered_map<uint64_t, detail::RoutineState*> m_byId;
    uint64_t m_nextId = 1;
    int m_tickDepth = 0;
};

} // namespace engine
