/*
 * Runs queued jobs on worker threads that start with the first call needing them. Run adds a job
 * and wakes a worker, WaitIdle blocks until nothing is queued or running, and Shutdown lets the
 * workers empty the queue before joining them. A later Run starts a new pool.
 */
#include "engine/base/ThreadPool.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {
struct Pool {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> jobs;
    std::vector<std::thread> threads;
    int busy = 0;
    bool stopping = false;

    void Start() {
        for (int i = 0; i < ThreadPool::kDefaultWorkers; ++i) {
            threads.emplace_back([this] { Loop(); });
        }
    }
    void Loop() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stopping || !jobs.empty(); });
                // When stopping, a worker leaves only once the queue is empty.
                if (jobs.empty()) {
                    return;
                }
                job = std::move(jobs.front());
                jobs.pop_front();
                // Counted under the lock that popped the job, so WaitIdle cannot see an empty
                // queue while the job is uncounted.
                ++busy;
            }
            try {
                // An exception leaving the thread function would end the program.
                job();
            } catch (const std::exception& e) {
                Log::Exception(std::string("[ThreadPool] ") + e.what());
            } catch (...) {
                Log::Exception("[ThreadPool] unknown exception");
            }
            {
                std::lock_guard lock(mutex);
                --busy;
                if (busy == 0 && jobs.empty()) {
                    idle.notify_all();
                }
            }
        }
    }
};
std::mutex g_poolMutex;
Pool* g_pool = nullptr;

Pool& P() {
    std::lock_guard lock(g_poolMutex);
    if (!g_pool) {
        g_pool = new Pool();
        g_pool->Start();
    }
    return *g_pool;
}
} // namespace

void ThreadPool::Run(std::function<void()> work) {
    Pool& p = P();
    {
        std::lock_guard lock(p.mutex);
        p.jobs.push_back(std::move(work));
    }
    p.wake.notify_one();
}

// Must not be called from a job: that job counts as busy and would wait for itself.
void ThreadPool::WaitIdle() {
    Pool& p = P();
    std::unique_lock lock(p.mutex);
    p.idle.wait(lock, [&p] { return p.busy == 0 && p.jobs.empty(); });
}

void ThreadPool::Shutdown() {
    Pool* p;
    {
        std::lock_guard lock(g_poolMutex);
        p = g_pool;
        g_pool = nullptr;
    }
    if (!p) {
        return;
    }
    {
        std::lock_guard lock(p->mutex);
        // Set under the mutex, so a worker about to sleep cannot miss it.
        p->stopping = true;
    }
    p->wake.notify_all();
    for (auto& t : p->threads) {
        t.join();
    }
    delete p;
}

} // namespace engine
