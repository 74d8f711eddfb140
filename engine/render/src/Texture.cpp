/*
 * Creates, updates and destroys textures through a RenderBackend. Load decodes a file and hands it
 * to FromBitmap, which hands its pixels to FromPixels, where the rows are flipped and the backend
 * is asked for a handle. Adopt skips those steps and wraps a handle the caller already has. Each
 * Texture keeps a plain pointer to its backend, so the backend has to outlive it.
 */
#include "engine/render/Texture.h"

#include <cstring>
#include <vector>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/render/RenderBackend.h"

namespace engine {

namespace {
// Rows reversed into a new buffer: callers hand in top-down rows, backends take bottom-up ones.
std::vector<uint8_t> FlippedRows(const uint8_t* pixels, int width, int height, int bytesPerPixel) {
    // Widened to size_t before multiplying: 32768 x 32768 at 4 bytes per pixel is 4 GiB, more than
    // a 32-bit int holds.
    const size_t row = static_cast<size_t>(width) * bytesPerPixel;
    std::vector<uint8_t> out(row * height);
    for (int y = 0; y < height; ++y) {
        // With height 3, row 0 goes to 2, row 1 stays and row 2 goes to 0. The source must be
        // tightly packed, with no padding between rows.
        std::memcpy(out.data() + row * (height - 1 - y), pixels + row * y, row);
    }
    return out;
}
} // namespace

std::shared_ptr<Texture> Texture::FromBitmap(RenderBackend& backend, const Bitmap& image,
                                             TextureSettings settings) {
    if (image.Empty()) {
        Log::Error("[Texture::FromBitmap] empty image");
        return nullptr;
    }
    return FromPixels(backend, image.Width(), image.Height(), image.Format(), image.Pixels().data(),
                      settings);
}

std::shared_ptr<Texture> Texture::FromPixels(RenderBackend& backend, int width, int height,
                                             PixelFormat format, const uint8_t* topDownPixels,
                                             TextureSettings settings) {
    if (width <= 0 || height <= 0) {
        Log::Error(engine::Format("[Texture::FromPixels] bad size {0}x{1}", width, height));
        return nullptr;
    }
    TextureHandle handle;
    if (topDownPixels) {
        std::vector<uint8_t> rows = FlippedRows(topDownPixels, width, height, BytesPerPixel(format));
        // The flipped copy is freed when this block ends, so the backend must be done with the
        // pointer by the time CreateTexture returns.
        handle = backend.CreateTexture(width, height, format, settings, rows.data());
    } else {
        // Null pixels are not an error: the backend is asked for a texture of this size without
        // initial data.
        handle = backend.CreateTexture(width, height, format, settings, nullptr);
    }
    if (!handle) {
        Log::Error(
            engine::Format("[Texture::FromPixels] the device refused a {0}x{1} texture", width, height));
        return nullptr;
    }
    return std::shared_ptr<Texture>(
        new Texture(backend, handle, width, height, format, settings, Ownership::Owned));
}

std::shared_ptr<Texture> Texture::Load(RenderBackend& backend, const std::string& path,
                                       TextureSettings settings, std::string* error) {
    std::string reason;
    std::optional<Bitmap> image = Bitmap::DecodeFile(path, &reason);
    if (!image) {
        // Only a decoding failure is reported through error, and only if the caller passed one;
        // failures in FromBitmap go to the log.
        if (error) {
            *error = path + ": " + reason;
        }
        return nullptr;
    }
    auto texture = FromBitmap(backend, *image, settings);
    if (texture) {
        texture->SetDebugName(path);
    }
    return texture;
}

std::shared_ptr<Texture> Texture::Adopt(RenderBackend& backend, TextureHandle handle, int width, int height,
                                        PixelFormat format, TextureSettings settings, Ownership ownership) {
    return std::shared_ptr<Texture>(new Texture(backend, handle, width, height, format, settings, ownership));
}

Texture::Texture(RenderBackend& backend, TextureHandle handle, int width, int height, PixelFormat format,
                 TextureSettings settings, Ownership ownership)
    : m_backend(&backend), m_handle(handle), m_width(width), m_height(height), m_format(format),
      m_settings(settings), m_ownership(ownership) {}

Texture::~Texture() {
    // A handle adopted without Ownership::Owned is left alone here, and whoever supplied it
    // remains responsible for destroying it.
    if (m_ownership == Ownership::Owned && m_handle) {
        m_backend->DestroyTexture(m_handle);
    }
}

void Texture::SetSettings(TextureSettings settings) {
    if (settings == m_settings) {
        return;
    }
    m_settings = settings;
    m_backend->SetTextureSettings(m_handle, settings);
}

bool Texture::Update(IntRect region, const uint8_t* topDownPixels) {
    // The region is never clipped: one that is empty or reaches past an edge is refused whole,
    // before any pixel is read.
    if (region.Empty() || region.x < 0 || region.y < 0 || region.XMax() > m_width ||
        region.YMax() > m_height || !topDownPixels) {
        Log::Error(engine::Format("[Texture::Update] region {0},{1} {2}x{3} outside {4}x{5}", region.x,
                                  region.y, region.width, region.height, m_width, m_height));
        return false;
    }
    // Only the region's own rows are reversed, so topDownPixels holds region.width * region.height
    // pixels, not a full texture.
    std::vector<uint8_t> rows =
        FlippedRows(topDownPixels, region.width, region.height, BytesPerPixel(m_format));
    m_backend->UpdateTexture(m_handle, region, rows.data());
    return true;
}

} // namespace engine
