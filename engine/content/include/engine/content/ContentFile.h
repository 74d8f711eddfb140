#pragma once
// A content file (a bundle) with its manifest beside it. The manifest is written after the content, so it
// marks a complete copy.
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/Manifest.h"

namespace engine {

class ContentFile {
public:
    static constexpr std::string_view kManifestSuffix = ".manifest";

    // "<path>.manifest".
    static std::string ManifestPath(std::string_view contentPath);
    // The content file and its manifest both exist and the file has the manifest's size (no hashing).
    static bool IsPresent(const std::string& path);
    // The parsed manifest beside `path`, or null when missing or malformed.
    static std::optional<Manifest> ReadManifest(const std::string& path);
    // Size and SHA-256 of the file against its manifest. False with the reason in *error.
    static bool Verify(const std::string& path, std::string* error = nullptr);
    // Computes the file's manifest and writes it beside it (atomically). False with the reason in *error.
    static bool WriteManifest(const std::string& path, std::string* error = nullptr);
    // Removes the file and its manifest; true when neither exists afterwards.
    static bool Delete(const std::string& path);
};

} // namespace engine
