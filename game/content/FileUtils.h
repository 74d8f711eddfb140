#pragma once
// The roots of the three places level content lives: the content server, the on-device cache (which
// mirrors the server's layout) and the files packaged with the application. Main thread; the content
// server's address is set once at start-up.
//
//   server streaming assets  <content url> + "Marrowfen/StreamingAssets/Android/"
//   server bundle root       streaming assets + "bundles/" ("bundles_new/" while the configuration says so)
//   cache root               <data folder>/quillmoor_marrowfen_dlc
//   cache bundle root        cache root + "/bundles"
//   packaged bundle root     <resources>/bundles
//
// A content URL is http://, https:// or file://. A file:// address is honoured only below the roots above
// (the configured content URL, the cache, the packaged files): a URL taken from a downloaded document or a
// redirect never reaches the local file system (the HTTP client follows redirects to the web only).
#include <string>
#include <string_view>

namespace quillmoor::content {

class FileUtils {
public:
    static constexpr std::string_view kProductFolder = "Marrowfen/";
    static constexpr std::string_view kStreamingAssets = "StreamingAssets/Android/";
    static constexpr std::string_view kCacheFolder = "quillmoor_marrowfen_dlc";

    // The content server's base address (its host and content folder). False, keeping the old one, for
    // anything but an absolute http://, https:// or file:// URL; a trailing '/' is added when missing.
    static bool SetContentServerUrl(std::string_view url);
    static const std::string& ContentServerUrl();
    // "file://" + the absolute path, with characters outside a URL's plain set percent-encoded.
    static std::string FileUrl(std::string_view absolutePath);
    // The path of a file:// URL (percent escapes decoded); "" for other URLs or a malformed one.
    static std::string PathOfFileUrl(std::string_view url);

    static std::string GetWebStreamingAssetsPath();
    static std::string GetWebPathBundles();
    static std::string GetLocalStreamingAssetsPath(); // the packaged files as a file:// URL, ending in '/'
    static std::string GetLocalPathBundles();
    // The cache root as a plain path (no trailing '/'); the flag changes nothing. Does not create it.
    static std::string GetDLCPath(bool getLocal = true);
    static std::string GetDLCPathBundles();

    // Whether a loader may fetch `url`: http:// and https:// always; file:// only strictly below the
    // configured content URL (when it is a file URL), the cache root or the packaged files, without any
    // climb out of them.
    static bool IsFetchAllowed(std::string_view url);

    static void ResetForTests();
};

} // namespace quillmoor::content
