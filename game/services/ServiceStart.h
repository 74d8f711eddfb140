#pragma once
// The start shape that most services of this area share: a step routine started on the service itself sets a
// done flag when it has finished; the start task looks at the flag once a frame. Both the flag and a
// cancelled token end the task normally, and so does the service going away (its routine stops with it).
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Task.h"

namespace quillmoor::services {

// Starts routine(complete) on `host` and waits as above.
engine::Task<void> RunStartRoutine(engine::Component* host,
                                   std::function<engine::Routine(std::function<void()> complete)> routine,
                                   engine::CancellationToken token);

} // namespace quillmoor::services
