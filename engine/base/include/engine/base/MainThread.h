#pragma once
// The main thread's work queue: other threads post closures here; the frame loop drains it once a frame.
#include <functional>

namespace engine {

class MainThread {
public:
    // Marks the calling thread as the main thread (the frame loop does this at start-up).
    static void BindToCurrentThread();
    static bool IsCurrent();
    // Thread-safe. The closure runs on the main thread at the next drain.
    static void Post(std::function<void()> work);
    // Runs everything posted so far (work posted while draining waits for the next drain). Returns the count.
    static size_t Drain();
    static size_t Pending();
    // Drops queued work (tests tearing down a runtime).
    static void Clear();
};

} // namespace engine
