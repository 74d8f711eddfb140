#pragma once
// A texture owned by a RenderBackend. Texture space is y-up: texel (0, 0) is the lower-left corner of
// the picture, so sprite rectangles, UVs and render-target contents share one convention. Images and
// pixel arrays handed in are top-down (as files store them) and are flipped on upload.
#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class RenderBackend;

class Texture {
public:
    // Main thread. Null (and a logged error) when the image is empty.
    static std::shared_ptr<Texture> FromBitmap(RenderBackend& backend, const Bitmap& image,
                                               TextureSettings settings = {});
    // Main thread. topDownPixels holds width * height pixels of the format; null gives a zeroed texture.
    static std::shared_ptr<Texture> FromPixels(RenderBackend& backend, int width, int height,
                                               PixelFormat format, const uint8_t* topDownPixels,
                                               TextureSettings settings = {});
    // Decode and upload in one go on the main thread (decode off the main thread with Bitmap::DecodeFile).
    static std::shared_ptr<Texture> Load(RenderBackend& backend, const std::string& path,
                                         TextureSettings settings = {}, std::string* error = nullptr);
    // Takes ownership of an existing handle (a render target's colour texture stays owned by the target).
    enum class Ownership : uint8_t { Owned, Borrowed };
    static std::shared_ptr<Texture> Adopt(RenderBackend& backend, TextureHandle handle, int width, int height,
                                          PixelFormat format, TextureSettings settings, Ownership ownership);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Vec2 Size() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    PixelFormat Format() const { return m_format; }
    TextureHandle Handle() const { return m_handle; }
    const TextureSettings& Settings() const { return m_settings; }
    void SetSettings(TextureSettings settings);

    // Replaces a sub-rectangle (texture space, y-up) with top-down rows of this texture's format
    // (a glyph atlas adds glyphs this way). False when the region falls outside the texture.
    bool Update(IntRect region, const uint8_t* topDownPixels);

    const std::string& DebugName() const { return m_debugName; }
    void SetDebugName(std::string name) { m_debugName = std::move(name); }

private:
    Texture(RenderBackend& backend, TextureHandle handle, int width, int height, PixelFormat format,
            TextureSettings settings, Ownership ownership);

    RenderBackend* m_backend;
    TextureHandle m_handle;
    int m_width;
    int m_height;
    PixelFormat m_format;
    TextureSettings m_settings;
    Ownership m_ownership;
    std::string m_debugName;
};

} // namespace engine
