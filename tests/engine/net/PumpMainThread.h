#pragma once
// There is no frame loop in these tests: drain the main thread's queue in a loop until a condition holds.
#include "engine/base/MainThread.h"

#include <chrono>
#include <thread>

namespace nettest {

inline constexpr auto kPumpTimeout = std::chrono::seconds(10);

// Drains until done() is true or the timeout passes. Returns done().
template <class Done> bool PumpUntil(Done done, std::chrono::milliseconds timeout = kPumpTimeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        engine::MainThread::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Keeps draining for a while (to see that nothing more arrives).
inline void PumpFor(std::chrono::milliseconds duration) {
    PumpUntil([] { return false; }, duration);
}

} // namespace nettest
