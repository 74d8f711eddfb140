#pragma once
// Plain values shared by the render layer: opaque handles, pixel rectangles, formats and blend modes.
// Nothing here knows of SDL or GL.
#include <cstdint>
#include <string_view>

namespace engine {

// Opaque handles issued by a RenderBackend. Id 0 means "none" (for render targets: the screen).
struct TextureHandle {
    uint32_t id = 0;
    constexpr explicit operator bool() const { return id != 0; }
    constexpr bool operator==(const TextureHandle&) const = default;
};

struct ShaderHandle {
    uint32_t id = 0;
    constexpr explicit operator bool() const { return id != 0; }
    constexpr bool operator==(const ShaderHandle&) const = default;
};

struct RenderTargetHandle {
    uint32_t id = 0; // 0: the screen (the window's framebuffer, or the offscreen one when headless)
    constexpr bool IsScreen() const { return id == 0; }
    constexpr bool operator==(const RenderTargetHandle&) const = default;
};

// Integer pixel rectangle, origin at the lower-left corner (GL's convention for viewports and scissors,
// and this layer's convention for texture space).
struct IntRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const IntRect&) const = default;
    constexpr int XMax() const { return x + width; }
    constexpr int YMax() const { return y + height; }
    constexpr bool Empty() const { return width <= 0 || height <= 0; }
    static constexpr IntRect Intersect(const IntRect& a, const IntRect& b) {
        int x0 = a.x > b.x ? a.x : b.x;
        int y0 = a.y > b.y ? a.y : b.y;
        int x1 = a.XMax() < b.XMax() ? a.XMax() : b.XMax();
        int y1 = a.YMax() < b.YMax() ? a.YMax() : b.YMax();
        return {x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0};
    }
};

struct IntSize {
    int width = 0, height = 0;
    constexpr bool operator==(const IntSize&) const = default;
};

enum class PixelFormat : uint8_t {
    RGBA8, // 4 bytes a pixel, straight alpha
    R8,    // 1 byte a pixel: glyph atlases, masks, noise
};

constexpr int BytesPerPixel(PixelFormat format) {
    return format == PixelFormat::RGBA8 ? 4 : 1;
}

enum class TextureFilter : uint8_t { Nearest, Linear };
enum class TextureWrap : uint8_t { Clamp, Repeat, Mirror };

struct TextureSettings {
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;
    constexpr bool operator==(const TextureSettings&) const = default;
};

// Blending of straight-alpha colour onto the target.
enum class BlendMode : uint8_t {
    Opaque,        // no blending
    Alpha,         // src * a + dst * (1 - a)
    Premultiplied, // src + dst * (1 - a)
    Additive,      // src * a + dst
    Multiply,      // src * dst
};

// "Alpha", "Additive", ... (case-sensitive); false for an unknown name.
bool ParseBlendMode(std::string_view text, BlendMode& out);
const char* BlendModeName(BlendMode mode);

} // namespace engine
