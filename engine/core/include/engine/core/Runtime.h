#pragma once
// One running instance of the engine: the object world, time, routines, tasks and the frame loop. Exactly one
// is current at a time; tests create one per test and step it with a fixed delta. Main thread only (debug
// builds abort on a call from another thread; workers reach it through MainThread::Post).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Event.h"

namespace engine {

class World;
class RoutineScheduler;
class TaskScheduler;
class SceneLoader;

// Per-runtime state of a module above core (the tween manager, ...): made on first use through
// Runtime::Service<T>() and destroyed with its runtime, after the objects, routines and tasks, newest first.
class RuntimeService {
public:
    virtual ~RuntimeService() = default;
};

// The order of work inside one frame.
enum class FramePhase : uint8_t {
    Input,    // platform events, pointer and keys
    Update,   // (Start and Update of components run here, after the Input hooks)
    Routines, // step routines and task continuations
    Tweens,
    LateUpdate, // (LateUpdate of components runs first)
    Layout,     // UI layout rebuild
    Render,
    EndOfFrame, // end-of-frame routines run first
    Count
};

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    static Runtime& Current();
    static bool HasCurrent();

    // One frame advancing `unscaledDelta` seconds (fixed-step mode, tests).
    void Step(double unscaledDelta);
    void StepFrames(int frames, double unscaledDelta);
    // One frame measured against the real clock (the interactive loop).
    void StepRealtime();
    // Sleeps what is left of the last frame's budget for the target frame rate.
    void WaitForNextFrame();

    using HookId = uint64_t;
    HookId AddHook(FramePhase phase, std::function<void()> fn, int order = 0);
    void RemoveHook(HookId id);

    // Application notifications (also sent to every component).
    void NotifyFocus(bool hasFocus);
    void NotifyPause(bool paused);
    void RequestQuit();
    bool QuitRequested() const { return m_quitRequested; }
    Event<bool> OnFocusChanged;
    Event<> OnQuit; // raised once, when quitting begins

    World& GetWorld() { return *m_world; }
    RoutineScheduler& Routines() { return *m_routines; }
    TaskScheduler& Tasks() { return *m_tasks; }
    SceneLoader& Scenes() { return *m_scenes; }

    // The runtime's instance of T (a RuntimeService with a default constructor), made on first use.
    template <class T> T& Service() {
        if (T* found = FindService<T>()) {
            return *found;
        }
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        m_services.push_back(std::move(owned));
        return ref;
    }
    // The instance of T if one was made, else null.
    template <class T> T* FindService() const {
        for (auto& s : m_services) {
            if (auto* t = dynamic_cast<T*>(s.get())) {
                return t;
            }
        }
        return nullptr;
    }

    // [Time state, read through engine::Time]
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
    double time = 0, unscaledTime = 0, realtime = 0;
    int64_t frameCount = 0;
    int targetFrameRate = 60;

    // Real time since start: the fixed-step total in fixed-step runs, the live clock otherwise.
    double RealtimeNow() const;

private:
    void RunHooks(FramePhase phase);
    void StepInternal(double unscaledDelta);

    std::unique_ptr<World> m_world;
    std::unique_ptr<RoutineScheduler> m_routines;
    std::unique_ptr<TaskScheduler> m_tasks;
    std::unique_ptr<SceneLoader> m_scenes;
    std::vector<std::unique_ptr<RuntimeService>> m_services;
    struct Hook {
        HookId id;
        int order;
        std::shared_ptr<const std::function<void()>> fn; // shared: a running hook outlives its removal
    };
    std::vector<Hook> m_hooks[static_cast<int>(FramePhase::Count)];
    std::vector<Hook> m_dueHooks; // scratch of RunHooks
    HookId m_nextHook = 1;
    bool m_quitRequested = false;
    bool m_fixedStep = true;
    double m_realStart = 0;
    double m_lastRealStep = -1;
    double m_frameStart = -1; // steady clock when the last frame began, fixed-step or not (frame pacing)
    Runtime* m_previous = nullptr;
};

} // namespace engine
