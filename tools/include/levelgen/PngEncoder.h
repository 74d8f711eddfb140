#pragma once
#include <cstdint>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace levelgen {

class PngEncoder {
public:
    // Throws std::runtime_error when encoding fails.
    static std::vector<uint8_t> Encode(cairo_surface_t* imageSurface);
};

} // namespace levelgen
