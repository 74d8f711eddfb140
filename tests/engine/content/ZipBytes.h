#pragma once
// Zip archives written byte by byte for tests, so that they can hold what no well-behaved writer produces:
// any entry name (traversal, absolute, backslashes, repeats), declared sizes that lie, truncation.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace contenttest {

class ZipBytes {
public:
    enum class Method : uint16_t { Store = 0, Deflate = 8 };

    // A stored entry.
    ZipBytes& Add(std::string name, const std::vector<uint8_t>& bytes);
    ZipBytes& Add(std::string name, const std::string& text);
    // A deflate entry written as uncompressed deflate blocks (valid deflate, no compression needed).
    // `declaredSize` overrides the inflated size written in the headers.
    ZipBytes& AddDeflated(std::string name, const std::vector<uint8_t>& bytes,
                          std::optional<uint32_t> declaredSize = std::nullopt);
    std::vector<uint8_t> Finish() const;

    static uint32_t Crc32(const std::vector<uint8_t>& bytes);
    static std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
    // Overwrites the inflated size of entry `index` in both its local header and the central directory of a
    // well-formed archive without zip64 (for archives made by libzip).
    static void PatchDeclaredSize(std::vector<uint8_t>& zip, size_t index, uint32_t size);

private:
    struct Entry {
        std::string name;
        std::vector<uint8_t> data; // as stored
        Method method;
        uint32_t crc;
        uint32_t size;
    };
    std::vector<Entry> m_entries;
};

// A PNG header (signature and IHDR chunk) of the given size, followed by nothing: enough for a reader
// that checks sizes before decoding.
std::vector<uint8_t> PngHeaderOnly(uint32_t width, uint32_t height);

} // namespace contenttest
