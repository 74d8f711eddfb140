#pragma once
// The size of a PNG read from its signature and IHDR chunk, so that a picture can be refused before any of
// it is decoded.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

struct PngHeader {
    static constexpr size_t kBytes = 33; // signature (8) + IHDR length, type, data (21) + CRC (4)

    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colorType = 0;

    // Null with the reason in *error when the bytes do not start like a PNG.
    static std::optional<PngHeader> Read(std::span<const uint8_t> bytes, std::string* error);
};

} // namespace engine
