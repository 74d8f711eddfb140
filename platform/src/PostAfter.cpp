#include "PostAfter.h"

#include <chrono>
#include <memory>

#include "engine/base/MainThread.h"

namespace platform::detail {

namespace {

using SteadyClock = std::chrono::steady_clock;

struct Pending {
    SteadyClock::time_point due;
    std::function<void()> work;
};

// Runs the work once it is due, else posts itself again (each post holds the pending work, which holds
// nothing of the post: no cycle is left behind when the queue is dropped).
void Poll(std::shared_ptr<Pending> pending) {
    if (SteadyClock::now() < pending->due) {
        engine::MainThread::Post([pending] { Poll(pending); });
        return;
    }
    auto run = std::move(pending->work);
    pending->work = nullptr;
    if (run) {
        run();
    }
}

} // namespace

void PostAfter(double seconds, std::function<void()> work) {
    auto pending = std::make_shared<Pending>();
    pending->due = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                            std::chrono::duration<double>(seconds > 0 ? seconds : 0));
    pending->work = std::move(work);
    engine::MainThread::Post([pending] { Poll(pending); });
}

} // namespace platform::detail
