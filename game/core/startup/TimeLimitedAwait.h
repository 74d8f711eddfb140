#pragma once
// Awaits a start task for a bounded time, so that a start that never ends cannot hold the start-up forever.
// The task is checked at once and then once a frame against real time; when the limit passes, the task goes
// on in the background and its end is ignored (a late failure is still logged as an exception, naming
// `what`). A failure before the limit reaches the awaiter.
#include <string>

#include "engine/core/Task.h"

class TimeLimitedAwait {
public:
    enum class Outcome { Finished, TimedOut, Cancelled };

    // Cancelled: `token` was cancelled first (or the task ended by that cancellation).
    static engine::Task<Outcome> Await(engine::Task<void> task, double limitSeconds,
                                       engine::CancellationToken token, std::string what);
};
