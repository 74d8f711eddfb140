#pragma once
// A small pool of worker threads for blocking work (file writes, decoding). Workers never touch engine
// objects: they hand results back with MainThread::Post.
#include <functional>

namespace engine {

class ThreadPool {
public:
    static constexpr int kDefaultWorkers = 3;
    // Thread-safe. Starts the shared pool on first use.
    static void Run(std::function<void()> work);
    // Waits until every queued job has run (tests, shutdown).
    static void WaitIdle();
    static void Shutdown();
};

} // namespace engine
