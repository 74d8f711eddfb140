/*
 * Encodes a cairo surface as PNG in memory. Cairo hands over the bytes in pieces, and AppendBytes
 * adds each to the vector passed through the closure pointer, which must outlive the write call.
 */
#include "levelgen/PngEncoder.h"

#include <cairo.h>
#include <cstring>
#include <stdexcept>

namespace levelgen {

namespace {
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}
} // namespace

std::vector<uint8_t> PngEncoder::Encode(cairo_surface_t* imageSurface) {
    std::vector<uint8_t> out;
    cairo_surface_flush(imageSurface);
    if (cairo_surface_write_to_png_stream(imageSurface, AppendBytes, &out) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("PNG encoding failed");
    }
    return out;
}

} // namespace levelgen
