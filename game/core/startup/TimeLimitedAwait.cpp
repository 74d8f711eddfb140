/*
 * Runs the task inside a detached watcher and polls the watcher's shared state once a frame until
 * the task ends, the token is cancelled or the limit passes.
 */
#include "core/startup/TimeLimitedAwait.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/core/Time.h"

namespace {
// Shared by the watcher and the awaiter, because the watcher may outlive the awaiter after a
// timeout or a cancellation.
struct WatchState {
    bool done = false;
    bool abandoned = false; // the awaiter went on after the limit
    std::exception_ptr error;
    std::string what;
};

void LogLateFailure(const WatchState& s) {
    try {
        std::rethrow_exception(s.error);
    } catch (const engine::OperationCanceledException&) {
        // a late start stopped by its token: nothing went wrong
    } catch (const std::exception& e) {
        engine::Log::Exception("[TimeLimitedAwait] " + s.what + " failed after its time limit: " + e.what());
    } catch (...) {
        engine::Log::Exception("[TimeLimitedAwait] " + s.what + " failed after its time limit");
    }
}

// Catches whatever the task throws, as nobody awaits this coroutine; the error goes to the awaiter
// through the state, or to the log once the awaiter has left.
engine::Task<void> Watch(engine::Task<void> task, std::shared_ptr<WatchState> state) {
    try {
        co_await task;
    } catch (...) {
        state->error = std::current_exception();
    }
    state->done = true;
    if (state->abandoned && state->error) {
        LogLateFailure(*state);
    }
}
} // namespace

engine::Task<TimeLimitedAwait::Outcome> TimeLimitedAwait::Await(engine::Task<void> task, double limitSeconds,
                                                                engine::CancellationToken token,
                                                                std::string what) {
    auto state = std::make_shared<WatchState>();
    state->what = std::move(what);
    const double start = engine::Time::RealtimeSinceStartup();
    engine::Task<void> watched = Watch(std::move(task), state);
    std::move(watched).Forget(); // a synchronous start has ended by now
    // Completion is tested first, so a task that has ended counts as ended even when the limit has
    // passed too. A limit of 0 gives up on an unfinished task without waiting a frame.
    while (!state->done) {
        if (token.IsCancellationRequested()) {
            state->abandoned = true;
            co_return Outcome::Cancelled;
        }
        if (engine::Time::RealtimeSinceStartup() - start >= limitSeconds) {
            state->abandoned = true;
            co_return Outcome::TimedOut;
        }
        auto frame = engine::NextFrame();
        co_await frame;
    }
    if (state->error) {
        try {
            std::rethrow_exception(state->error);
        } catch (const engine::OperationCanceledException&) {
            // A cancellation that did not come with this token is passed on to the awaiter like
            // any other failure.
            if (token.IsCancellationRequested()) {
                co_return Outcome::Cancelled;
            }
            throw;
        }
    }
    co_return Outcome::Finished;
}
