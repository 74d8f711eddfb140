#pragma once
// How a level's content is named below the bundle roots, and the checks every name from a document or the
// server passes before it reaches a path.
//
// A level of type t with scene name S: its preview number N is the whole number after the last '_' of S;
// the type suffix is "" for Regular and "_" + the lower-case type name otherwise; the type folder is the
// lower-case type name. Scene names are case-normalised here, once: every path made from S (server, cache,
// packaged) uses S in lower case, so the file the downloader writes is the file the loader opens on a
// case-sensitive file system.
#include <optional>
#include <string>
#include <string_view>

#include "content/contracts/LevelTypes.h"

namespace quillmoor::content {

class ContentNames {
public:
    static constexpr size_t kMaxSegmentLength = 100;
    static constexpr std::string_view kManifestSuffix = ".manifest";

    // 1 to 100 characters of A-Z a-z 0-9 _ . - and neither "." nor "..".
    static bool IsSafeSegment(std::string_view segment);
    // Safe segments joined by '/', nothing absolute, no empty segment.
    static bool IsSafeRelativePath(std::string_view path);

    // The scene name as every content path spells it (lower case); "" when S is not a safe segment.
    static std::string SceneFileName(std::string_view sceneName);
    // N of the scene name; none when S does not end in '_' and a whole number.
    static std::optional<int> PreviewNumber(std::string_view sceneName);
    static std::string TypeFolder(LevelTypes type); // "regular", "rare", ...
    static std::string TypeSuffix(LevelTypes type); // "" or "_rare", ...

    // Below a bundle root (server, packaged): "scenes/" + S; "" when S is unsafe.
    static std::string ScenePath(std::string_view sceneName);
    // Below the cache root: "bundles/scenes/<type folder>/" + S; "" when S is unsafe.
    static std::string CachedScenePath(std::string_view sceneName, LevelTypes type);
    // Below a bundle root: "images/previews/" + N + sfx + "_active" or "_hidden"; "" without N.
    static std::string PreviewPath(std::string_view sceneName, LevelTypes type, bool active);
};

} // namespace quillmoor::content
