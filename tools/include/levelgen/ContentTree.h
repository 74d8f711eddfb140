#pragma once
// Writes content files below an output root: whole-file writes through a temporary file and a rename,
// every content file followed by its manifest, and only relative paths that stay below the root.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace levelgen {

class ContentTree {
public:
    // The product folder and the bundle root below a content server's base address.
    static constexpr std::string_view kServerStreamingAssets = "Marrowfen/StreamingAssets/Android/";
    static constexpr std::string_view kServerBundles = "Marrowfen/StreamingAssets/Android/bundles";
    static constexpr std::string_view kServerNewBundles = "Marrowfen/StreamingAssets/Android/bundles_new";
    static constexpr std::string_view kManifestSuffix = ".manifest";

    // True for "a/b/c" made of letters, digits, '_', '-' and '.', without empty, "." or ".." parts.
    static bool IsSafeRelativePath(std::string_view path);

    // Throws std::runtime_error on an unsafe path or a failed write.
    static void WriteFile(const std::filesystem::path& root, std::string_view relative,
                          const std::vector<uint8_t>& bytes);
    static void WriteWithManifest(const std::filesystem::path& root, std::string_view relative,
                                  const std::vector<uint8_t>& bytes);
    // Removes a folder below the root (if present), so a fresh write leaves no stale files behind.
    static void Clear(const std::filesystem::path& root, std::string_view relative);
    // Serves the same bundles under the server's alternative bundle root.
    static void LinkNewBundles(const std::filesystem::path& serverRoot);
};

} // namespace levelgen
