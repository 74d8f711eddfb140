#pragma once
// Reads texts, raw downloads and bundles from the three content places (the files packaged with the
// application, the on-device cache, the content server) and stores server files in the cache. Every
// operation starts a step routine on its own host (Coroutiner), returns at once and reports exactly once
// through its callback (an empty callback is skipped): "", null or false when it failed. Failures are logged
// and absorbed; there is no cancellation and no time limit beyond the tries:
//   texts                      1 try
//   LoadData                   3 tries with 3 s after each failure when asked to repeat, else 1 try and 3 s
//   the save-to-cache downloads 3 tries without a pause
//   bundle opens               3 tries 0.2 s apart when asked to repeat, else 1
//
// Every name that reaches a path is checked first (ContentNames::IsSafeRelativePath, then
// FileSystem::ResolveUnder below its root), and file:// addresses only below the roots FileUtils allows;
// anything else fails the operation with a log line. A bundle received over HTTP is opened from memory on
// the worker pool; a file is written to the cache on the pool too. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class BundleAsset;
}

namespace quillmoor::content {

class SourceLoader {
public:
    static constexpr int kRawDownloadTries = 3;
    static constexpr double kRawDownloadPauseSeconds = 3.0;
    static constexpr int kQuickDownloadTries = 3;
    static constexpr double kBundleOpenPauseSeconds = 0.2;

    // The body of a successful request.
    struct DownloadResult {
        std::vector<uint8_t> bytes;
        std::string Text() const { return std::string(bytes.begin(), bytes.end()); }
    };
    using TextCallback = std::function<void(std::string)>;
    using DataCallback = std::function<void(std::shared_ptr<DownloadResult>)>; // null: failed
    using ProgressCallback = std::function<void(float)>;
    using AssetCallback = std::function<void(std::shared_ptr<engine::BundleAsset>)>; // null: failed
    using SaveCallback = std::function<void(bool)>;

    int repeatTryCnt = 3; // tries of a bundle open asked to repeat

    // A text by URL, one try.
    void LoadText(std::string path, TextCallback complete);
    // The packaged files' filePath, one try.
    void LoadTextFromLocalStreamingAssets(std::string filePath, TextCallback completeCallback);
    // The cache's filePath (the cache folder is created), one try.
    void LoadTextFromDLC(std::string filePath, TextCallback completeCallback);
    // The server's streaming assets + filePath, stored in the cache, then read back from it: the fresh copy,
    // the older cached one when the download failed, or "".
    void LoadTextFromWebStreamingAssetsAndSaveToDLC(std::string filePath, TextCallback completeCallback);
    // The server's filePath and its manifest, stored in the cache only when both came and match.
    void LoadBundleFromWebStreamingAssetsAndSaveToDLC(std::string filePath, SaveCallback completeCallback);
    // A raw download with its progress every frame.
    void LoadData(std::string url, bool tryRepeat, ProgressCallback updateCallback,
                  DataCallback completeCallback);
    // The asset `assetName` of the packaged bundle at `url` (below the packaged bundle root).
    void LoadAssetBundleFromLocalStreamingAssets(std::string url, std::string assetName,
                                                 bool onErrorRepeatLoad, AssetCallback callback);
    // The asset `assetName` of the cached bundle at `url` (below the cache bundle root).
    void LoadAssetBundleFromLocalDLC(std::string url, std::string assetName, bool onErrorRepeatLoad,
                                     AssetCallback callback);
    // The first asset of the server's bundle at `url` (below the server bundle root).
    void LoadAssetBundleFromWeb(std::string url, bool onErrorRepeatLoad, AssetCallback callback);
};

} // namespace quillmoor::content
