/*
 * Alternates between testing a condition and draining the main thread's queue, up to a deadline on
 * the monotonic clock.
 */
#include "Waiting.h"

#include <thread>

#include "engine/base/MainThread.h"

namespace testsupport {

bool DrainUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        // Sleeps only when nothing was drained, so waiting does not spin.
        if (engine::MainThread::Drain() == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return true;
}

void DrainFor(std::chrono::milliseconds duration) {
    DrainUntil([] { return false; }, duration);
}

} // namespace testsupport
