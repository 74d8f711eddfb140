/*
 * Runs coroutines step by step on behalf of host components. Start records a RoutineState and
 * resumes the coroutine up to its first wait; the awaiters store that wait in the state, and Tick
 * or TickEndOfFrame resumes it once it is due. Finish destroys the coroutine frame but leaves the
 * state in m_states, marked finished, so that pointers held further up the call stack stay valid.
 * Sweep removes such states when no tick is walking the list.
 */
#include "RoutineScheduler.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

// [Routine]

Routine& Routine::operator=(Routine&& o) noexcept {
    // Self-assignment would otherwise destroy the very handle being kept.
    if (this != &o) {
        if (m_handle) {
            m_handle.destroy();
        }
        m_handle = o.m_handle;
        // Emptied so that only one Routine ever destroys the frame.
        o.m_handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) {
        m_handle.destroy(); // never started
    }
}

// Rethrows the active exception only to read its text. It is logged and goes no further, so a
// failing routine does not break the loop that resumed it.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(std::string("[Routine] ") + e.what());
    } catch (...) {
        Log::Exception("[Routine] unknown exception");
    }
}

void Routine::promise_type::WaitAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
    Runtime::Current().Routines().SetWait(promise->state, std::move(wait));
}

// Starts the child inside the parent's own step. If the child finishes during its first step,
// Ready finds it not running and the parent continues at a later Tick.
void Routine::promise_type::ChildAwaiter::await_suspend(std::coroutine_handle<>) {
    RoutineScheduler& sched = Runtime::Current().Routines();
    detail::RoutineState* self = promise->state;
    uint64_t selfId = self->id;
    Component* host = self->host.Get();
    RoutineHandle child = sched.Start(host, Routine(this->child), selfId);
    // The parent may have been stopped by the child's first step; its state is still alive until the sweep.
    sched.SetChildWait(self, child.Id());
}

bool RoutineHandle::IsRunning() const {
    return Runtime::HasCurrent() && Runtime::Current().Routines().IsRunning(m_id);
}

// [RoutineScheduler]

RoutineScheduler::~RoutineScheduler() {
    DestroyAll();
}

RoutineHandle RoutineScheduler::Start(Component* host, Routine routine, uint64_t parentId) {
    // From here the frame belongs to the scheduler, so the refusal below must destroy it by hand.
    Routine::HandleType h = routine.Release();
    if (!h) {
        return {};
    }
    if (!host || !host->IsActiveAndEnabled()) {
        Log::Error("[Routine] cannot start a routine on an inactive or missing host");
        h.destroy();
        return {};
    }
    auto state = std::make_unique<detail::RoutineState>();
    detail::RoutineState* s = state.get();
    s->id = m_nextId++;
    s->handle = h;
    s->host = Handle<Component>(host);
    s->hostRaw = host;
    s->parentId = parentId;
    h.promise().state = s;
    m_byId[s->id] = s;
    m_states.push_back(std::move(state));
    // The first step may already finish the routine; the id stays valid to return and simply reads
    // as not running.
    uint64_t id = s->id;
    Resume(s);
    return RoutineHandle(id);
}

void RoutineScheduler::Resume(detail::RoutineState* s) {
    // While this is set, Stop only marks the routine, because a coroutine frame must not be
    // destroyed while it executes. The check after resume completes such a stop.
    s->running = true;
    s->handle.resume();
    s->running = false;
    if (s->stopped || s->handle.done()) {
        Finish(s);
    }
}

void RoutineScheduler::Finish(detail::RoutineState* s) {
    if (s->finished) {
        return;
    }
    s->finished = true;
    // Removed before the frame is destroyed, so destructors of the routine's locals that call Stop
    // or IsRunning with this id find nothing.
    m_byId.erase(s->id);
    if (s->handle) {
        auto h = s->handle;
        s->handle = {};
        h.destroy();
    }
}

// Stops from the innermost child outwards: if suspended routine 1 awaits 2 and 2 awaits 3, Stop(1)
// finishes 3, then 2, then 1. Unknown or finished ids are ignored.
void RoutineScheduler::Stop(uint64_t id) {
    auto it = m_byId.find(id);
    if (it == m_byId.end()) {
        return;
    }
    detail::RoutineState* s = it->second;
    if (s->stopped) {
        return;
    }
    s->stopped = true;
    // A routine awaiting a child takes the child with it.
    if (s->waitingChild && s->childId) {
        Stop(s->childId);
    }
    if (!s->running) {
        Finish(s);
    }
}

void RoutineScheduler::StopAllFor(const Component* host) {
    // Ids are collected first, since Stop runs destructors and may take other routines with it; an
    // id that is gone by its turn does nothing.
    std::vector<uint64_t> ids;
    for (auto& st : m_states) {
        if (!st->finished && !st->stopped && st->hostRaw == host) {
            ids.push_back(st->id);
        }
    }
    for (uint64_t id : ids) {
        Stop(id);
    }
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
    auto it = m_byId.find(id);
    return it != m_byId.end() && !it->second->stopped;
}

// Fixes the deadline at the moment of suspension: a 0.5 second wait begun at game time 2.0 wakes
// at 2.5. Seconds follows scaled time and so stands still while paused; RealSeconds does not.
void RoutineScheduler::SetWait(detail::RoutineState* s, RoutineWait wait) {
    s->waitingChild = false;
    s->waitFrame = Time::FrameCount();
    switch (wait.kind) {
    case RoutineWait::Kind::Seconds:
        s->wakeTime = Time::TimeSinceStart() + wait.seconds;
        break;
    case RoutineWait::Kind::RealSeconds:
        s->wakeTime = Time::RealtimeSinceStartup() + wait.seconds;
        break;
    default:
        break;
    }
    s->wait = std::move(wait);
}

void RoutineScheduler::SetChildWait(detail::RoutineState* s, uint64_t childId) {
    s->waitingChild = true;
    s->childId = childId;
    s->waitFrame = Time::FrameCount();
}

// Timed waits also need a later frame, so a zero-second wait begun in frame 10 resumes in frame 11
// at the earliest. Until has no such condition and can pass in the frame it began; without a
// predicate it is ready at once.
bool RoutineScheduler::Ready(const detail::RoutineState* s) const {
    if (s->waitingChild) {
        return !IsRunning(s->childId);
    }
    int64_t frame = Time::FrameCount();
    switch (s->wait.kind) {
    case RoutineWait::Kind::NextFrame:
        return frame > s->waitFrame;
    case RoutineWait::Kind::Seconds:
        return frame > s->waitFrame && Time::TimeSinceStart() >= s->wakeTime;
    case RoutineWait::Kind::RealSeconds:
        return frame > s->waitFrame && Time::RealtimeSinceStartup() >= s->wakeTime;
    case RoutineWait::Kind::Until:
        return !s->wait.predicate || s->wait.predicate();
    case RoutineWait::Kind::EndOfFrame:
        return false;
    }
    return false;
}

void RoutineScheduler::Tick() {
    ++m_tickDepth;
    // Routines started during the walk are appended past n and wait for the next Tick. Each state
    // is fetched by index because such an append can reallocate the vector, though the states
    // themselves do not move.
    size_t n = m_states.size();
    for (size_t i = 0; i < n; ++i) {
        detail::RoutineState* s = m_states[i].get();
        if (s->finished || s->stopped || s->running) {
            continue;
        }
        if (!s->waitingChild && s->wait.kind == RoutineWait::Kind::EndOfFrame) {
            continue;
        }
        if (Ready(s)) {
            Resume(s);
        }
    }
    --m_tickDepth;
    Sweep();
}

// Serves the waits that Tick skips. A routine that begins an end-of-frame wait during Tick resumes
// here in the same frame; one that begins it here waits for the next frame.
void RoutineScheduler::TickEndOfFrame() {
    ++m_tickDepth;
    size_t n = m_states.size();
    for (size_t i = 0; i < n; ++i) {
        detail::RoutineState* s = m_states[i].get();
        if (!s->finished && !s->stopped && !s->running && !s->waitingChild &&
            s->wait.kind == RoutineWait::Kind::EndOfFrame) {
            Resume(s);
        }
    }
    --m_tickDepth;
    Sweep();
}

void RoutineScheduler::Sweep() {
    // A nested tick must not shrink the list that an outer one is indexing.
    if (m_tickDepth > 0) {
        return;
    }
    std::erase_if(m_states, [](const std::unique_ptr<detail::RoutineState>& s) { return s->finished; });
}

void RoutineScheduler::DestroyAll() {
    // All are marked before the first frame is destroyed, so IsRunning is already false for each
    // while destructors run.
    for (auto& s : m_states) {
        s->stopped = true;
    }
    for (auto& s : m_states) {
        if (!s->running) {
            Finish(s.get());
        }
    }
    m_states.clear();
    m_byId.clear();
}

} // namespace engine
