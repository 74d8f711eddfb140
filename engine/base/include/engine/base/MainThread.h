#pragma once
// The main thread's work queue: other threads post closures here; the frame loop drains it once a frame.
//
// The engine's objects, their slots, the runtime and its world are main thread only. Debug builds check that
// at their entry points (QM_ASSERT_MAIN_THREAD): a call from any other thread aborts, naming the call,
// instead of racing silently. The check is one compare of thread ids; release builds compile it away.
#include <functional>

namespace engine {

class MainThread {
public:
    // Marks the calling thread as the main thread (the frame loop does this at start-up; until then it is the
    // thread that started the program).
    static void BindToCurrentThread();
    static bool IsCurrent();
    // Thread-safe. The closure runs on the main thread at the next drain.
    static void Post(std::function<void()> work);
    // Runs everything posted so far (work posted while draining waits for the next drain). Returns the count.
    static size_t Drain();
    static size_t Pending();
    // Drops queued work (tests tearing down a runtime).
    static void Clear();

    // Logs that `call` ran on another thread and aborts the program.
    [[noreturn]] static void AbortOffMainThread(const char* call);
};

} // namespace engine

#ifndef NDEBUG
#define QM_ASSERT_MAIN_THREAD(call)                                                                          \
    do {                                                                                                     \
        if (!::engine::MainThread::IsCurrent()) {                                                            \
            ::engine::MainThread::AbortOffMainThread(call);                                                  \
        }                                                                                                    \
    } while (false)
#else
#define QM_ASSERT_MAIN_THREAD(call) static_cast<void>(0)
#endif
