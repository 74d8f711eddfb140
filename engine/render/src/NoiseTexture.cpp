/*
 * Makes a square, tileable greyscale noise image that depends only on size and seed. Generate sums
 * several octaves of smoothed lattice noise per texel, then replaces the sums by their ranks so
 * that grey levels are spread evenly.
 */
#include "engine/render/NoiseTexture.h"

#include "engine/base/Math.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace engine {

namespace {

// Integer hash of a lattice point: the same seed gives the same noise on every platform.
uint32_t HashLattice(int x, int y, uint32_t seed) {
    uint32_t h = seed ^ (static_cast<uint32_t>(x) * 0x8da6b343u) ^ (static_cast<uint32_t>(y) * 0xd8163841u);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

float LatticeValue(int x, int y, int period, uint32_t seed) {
    // The second remainder handles negatives: with period 4, -1 becomes 3 and 4 becomes 0.
    x = ((x % period) + period) % period; // wrap so the texture tiles
    y = ((y % period) + period) % period;
    return static_cast<float>(HashLattice(x, y, seed) & 0xffffu) / 65535.0f;
}

// Has zero slope at 0 and 1, which hides creases along cell borders; 0.25 gives 0.15625.
float Smooth(float t) {
    return t * t * (3 - 2 * t);
}

float ValueNoise(float x, float y, int period, uint32_t seed) {
    int x0 = static_cast<int>(std::floor(x));
    int y0 = static_cast<int>(std::floor(y));
    float tx = Smooth(x - static_cast<float>(x0));
    float ty = Smooth(y - static_cast<float>(y0));
    float a = LatticeValue(x0, y0, period, seed);
    // x0 + 1 may equal period; LatticeValue wraps it to column 0, so opposite edges join.
    float b = LatticeValue(x0 + 1, y0, period, seed);
    float c = LatticeValue(x0, y0 + 1, period, seed);
    float d = LatticeValue(x0 + 1, y0 + 1, period, seed);
    return math::Lerp(math::Lerp(a, b, tx), math::Lerp(c, d, tx), ty);
}

} // namespace

Bitmap NoiseTexture::Generate(int size, uint32_t seed) {
    Bitmap image(size, size, PixelFormat::R8);
    if (size <= 0) {
        return image;
    }
    const size_t count = static_cast<size_t>(size) * size;
    std::vector<float> values(count);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float sum = 0;
            float amplitude = 1;
            int cells = kBaseCells;
            for (int octave = 0; octave < kOctaves; ++octave) {
                float fx = static_cast<float>(x) * cells / size;
                float fy = static_cast<float>(y) * cells / size;
                // Passing cells as the period makes each octave tile, and the changed seed keeps
                // octaves from repeating one pattern.
                sum += amplitude * ValueNoise(fx, fy, cells, seed + static_cast<uint32_t>(octave) * 7919u);
                amplitude *= 0.5f;
                cells *= 2;
            }
            values[static_cast<size_t>(y) * size + x] = sum;
        }
    }
    // Rank every texel and write its rank: the histogram becomes flat, the pattern stays.
    std::vector<uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0u);
    // Stable, so equal sums keep texel order and the result is repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return values[a] < values[b]; });
    auto& pixels = image.Pixels();
    for (size_t rank = 0; rank < count; ++rank) {
        // Rounds to nearest: four texels get 0, 85, 170 and 255. A single texel gets 0, avoiding a
        // division by zero.
        pixels[order[rank]] =
            static_cast<uint8_t>(count > 1 ? (rank * 255 + (count - 1) / 2) / (count - 1) : 0);
    }
    return image;
}

} // namespace engine
