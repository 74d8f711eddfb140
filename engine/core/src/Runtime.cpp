/*
 * Owns the world, schedulers, scene loader and services, and drives them through each frame. Step
 * advances the clocks by a given delta, StepRealtime by a measured one; both then run
 * StepInternal, where the order of the phases is fixed. The Time functions read the current
 * runtime's clock fields, so those are updated before any phase runs. Runtimes can nest: each
 * remembers the one it replaced and restores it when destroyed.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "RoutineScheduler.h"
#include "SceneLoader.h"
#include "TaskScheduler.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {
Runtime* g_current = nullptr;

double SteadySeconds() {
    using namespace std::chrono;
    // Steady time does not jump with the system clock; only differences between two readings mean
    // anything.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

Runtime::Runtime()
    : m_world(new World()), m_routines(std::make_unique<RoutineScheduler>()),
      m_tasks(std::make_unique<TaskScheduler>()), m_scenes(std::make_unique<SceneLoader>()) {
    // The thread is checked only when a runtime already exists; the first one binds its own thread
    // below.
    if (g_current) {
        QM_ASSERT_MAIN_THREAD("Runtime::Runtime (over a running runtime)");
    }
    m_previous = g_current;
    g_current = this;
    m_realStart = SteadySeconds();
    MainThread::BindToCurrentThread();
}

Runtime::~Runtime() {
    QM_ASSERT_MAIN_THREAD("Runtime::~Runtime");
    // Objects go first (their OnDisable/OnDestroy may still use routines and tasks), then suspended work.
    m_world->DestroyAll();
    m_routines->DestroyAll();
    m_tasks->DestroyAll();
    while (!m_services.empty()) { // out of the list first: a dying service must not find itself
        std::unique_ptr<RuntimeService> last = std::move(m_services.back());
        m_services.pop_back();
        last.reset();
    }
    MainThread::Clear();
    // The world is released after the services and g_current changes last, so a dying service can
    // still reach both through Current().
    m_world.reset();
    g_current = m_previous;
}

Runtime& Runtime::Current() {
    QM_ASSERT_MAIN_THREAD("Runtime::Current");
    if (!g_current) {
        throw std::logic_error("no engine runtime is running");
    }
    return *g_current;
}

bool Runtime::HasCurrent() {
    QM_ASSERT_MAIN_THREAD("Runtime::HasCurrent");
    return g_current != nullptr;
}

// Keeps each phase sorted by ascending order, with ties in the order they were added: A with order
// 5, B with 0 and C with 5 run as B, A, C.
Runtime::HookId Runtime::AddHook(FramePhase phase, std::function<void()> fn, int order) {
    QM_ASSERT_MAIN_THREAD("Runtime::AddHook");
    auto& list = m_hooks[static_cast<int>(phase)];
    HookId id = m_nextHook++;
    // The function is shared so that RunHooks' copy keeps it alive when a hook removes itself
    // while running.
    list.push_back({id, order, std::make_shared<const std::function<void()>>(std::move(fn))});
    std::stable_sort(list.begin(), list.end(),
                     [](const Hook& a, const Hook& b) { return a.order < b.order; });
    return id;
}

void Runtime::RemoveHook(HookId id) {
    QM_ASSERT_MAIN_THREAD("Runtime::RemoveHook");
    for (auto& list : m_hooks) {
        std::erase_if(list, [id](const Hook& h) { return h.id == id; });
    }
}

void Runtime::RunHooks(FramePhase phase) {
    auto& list = m_hooks[static_cast<int>(phase)];
    // The hooks of this moment, each held by its own reference: a hook may add or remove hooks (itself
    // included) while it runs; one removed before its turn is skipped.
    // The list of the moment lives in storage kept between frames (taken out, so a nested run is safe).
    std::vector<Hook> due;
    due.swap(m_dueHooks);
    due.assign(list.begin(), list.end());
    for (const Hook& hook : due) {
        auto present = [&hook](const Hook& h) { return h.id == hook.id; };
        if (std::any_of(list.begin(), list.end(), present)) {
            RunLoggingExceptions([&hook] { (*hook.fn)(); });
        }
    }
    due.clear();
    // A nested run may have left its own storage here; the larger of the two is kept.
    if (m_dueHooks.capacity() < due.capacity()) {
        m_dueHooks.swap(due);
    }
}

// In fixed-step runs the value stays constant throughout a frame; otherwise the clock is read
// afresh and moves on within it.
double Runtime::RealtimeNow() const {
    return m_fixedStep ? realtime : SteadySeconds() - m_realStart;
}

void Runtime::Step(double unscaledDelta) {
    QM_ASSERT_MAIN_THREAD("Runtime::Step");
    m_fixedStep = true;
    realtime += unscaledDelta;
    StepInternal(unscaledDelta);
}

void Runtime::StepInternal(double unscaledDelta) {
    m_frameStart = SteadySeconds();
    ++frameCount;
    unscaledDeltaTime = static_cast<float>(unscaledDelta);
    // With a delta of 0.02 and a scale of 0.5, game time advances 0.01 and unscaled time 0.02. At
    // scale 0 game time stands still while frames and unscaled time go on.
    deltaTime = unscaledDeltaTime * timeScale;
    unscaledTime += unscaledDelta;
    time += deltaTime;

    MainThread::Drain();
    // Comes before RunStarts, so components queued for start while scenes are processed can start
    // in this same frame.
    m_scenes->ProcessPending();
    RunHooks(FramePhase::Input);
    m_world->RunStarts();
    RunHooks(FramePhase::Update);
    m_world->RunUpdates();
    m_routines->Tick();
    m_tasks->Tick();
    RunHooks(FramePhase::Routines);
    RunHooks(FramePhase::Tweens);
    // Follows updates, routines, tasks and tweens, so late updates see their results before layout
    // and render.
    m_world->RunLateUpdates();
    RunHooks(FramePhase::LateUpdate);
    RunHooks(FramePhase::Layout);
    RunHooks(FramePhase::Render);
    m_routines->TickEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);
    // Comes last, so an object queued for destruction stays valid through the remaining phases of
    // its frame.
    m_world->FlushDestroys();
}

void Runtime::StepFrames(int frames, double unscaledDelta) {
    QM_ASSERT_MAIN_THREAD("Runtime::StepFrames");
    for (int i = 0; i < frames; ++i) {
        Step(unscaledDelta);
    }
}

void Runtime::StepRealtime() {
    QM_ASSERT_MAIN_THREAD("Runtime::StepRealtime");
    double now = SteadySeconds();
    // The first step has no predecessor and assumes one target frame, 1/60 at a target of 60. The
    // max avoids division by zero when the target is 0.
    double dt = m_lastRealStep < 0 ? 1.0 / std::max(targetFrameRate, 1) : now - m_lastRealStep;
    m_lastRealStep = now;
    dt = std::min(dt, static_cast<double>(Time::kMaximumDeltaTime));
    m_fixedStep = false;
    // Real time takes the full elapsed span even when the delta was capped: after a 2 second stall
    // the frame advances 1/3 second but real time 2.
    realtime = now - m_realStart;
    StepInternal(dt);
}

// Sleeps for what is left of the frame's budget, measured from the start of the last step. At a
// target of 50 the budget is 20 ms, so a frame that took 5 ms sleeps 15. A target of zero or less
// means no cap.
void Runtime::WaitForNextFrame() {
    if (targetFrameRate <= 0 || m_frameStart < 0) {
        return;
    }
    double budget = 1.0 / targetFrameRate;
    double elapsed = SteadySeconds() - m_frameStart;
    if (elapsed < budget) {
        std::this_thread::sleep_for(std::chrono::duration<double>(budget - elapsed));
    }
}

void Runtime::NotifyFocus(bool hasFocus) {
    QM_ASSERT_MAIN_THREAD("Runtime::NotifyFocus");
    m_world->BroadcastFocus(hasFocus);
    OnFocusChanged.Raise(hasFocus);
}

void Runtime::NotifyPause(bool paused) {
    QM_ASSERT_MAIN_THREAD("Runtime::NotifyPause");
    m_world->BroadcastPause(paused);
}

void Runtime::RequestQuit() {
    QM_ASSERT_MAIN_THREAD("Runtime::RequestQuit");
    if (m_quitRequested) {
        return;
    }
    // Set before the broadcast, so a quit handler that requests quitting again returns at once and
    // the notice goes out a single time.
    m_quitRequested = true;
    m_world->BroadcastQuit();
    OnQuit.Raise();
}

// [Time]

float Time::DeltaTime() {
    return Runtime::Current().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return Runtime::Current().unscaledDeltaTime;
}
double Time::TimeSinceStart() {
    return Runtime::Current().time;
}
double Time::UnscaledTime() {
    return Runtime::Current().unscaledTime;
}
double Time::RealtimeSinceStartup() {
    return Runtime::Current().RealtimeNow();
}
float Time::TimeScale() {
    return Runtime::Current().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales become 0, so game time cannot run backwards. deltaTime was computed at the
    // start of the frame, so a change shows from the next one.
    Runtime::Current().timeScale = std::max(0.0f, scale);
}
int64_t Time::FrameCount() {
    return Runtime::Current().frameCount;
}
int Time::TargetFrameRate() {
    return Runtime::Current().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    Runtime::Current().targetFrameRate = fps;
}

} // namespace engine
