#pragma once
// Builds a zip archive in memory with byte-for-byte reproducible output: entries in the order they are
// added, a fixed timestamp (1980-01-01 00:00), fixed attributes and a fixed compression level.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace levelgen {

class ZipWriter {
public:
    enum class Method { Store, Deflate };
    static constexpr size_t kMaxNameLength = 100;

    // Entry names are flat: letters, digits, '_', '-' and '.'; anything else throws std::runtime_error.

    void Add(std::string name, std::vector<uint8_t> bytes, Method method);
    // Throws std::runtime_error when libzip fails.
    std::vector<uint8_t> Finish() const;

private:
    struct Entry {
        std::string name;
        std::vector<uint8_t> bytes;
        Method method;
    };
    std::vector<Entry> m_entries;
};

} // namespace levelgen
