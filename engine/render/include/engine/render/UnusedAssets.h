#pragma once
// Releasing the resources nothing references any more, as an awaitable step (Graphics::ReleaseUnusedAssets
// is the immediate form).
#include "engine/core/Cancellation.h"
#include "engine/core/Task.h"
#include "engine/render/Graphics.h"

namespace engine {

// Waits until the frame in progress has ended first, so objects destroyed in it (destruction is deferred to
// the frame's end) have let go of their sprites, then releases what the current runtime's Graphics caches and
// nothing else holds. Ends with nothing released when the runtime has no Graphics.
Task<Graphics::ReleasedAssets> UnloadUnusedAssets(CancellationToken token = {});

} // namespace engine
