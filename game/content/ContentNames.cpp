/*
 * Builds the relative paths of scenes and previews from a scene name and a level type, and checks
 * names before they become part of a path. Scene paths go through SceneFileName, which refuses an
 * unsafe name and lowers its case; preview paths use only the number parsed from the name. An
 * empty result means no path could be made, so callers must test for it before adding a root.
 */
#include "content/ContentNames.h"

#include "engine/base/Format.h"

namespace quillmoor::content {

namespace {
// Plain ASCII ranges keep the answer independent of the locale; separators, colons and bytes above
// 127 fail.
bool IsNameChar(char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
           ch == '.' || ch == '-';
}
} // namespace

bool ContentNames::IsSafeSegment(std::string_view segment) {
    if (segment.empty() || segment.size() > kMaxSegmentLength || segment == "." || segment == "..") {
        return false;
    }
    for (char ch : segment) {
        if (!IsNameChar(ch)) {
            return false;
        }
    }
    return true;
}

bool ContentNames::IsSafeRelativePath(std::string_view path) {
    if (path.empty()) {
        return false;
    }
    size_t start = 0;
    while (true) {
        const size_t end = path.find('/', start);
        const std::string_view segment =
            path.substr(start, end == std::string_view::npos ? path.npos : end - start);
        // A leading, doubled or trailing slash yields an empty segment, which fails here: "a/" is
        // refused on the second pass.
        if (!IsSafeSegment(segment)) {
            return false;
        }
        if (end == std::string_view::npos) {
            return true;
        }
        start = end + 1;
    }
}

std::string ContentNames::SceneFileName(std::string_view sceneName) {
    return IsSafeSegment(sceneName) ? engine::ToLower(sceneName) : std::string();
}

std::optional<int> ContentNames::PreviewNumber(std::string_view sceneName) {
    const size_t underscore = sceneName.rfind('_');
    if (underscore == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view digits = sceneName.substr(underscore + 1);
    if (digits.empty()) {
        return std::nullopt;
    }
    // Digits only, so a sign is refused before ParseInt sees it: "Park_12" gives 12, "Park_-12"
    // gives none.
    for (char ch : digits) {
        if (ch < '0' || ch > '9') {
            return std::nullopt;
        }
    }
    int n = 0;
    if (!engine::ParseInt(digits, n)) {
        return std::nullopt;
    }
    return n;
}

std::string ContentNames::TypeFolder(LevelTypes type) {
    return engine::ToLower(ToString(type));
}

std::string ContentNames::TypeSuffix(LevelTypes type) {
    if (type == LevelTypes::Regular) {
        return {};
    }
    std::string suffix = "_";
    suffix += TypeFolder(type);
    return suffix;
}

std::string ContentNames::ScenePath(std::string_view sceneName) {
    std::string file = SceneFileName(sceneName);
    return file.empty() ? std::string() : "scenes/" + file;
}

std::string ContentNames::CachedScenePath(std::string_view sceneName, LevelTypes type) {
    std::string file = SceneFileName(sceneName);
    if (file.empty()) {
        return {};
    }
    std::string path = "bundles/scenes/";
    path += TypeFolder(type);
    path += '/';
    path += file;
    return path;
}

std::string ContentNames::PreviewPath(std::string_view sceneName, LevelTypes type, bool active) {
    std::optional<int> n = PreviewNumber(sceneName);
    if (!n) {
        return {};
    }
    // For "Park_12", Rare and active this gives "images/previews/12_rare_active".
    std::string path = "images/previews/";
    path += engine::ToText(*n);
    path += TypeSuffix(type);
    path += active ? "_active" : "_hidden";
    return path;
}

} // namespace quillmoor::content
