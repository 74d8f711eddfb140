#include "engine/base/MainThread.h"

#include "engine/base/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {
struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> items;
    // The batch being run, kept between drains with its capacity: work is posted most frames (audio, file
    // and network answers), and a fresh container per drain would allocate each time.
    std::vector<std::function<void()>> running;
    bool draining = false; // a drain started by posted work runs with a batch of its own
};
Queue& Q() {
    static Queue* q = new Queue();
    return *q;
}
// Atomic: debug builds read it on every checked call, from whichever thread makes it.
std::atomic<std::thread::id>& Owner() {
    static std::atomic<std::thread::id> owner{std::this_thread::get_id()};
    return owner;
}
// Taken during static initialisation, which runs on the thread that starts the program, so that a first
// check made by a worker cannot claim the role.
[[maybe_unused]] const bool g_ownerTakenAtStartup = (Owner(), true);
} // namespace

void MainThread::BindToCurrentThread() {
    Owner().store(std::this_thread::get_id(), std::memory_order_relaxed);
}
bool MainThread::IsCurrent() {
    return std::this_thread::get_id() == Owner().load(std::memory_order_relaxed);
}

void MainThread::AbortOffMainThread(const char* call) {
    std::ostringstream thread;
    thread << std::this_thread::get_id();
    const std::string message = std::string("[MainThread] ") + call + " called on thread " + thread.str() +
                                ", not the main thread: it is main thread only";
    // The log's sinks first (a log file keeps it); a second violation on the way there (a listener breaking
    // the rule too) goes straight to the abort.
    static thread_local bool aborting = false;
    if (!aborting) {
        aborting = true;
        Log::Error(message);
    }
    std::fprintf(stderr, "%s\n", message.c_str()); // also when the log's standard-error sink is off
    std::fflush(stderr);
    std::abort();
}

void MainThread::Post(std::function<void()> work) {
    std::lock_guard lock(Q().mutex);
    Q().items.push_back(std::move(work));
}

size_t MainThread::Drain() {
    Queue& q = Q();
    if (q.draining) {
        std::vector<std::function<void()>> nested;
        {
            std::lock_guard lock(q.mutex);
            nested.swap(q.items);
        }
        for (auto& fn : nested) {
            RunLoggingExceptions(fn);
        }
        return nested.size();
    }
    {
        std::lock_guard lock(q.mutex);
        q.running.swap(q.items); // both keep their capacity
    }
    q.draining = true;
    for (auto& fn : q.running) {
        RunLoggingExceptions(fn);
    }
    q.draining = false;
    const size_t count = q.running.size();
    q.running.clear();
    return count;
}

size_t MainThread::Pending() {
    std::lock_guard lock(Q().mutex);
    return Q().items.size();
}

void MainThread::Clear() {
    std::lock_guard lock(Q().mutex);
    Q().items.clear();
}

} // namespace engine
