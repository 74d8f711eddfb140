/*
 * Starts a routine on a component and returns a task that checks, once a frame, the flag set by
 * the routine's callback.
 */
#include "services/ServiceStart.h"

namespace quillmoor::services {

namespace {
engine::Task<void> WaitForDone(std::shared_ptr<bool> done, engine::Handle<engine::Component> host,
                               engine::CancellationToken token) {
    while (!*done && !token.IsCancellationRequested() && host.IsAlive()) {
        auto frame = engine::NextFrame();
        co_await frame;
    }
}
} // namespace

engine::Task<void> RunStartRoutine(engine::Component* host,
                                   std::function<engine::Routine(std::function<void()> complete)> routine,
                                   engine::CancellationToken token) {
    auto done = std::make_shared<bool>(false);
    // The routine is started during the call itself, not when the returned task is awaited,
    // because this function is not a coroutine.
    host->StartCoroutine(routine([done] { *done = true; }));
    return WaitForDone(done, engine::Handle<engine::Component>(host), std::move(token));
}

} // namespace quillmoor::services
