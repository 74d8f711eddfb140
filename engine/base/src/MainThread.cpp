#include "engine/base/MainThread.h"

#include "engine/base/Log.h"

#include <deque>
#include <mutex>
#include <thread>

namespace engine {
namespace {
struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> items;
    std::thread::id owner = std::this_thread::get_id();
};
Queue& Q() {
    static Queue* q = new Queue();
    return *q;
}
} // namespace

void MainThread::BindToCurrentThread() {
    Q().owner = std::this_thread::get_id();
}
bool MainThread::IsCurrent() {
    return std::this_thread::get_id() == Q().owner;
}

void MainThread::Post(std::function<void()> work) {
    std::lock_guard lock(Q().mutex);
    Q().items.push_back(std::move(work));
}

size_t MainThread::Drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(Q().mutex);
        batch.swap(Q().items);
    }
    for (auto& fn : batch) {
        RunLoggingExceptions(fn);
    }
    return batch.size();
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
