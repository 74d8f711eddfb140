#pragma once
// The small text file beside every content file ("<file>.manifest"): "Key: value" lines with the format
// version, the content's size in bytes and its SHA-256 (docs/content-format.md, "Manifests"). Reading is
// tolerant: unknown lines are skipped (later versions may add some) and "\r\n" is accepted.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Manifest {
public:
    static constexpr int kVersion = 1;

    int version = kVersion;
    uint64_t contentSize = 0;
    std::string sha256; // 64 lower-case hex digits

    // Null when ContentSize or SHA256 is missing or malformed (the version defaults to 1).
    static std::optional<Manifest> Parse(std::string_view text);
    // "ManifestFileVersion: 1\nContentSize: <n>\nSHA256: <hex>\n".
    std::string ToText() const;

    static Manifest Of(std::span<const uint8_t> content);
    // Streams the file through the digest. Null (with the reason in *error) when it cannot be read.
    static std::optional<Manifest> OfFile(const std::string& path, std::string* error = nullptr);
    static std::string Sha256Hex(std::span<const uint8_t> content);

    bool Matches(std::span<const uint8_t> content) const;
    bool operator==(const Manifest&) const = default;
};

} // namespace engine
