#pragma once
// A picture of one colour, for tests that load pictures (they link engine_render).
#include <cstdint>

#include "engine/base/Math.h"
#include "engine/render/Bitmap.h"

namespace testsupport {

inline engine::Bitmap SolidPicture(int width, int height, engine::Color color) {
    engine::Bitmap image(width, height, engine::PixelFormat::RGBA8);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = image.PixelAt(x, y);
            p[0] = static_cast<uint8_t>(color.r * 255);
            p[1] = static_cast<uint8_t>(color.g * 255);
            p[2] = static_cast<uint8_t>(color.b * 255);
            p[3] = static_cast<uint8_t>(color.a * 255);
        }
    }
    return image;
}

} // namespace testsupport
