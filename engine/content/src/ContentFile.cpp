/*
 * Pairs a content file with a manifest beside it that records its size and SHA-256. WriteManifest
 * makes the record from the file on disk, IsPresent compares sizes only, and Verify recomputes
 * both values and compares them. A missing or unparsable manifest counts as no valid copy in
 * either check.
 */
#include "engine/content/ContentFile.h"

#include "engine/base/Format.h"
#include "engine/io/FileSystem.h"

namespace engine {

std::string ContentFile::ManifestPath(std::string_view contentPath) {
    return std::string(contentPath) + std::string(kManifestSuffix);
}

std::optional<Manifest> ContentFile::ReadManifest(const std::string& path) {
    std::optional<std::string> text = FileSystem::ReadAllText(ManifestPath(path));
    return text ? Manifest::Parse(*text) : std::nullopt;
}

bool ContentFile::IsPresent(const std::string& path) {
    if (!FileSystem::FileExists(path)) {
        return false;
    }
    std::optional<Manifest> manifest = ReadManifest(path);
    std::optional<uint64_t> size = FileSystem::FileSize(path);
    // Cheap test that does not hash the content: a file cut short fails it, but changed bytes of
    // the same length pass, and only Verify catches those.
    return manifest && size && *size == manifest->contentSize;
}

bool ContentFile::Verify(const std::string& path, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) {
            *error = std::move(why);
        }
        return false;
    };
    std::optional<Manifest> manifest = ReadManifest(path);
    if (!manifest) {
        return fail(path + ": no readable manifest");
    }
    std::string why;
    std::optional<Manifest> actual = Manifest::OfFile(path, &why);
    if (!actual) {
        return fail(path + ": " + why);
    }
    // Size is compared before the hash, so a truncated file gets a message with both byte counts
    // instead of a bare hash mismatch.
    if (actual->contentSize != manifest->contentSize) {
        return fail(Format("{0}: {1} bytes, its manifest says {2}", path, actual->contentSize,
                           manifest->contentSize));
    }
    if (actual->sha256 != manifest->sha256) {
        return fail(path + ": SHA-256 differs from its manifest's");
    }
    return true;
}

bool ContentFile::WriteManifest(const std::string& path, std::string* error) {
    // The content must be complete on disk before this call, since the manifest describes whatever
    // bytes are there now.
    std::optional<Manifest> manifest = Manifest::OfFile(path, error);
    if (!manifest) {
        return false;
    }
    if (!FileSystem::WriteAllText(ManifestPath(path), manifest->ToText())) {
        if (error) {
            *error = "cannot write " + ManifestPath(path);
        }
        return false;
    }
    return true;
}

bool ContentFile::Delete(const std::string& path) {
    // The manifest goes first: a content file without one is never taken for a complete copy.
    const bool manifestGone = FileSystem::Delete(ManifestPath(path));
    const bool contentGone = FileSystem::Delete(path);
    return manifestGone && contentGone;
}

} // namespace engine
