/*
 * Checks the first bytes of a PNG and takes its dimensions from fixed offsets, without
 * decompressing anything. The later tests rely on the length test coming first, because BigEndian
 * does not check bounds.
 */
#include "PngHeader.h"

namespace engine {

namespace {
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint32_t kIhdrLength = 13;
constexpr uint32_t kMaxPngDimension = 0x7fffffff; // the PNG specification's own limit

uint32_t BigEndian(std::span<const uint8_t> b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}
} // namespace

std::optional<PngHeader> PngHeader::Read(std::span<const uint8_t> bytes, std::string* error) {
    auto fail = [error](const char* why) {
        if (error) {
            *error = why;
        }
        return std::nullopt;
    };
    // 24 bytes reach the end of the height: 8 signature, 4 length, 4 type, 4 width, 4 height.
    if (bytes.size() < 24) {
        return fail("too short for a PNG header");
    }
    for (size_t i = 0; i < sizeof(kSignature); ++i) {
        if (bytes[i] != kSignature[i]) {
            return fail("not a PNG (bad signature)");
        }
    }
    if (BigEndian(bytes, 8) != kIhdrLength || bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' ||
        bytes[15] != 'R') {
        return fail("not a PNG (no IHDR chunk first)");
    }
    const uint32_t w = BigEndian(bytes, 16);
    const uint32_t h = BigEndian(bytes, 20);
    // The upper limit also keeps the casts to int below from overflowing.
    if (w == 0 || h == 0 || w > kMaxPngDimension || h > kMaxPngDimension) {
        return fail("PNG header with an invalid size");
    }
    PngHeader header;
    header.width = static_cast<int>(w);
    header.height = static_cast<int>(h);
    // Optional: with 24 or 25 bytes both fields stay 0.
    if (bytes.size() >= 26) {
        header.bitDepth = bytes[24];
        header.colorType = bytes[25];
    }
    return header;
}

} // namespace engine
