#pragma once
// Waiting for work on other threads in tests without a frame loop: that work posts its answers to the main
// thread's queue, and these drain it until the answer is in.
#include <chrono>
#include <functional>

namespace testsupport {

// How long a test waits for work on other threads: long enough for a loaded machine, short enough that a
// lost answer fails fast.
constexpr std::chrono::seconds kWaitLimit{20};

// Drains the main thread's queue until done() holds or `limit` passes; whether it held.
bool DrainUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = kWaitLimit);
// Keeps draining for a while, to see that nothing more arrives.
void DrainFor(std::chrono::milliseconds duration);

} // namespace testsupport
