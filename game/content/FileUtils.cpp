/*
 * Builds the addresses and paths of level content from one configured base URL, the persistent
 * data folder and the packaged resources root, and decides which URLs a loader may fetch. The base
 * URL is shared state: the web getters read it on each call, so it has to be set before them.
 * FileUrl and PathOfFileUrl are inverses for absolute paths without a NUL byte, and the fetch
 * check relies on the decoding one to compare real paths instead of escaped text.
 */
#include "content/FileUtils.h"

#include "core/state/GlobalGameData.h"
#include "engine/base/Format.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Resources.h"

namespace quillmoor::content {

namespace {

constexpr std::string_view kFileScheme = "file://";

// Empty until a URL is accepted; after that it ends in '/', which lets the getters append folder
// names directly.
std::string s_contentUrl;

bool IsPlainUrlChar(char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '/' ||
           ch == '.' || ch == '_' || ch == '-' || ch == '~';
}

int HexValue(char ch) {
    if (ch >= '0' && ch <= '9') {
        return ch - '0';
    }
    if (ch >= 'a' && ch <= 'f') {
        return ch - 'a' + 10;
    }
    if (ch >= 'A' && ch <= 'F') {
        return ch - 'A' + 10;
    }
    return -1;
}

// Stops at one character, so the root "/" is kept and does not become an empty path.
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// `path` strictly below `root`, without a climb out of it.
bool IsBelow(const std::string& path, const std::string& root) {
    if (root.empty() || root.front() != '/') {
        return false;
    }
    // The added slash makes the prefix end at a folder boundary: with root "/data/dlc",
    // "/data/dlc2/x" does not match.
    const std::string base = WithoutTrailingSlash(root) + "/";
    if (!engine::StartsWith(path, base) || path.size() == base.size()) {
        return false;
    }
    // A matching prefix can still be followed by ".." segments, so the remainder is also resolved
    // against the root.
    return engine::FileSystem::ResolveUnder(WithoutTrailingSlash(root), path.substr(base.size())).has_value();
}

} // namespace

bool FileUtils::SetContentServerUrl(std::string_view url) {
    const bool web = engine::StartsWith(url, "http://") || engine::StartsWith(url, "https://");
    const bool file = engine::StartsWith(url, kFileScheme) && !PathOfFileUrl(url).empty();
    const size_t schemeEnd = url.find("://");
    if ((!web && !file) || (web && url.size() <= schemeEnd + 3)) {
        return false;
    }
    s_contentUrl = std::string(url);
    if (s_contentUrl.back() != '/') {
        s_contentUrl += '/';
    }
    return true;
}

const std::string& FileUtils::ContentServerUrl() {
    return s_contentUrl;
}

std::string FileUtils::FileUrl(std::string_view absolutePath) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url(kFileScheme);
    for (char ch : absolutePath) {
        if (IsPlainUrlChar(ch)) {
            url += ch;
        } else {
            // Where char is signed, a byte such as 0xC3 is negative and would give a negative
            // table index; unsigned, it yields "%C3".
            const auto byte = static_cast<unsigned char>(ch);
            url += '%';
            url += kHex[byte >> 4];
            url += kHex[byte & 0x0F];
        }
    }
    return url;
}

std::string FileUtils::PathOfFileUrl(std::string_view url) {
    if (!engine::StartsWith(url, kFileScheme)) {
        return {};
    }
    std::string_view rest = url.substr(kFileScheme.size());
    if (rest.empty() || rest.front() != '/') {
        return {}; // a host part ("file://server/x") names no local file
    }
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        if (i + 2 >= rest.size()) {
            return {};
        }
        const int hi = HexValue(rest[i + 1]);
        const int lo = HexValue(rest[i + 2]);
        // "%00" is rejected with the non-hex digits, since an embedded NUL would end the path
        // early in C-style file calls.
        if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) {
            return {};
        }
        path += static_cast<char>(hi * 16 + lo);
        // Skips the two digits; the loop's own increment passes the '%'.
        i += 2;
    }
    return path;
}

std::string FileUtils::GetWebStreamingAssetsPath() {
    std::string path = s_contentUrl;
    path += kProductFolder;
    path += kStreamingAssets;
    return path;
}

std::string FileUtils::GetWebPathBundles() {
    return GetWebStreamingAssetsPath() +
           (GlobalGameData::UseNewBundlesStreamingAssetsPath() ? "bundles_new/" : "bundles/");
}

std::string FileUtils::GetLocalStreamingAssetsPath() {
    return FileUrl(WithoutTrailingSlash(engine::Resources::Root()) + "/");
}

std::string FileUtils::GetLocalPathBundles() {
    return engine::FileSystem::Combine(engine::Resources::Root(), "bundles");
}

std::string FileUtils::GetDLCPath(bool /*getLocal*/) {
    return engine::FileSystem::Combine(engine::FileSystem::PersistentDataPath(), kCacheFolder);
}

std::string FileUtils::GetDLCPathBundles() {
    return engine::FileSystem::Combine(GetDLCPath(), "bundles");
}

bool FileUtils::IsFetchAllowed(std::string_view url) {
    if (engine::StartsWith(url, "http://") || engine::StartsWith(url, "https://")) {
        return true;
    }
    const std::string path = PathOfFileUrl(url);
    if (path.empty()) {
        return false;
    }
    // Empty for a web content URL, which leaves just the cache and packaged roots to match.
    const std::string contentRoot = PathOfFileUrl(s_contentUrl);
    return (!contentRoot.empty() && IsBelow(path, contentRoot)) || IsBelow(path, GetDLCPath()) ||
           IsBelow(path, engine::Resources::Root());
}

void FileUtils::ResetForTests() {
    s_contentUrl.clear();
}

} // namespace quillmoor::content
