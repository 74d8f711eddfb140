#pragma once
// Reading a render target (or the screen) back into a top-down RGBA image and writing it as PNG.
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class RenderBackend;

class Screenshot {
public:
    // The whole target; rows top-down like the file that will be written.
    static Bitmap Capture(RenderBackend& backend, RenderTargetHandle target = {});
    // A region (target pixels, y-up), clamped to the target.
    static Bitmap Capture(RenderBackend& backend, RenderTargetHandle target, IntRect region);
    // False with the reason in `error`: among others "<path> is a directory", "the folder <folder> does not
    // exist", "the folder <folder> is not writable".
    static bool WritePng(RenderBackend& backend, RenderTargetHandle target, const std::string& path,
                         std::string* error = nullptr);
};

} // namespace engine
