/*
 * Reads a render target back into a top-down RGBA8 bitmap and can save it as a PNG. WritePng
 * checks the destination first, so a bad path is reported before any pixels are read.
 */
#include "engine/render/Screenshot.h"

#include <unistd.h>

#include "engine/base/Format.h"
#include "engine/io/FileSystem.h"
#include "engine/render/RenderBackend.h"

namespace engine {

Bitmap Screenshot::Capture(RenderBackend& backend, RenderTargetHandle target) {
    IntSize size = backend.TargetSize(target);
    return Capture(backend, target, {0, 0, size.width, size.height});
}

Bitmap Screenshot::Capture(RenderBackend& backend, RenderTargetHandle target, IntRect region) {
    IntSize size = backend.TargetSize(target);
    // The region is cut to the target: x 90, width 20 on a target 100 wide becomes width 10. With
    // no overlap the device is not asked at all.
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
    // The image library's own message for these is a bare "couldn't open".
    const size_t slash = path.find_last_of('/');
    // "a.png" gives ".", "/a.png" gives "/" and "out/a.png" gives "out".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    std::optional<std::string> why;
    // The order matters: access is tried only once the folder is known to be a directory, so a
    // missing folder is not reported as unwritable.
    if (FileSystem::DirectoryExists(path)) {
        why = path + " is a directory";
    } else if (std::optional<std::string> folderWhy = FileSystem::WhyNotADirectory(folder)) {
        why = Format("the folder {0} {1}", folder, *folderWhy);
    } else if (::access(folder.c_str(), W_OK) != 0) {
        why = Format("the folder {0} is not writable", folder);
    }
    if (why) {
        if (error) {
            *error = std::move(*why);
        }
        return false;
    }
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
