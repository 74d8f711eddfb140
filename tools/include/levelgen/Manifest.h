#pragma once
// The small text file written beside every content file ("<file>.manifest"): format version, content
// size in bytes and SHA-256 of the content. The game only tests that it exists (it marks a complete
// copy in the cache); tools and tests can check it against the content.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace levelgen {

class Manifest {
public:
    static constexpr int kVersion = 1;

    int version = kVersion;
    uint64_t size = 0;
    std::string sha256; // 64 lower-case hex digits

    static Manifest Of(const std::vector<uint8_t>& content);
    static std::optional<Manifest> Parse(std::string_view text);
    static std::string Sha256Hex(const std::vector<uint8_t>& content);

    std::string ToText() const;
    bool Matches(const std::vector<uint8_t>& content) const;
};

} // namespace levelgen
