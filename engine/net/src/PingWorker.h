#pragma once
// The thread that sends ICMP echoes, one ping at a time.
#include "engine/net/PingOperation.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {

class PingWorker {
public:
    static PingWorker& Instance();

    void Submit(std::shared_ptr<PingOperation> op);
    void Shutdown();

private:
    using Clock = std::chrono::steady_clock;
    struct Job {
        std::shared_ptr<PingOperation> op;
        Clock::time_point deadline;
    };
    struct Outcome {
        PingResult result;
        int timeMs;
    };

    PingWorker() = default;
    void Run();
    Outcome Execute(const Job& job);
    bool IsStopping();
    static void PostCompletion(const std::shared_ptr<PingOperation>& op, Outcome outcome);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;  // guarded by m_mutex
    bool m_stopping = false; // guarded by m_mutex
    std::thread m_thread;
};

} // namespace engine
