#include "engine/render/Screenshot.h"

#include "engine/render/RenderBackend.h"

namespace engine {

Bitmap Screenshot::Capture(RenderBackend& backend, RenderTargetHandle target) {
    IntSize size = backend.TargetSize(target);
    return Capture(backend, target, {0, 0, size.width, size.height});
}

Bitmap Screenshot::Capture(RenderBackend& backend, RenderTargetHandle target, IntRect region) {
    IntSize size = backend.TargetSize(target);
    IntRect clamped = IntRect::Intersect(region, {0, 0, size.width, size.height});
    if (clamped.Empty()) {
        return {};
    }
    Bitmap image(clamped.width, clamped.height, PixelFormat::RGBA8, backend.ReadPixels(target, clamped));
    image.FlipVertically(); // the device reads bottom-up; files are top-down
    return image;
}

bool Screenshot::WritePng(RenderBackend& backend, RenderTargetHandle target, const std::string& path,
                          std::string* error) {
    Bitmap image = Capture(backend, target);
    if (image.Empty()) {
        if (error) {
            *error = "the target has no pixels";
        }
        return false;
    }
    return image.SavePng(path, error);
}

} // namespace engine
