#pragma once
// The noise behind the dissolve effects: tileable fractal value noise, reshaped so that its values are
// spread evenly over 0..255 (a dissolve level of 0.3 then removes about 30 % of the sprite).
#include <cstdint>

#include "engine/render/Bitmap.h"

namespace engine {

class NoiseTexture {
public:
    static constexpr int kOctaves = 4;
    static constexpr int kBaseCells = 8; // lattice cells across the first octave

    // R8 image of size x size; the same seed gives the same bytes.
    static Bitmap Generate(int size, uint32_t seed);
};

} // namespace engine
