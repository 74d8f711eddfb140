#include "engine/render/UnusedAssets.h"

namespace engine {

Task<Graphics::ReleasedAssets> UnloadUnusedAssets(CancellationToken token) {
    // Two frame boundaries: a call made outside a frame has the next frame's end still ahead of it, and
    // that is where the objects it may have just destroyed go.
    co_await NextFrame(token);
    co_await NextFrame(token);
    Graphics* graphics = Graphics::Find();
    co_return graphics ? graphics->ReleaseUnusedAssets() : Graphics::ReleasedAssets{};
}

} // namespace engine
