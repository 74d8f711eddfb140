#pragma once
// A picture in CPU memory: rows top-down (as image files store them), tightly packed. Decoding and
// encoding need no GL, so they may run on a worker thread; uploading happens on the main thread
// (Texture).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, PixelFormat format); // zero-filled
    Bitmap(int width, int height, PixelFormat format, std::vector<uint8_t> pixels);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    PixelFormat Format() const { return m_format; }
    bool Empty() const { return m_width <= 0 || m_height <= 0; }
    int RowBytes() const { return m_width * BytesPerPixel(m_format); }
    const std::vector<uint8_t>& Pixels() const { return m_pixels; }
    std::vector<uint8_t>& Pixels() { return m_pixels; }

    // (x, y) with y counted from the top row. No bounds check beyond an assert.
    const uint8_t* PixelAt(int x, int y) const;
    uint8_t* PixelAt(int x, int y);

    // Every row in reverse order (GL reads and uploads rows bottom-up).
    void FlipVertically();
    // An RGBA copy (R8 becomes grey with opaque alpha).
    Bitmap ToRgba() const;

    // Thread-safe. Decodes any format SDL2_image reads into RGBA8.
    static std::optional<Bitmap> DecodeFile(const std::string& path, std::string* error = nullptr);
    static std::optional<Bitmap> DecodeMemory(std::span<const uint8_t> bytes, std::string* error = nullptr);
    // Thread-safe. R8 is written as grey.
    bool SavePng(const std::string& path, std::string* error = nullptr) const;

private:
    int m_width = 0;
    int m_height = 0;
    PixelFormat m_format = PixelFormat::RGBA8;
    std::vector<uint8_t> m_pixels;
};

} // namespace engine
