/*
 * Moves pictures between files or memory and tightly packed pixel arrays, using SDL_image for the
 * codecs. Both decode entry points load the codecs first and pass the resulting surface to
 * FromSurface, which converts it to RGBA8 and copies it out. Saving runs the other way: the pixels
 * are widened to RGBA and wrapped in a temporary surface. Failures come back as an empty optional
 * or false, with the reason in *error when the caller passed one.
 */
#include "engine/render/Bitmap.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cassert>
#include <cstring>
#include <mutex>

namespace engine {

namespace {

// IMG_Init loads the codec libraries lazily and is not safe to race; do it once before any decode.
void EnsureImageCodecs() {
    static std::once_flag s_once;
    std::call_once(s_once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// Takes over the surface: once it is known to be non-null it is freed here, whether or not the
// conversion succeeds. A null surface means the load failed, so the reason is read from SDL_image.
std::optional<Bitmap> FromSurface(SDL_Surface* surface, std::string* error) {
    if (!surface) {
        if (error) {
            *error = IMG_GetError();
        }
        return std::nullopt;
    }
    // RGBA32 names the byte order in memory (R, G, B, A) on little- and big-endian machines alike,
    // which is what lets the rows be copied as they are.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
        if (error) {
            *error = SDL_GetError();
        }
        return std::nullopt;
    }
    Bitmap image(rgba->w, rgba->h, PixelFormat::RGBA8);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    // Copied row by row because an SDL row may be padded (pitch) while rows here are packed end to
    // end.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.PixelAt(0, y), src + static_cast<size_t>(y) * rgba->pitch, image.RowBytes());
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

} // namespace

// A negative side counts as zero for the allocation, and the pixels start zeroed.
Bitmap::Bitmap(int width, int height, PixelFormat format)
    : m_width(width), m_height(height), m_format(format),
      m_pixels(static_cast<size_t>(width > 0 ? width : 0) * (height > 0 ? height : 0) *
               BytesPerPixel(format)) {}

Bitmap::Bitmap(int width, int height, PixelFormat format, std::vector<uint8_t> pixels)
    : m_width(width), m_height(height), m_format(format), m_pixels(std::move(pixels)) {
    assert(m_pixels.size() == static_cast<size_t>(width) * height * BytesPerPixel(format));
}

const uint8_t* Bitmap::PixelAt(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < m_width && y < m_height);
    // Rows are packed, so in an RGBA8 image 4 pixels wide, pixel (2, 1) starts at byte (1 * 4 + 2)
    // * 4 = 24.
    return m_pixels.data() + (static_cast<size_t>(y) * m_width + x) * BytesPerPixel(m_format);
}

uint8_t* Bitmap::PixelAt(int x, int y) {
    assert(x >= 0 && y >= 0 && x < m_width && y < m_height);
    return m_pixels.data() + (static_cast<size_t>(y) * m_width + x) * BytesPerPixel(m_format);
}

void Bitmap::FlipVertically() {
    const size_t row = RowBytes();
    std::vector<uint8_t> scratch(row);
    // Swaps rows from the outside in; with an odd height the middle row stays where it is, and a
    // height of 0 or 1 does nothing.
    for (int top = 0, bottom = m_height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = m_pixels.data() + row * top;
        uint8_t* b = m_pixels.data() + row * bottom;
        std::memcpy(scratch.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, scratch.data(), row);
    }
}

Bitmap Bitmap::ToRgba() const {
    if (m_format == PixelFormat::RGBA8) {
        return *this;
    }
    Bitmap out(m_width, m_height, PixelFormat::RGBA8);
    // One source byte per pixel becomes an opaque grey: 100 turns into 100, 100, 100, 255.
    for (size_t i = 0, n = static_cast<size_t>(m_width) * m_height; i < n; ++i) {
        uint8_t v = m_pixels[i];
        out.m_pixels[i * 4 + 0] = v;
        out.m_pixels[i * 4 + 1] = v;
        out.m_pixels[i * 4 + 2] = v;
        out.m_pixels[i * 4 + 3] = 255;
    }
    return out;
}

std::optional<Bitmap> Bitmap::DecodeFile(const std::string& path, std::string* error) {
    EnsureImageCodecs();
    return FromSurface(IMG_Load(path.c_str()), error);
}

std::optional<Bitmap> Bitmap::DecodeMemory(std::span<const uint8_t> bytes, std::string* error) {
    EnsureImageCodecs();
    // SDL reads the caller's bytes in place, so they must stay valid until the decode below has
    // finished.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        if (error) {
            *error = SDL_GetError();
        }
        return std::nullopt;
    }
    // The 1 hands rw to SDL_image, which closes it even when decoding fails.
    return FromSurface(IMG_Load_RW(rw, 1), error);
}

bool Bitmap::SavePng(const std::string& path, std::string* error) const {
    if (Empty()) {
        if (error) {
            *error = "empty image";
        }
        return false;
    }
    EnsureImageCodecs();
    Bitmap rgba = ToRgba();
    // The surface borrows rgba's pixels instead of copying them, so rgba must outlive it; freeing
    // the surface leaves that memory alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.m_pixels.data(), m_width, m_height, 32,
                                                              rgba.RowBytes(), SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        if (error) {
            *error = SDL_GetError();
        }
        return false;
    }
    int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
        if (error) {
            *error = IMG_GetError();
        }
        return false;
    }
    return true;
}

} // namespace engine
