#pragma once
// A content bundle: a zip archive holding a template (a scene root, say), its atlases and images, described
// by its index entry "bundle.json" (docs/content-format.md, "Bundles" to "Templates").
//
// A bundle is data only. Entry names are looked up by exact comparison and never become file paths; an
// archive is refused as a whole, with an error text naming the reason, when any entry name is outside
// 1 to 100 characters of a-z A-Z 0-9 _ - . (so no "..", '/', '\' or absolute names), when names repeat,
// when it holds more than kMaxEntries entries, when an entry is encrypted or uses a method other than store
// or deflate, when entries declare more than the byte budgets below or inflate past their declared size
// (zip bombs), when the index or an atlas description is malformed, when a picture is not a PNG or is over
// kMaxImageSide pixels a side (read from its header before anything is decoded), when its pictures would
// decode to more than kMaxDecodedPixelBytes in all (width x height x 4 from each PNG header, each picture
// counted once: however many image and atlas assets name a picture, a bundle decodes it once and its assets
// share the one texture), when an atlas's size differs from its PNG or one of its regions lies outside the
// picture. Unknown component types and other template errors come from the template loader when the
// template is instantiated.
//
// Opening (OpenAsync, OpenTask) reads the file, checks it against its manifest ("<path>.manifest", when
// present: a size or SHA-256 mismatch deletes both files and fails) and validates the archive on the worker
// pool; the Bundle is made on the main thread. Loading an asset inflates, parses and decodes on the worker
// pool and uploads textures on the main thread. A template asset loads the atlases its sprite references
// ("<atlas>#<region>") name, so it can be instantiated after the bundle is unloaded.
//
// Main thread only, except the *Sync functions, which block the calling thread (tools, tests, fuzzing) and
// still need the main thread for texture uploads.
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/BundleAsset.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Task.h"
#include "engine/core/Template.h"

namespace engine {

class BundleArchive;
class BundleLoadOperation;
class BundleOpenOperation;
class GameObject;
struct BundleIndexedAsset;
struct BundleDecodedAsset;
struct BundleDecodedPicture;

// What Unload does with the assets loaded so far.
enum class UnloadMode : uint8_t {
    KeepLoadedObjects,    // they stay usable (and so do their sprites and textures)
    ReleaseLoadedObjects, // they are emptied; sprites and textures live on only where still referenced
};

// Thrown by the awaitable forms (OpenTask, LoadAssetTask, LoadAllAssetsTask) with the operation's error.
class BundleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the time of a bundle went, summed over its open and loads (seconds).
struct BundleTimings {
    double read = 0;    // reading the file (worker)
    double verify = 0;  // the manifest's size and SHA-256 check (worker)
    double index = 0;   // zip directory, entry checks, index, atlas descriptions, PNG headers (worker)
    double inflate = 0; // decompressing entries for asset loads (worker)
    double parse = 0;   // parsing template documents (worker)
    double decode = 0;  // decoding PNGs (worker)
    double upload = 0;  // creating textures (main thread)
};

// An entry of the index.
struct BundleAssetInfo {
    std::string name;
    BundleAssetKind kind = BundleAssetKind::Template;
    std::string entry; // the zip entry holding it (the description, for an atlas)
};

class Bundle : public std::enable_shared_from_this<Bundle> {
public:
    // [Format and limits]
    static constexpr int kFormatVersion = 1; // higher index versions are refused
    static constexpr std::string_view kIndexEntry = "bundle.json";
    static constexpr size_t kMaxEntries = 10000;
    static constexpr size_t kMaxEntryNameLength = 100;
    static constexpr int kMaxImageSide = 4096;                           // pixels, either side
    static constexpr uint64_t kMaxArchiveBytes = 64ull << 20;            // the zip file itself
    static constexpr uint64_t kMaxEntryBytes = 64ull << 20;              // one entry, inflated
    static constexpr uint64_t kMaxTotalUncompressedBytes = 256ull << 20; // all entries, as declared
    static constexpr uint64_t kMaxDecodedPixelBytes = 256ull << 20;      // RGBA of all pictures
    static constexpr int kMaxTemplateNesting = 128;                      // JSON nesting of a template

    ~Bundle();
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    // [Opening]
    // Starts opening the file at `path`; the operation completes on the main thread (a step routine waits
    // for IsDone()). Failures are logged as "[Bundle::Open] <error>".
    static std::shared_ptr<BundleOpenOperation> OpenAsync(std::string path);
    // The same as an awaitable task; throws BundleError when the open fails.
    static Task<std::shared_ptr<Bundle>> OpenTask(std::string path, CancellationToken token = {});
    // Blocks the calling thread. Null with the reason in *error (also logged).
    static std::shared_ptr<Bundle> OpenSync(const std::string& path, std::string* error = nullptr);
    // A bundle from bytes in memory (no manifest check); `name` names it in messages. Blocks.
    static std::shared_ptr<Bundle> OpenMemory(std::vector<uint8_t> bytes, std::string name,
                                              std::string* error = nullptr);
    // The same without blocking: the archive is validated on the worker pool and the operation completes on
    // the main thread (bytes received over the network, say). Failures are logged as "[Bundle::Open]
    // <error>".
    static std::shared_ptr<BundleOpenOperation> OpenMemoryAsync(std::vector<uint8_t> bytes, std::string name);

    // The bundle's name in messages and asset source names: the path it was opened from unless set.
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Path() const { return m_path; }
    // The index's own "name" (informative).
    const std::string& IndexName() const { return m_indexName; }
    // The assets of the index, in index (load) order.
    const std::vector<BundleAssetInfo>& Assets() const { return m_assets; }
    const BundleAssetInfo* FindAssetInfo(std::string_view name) const;

    // [Loading]
    // One asset by exact name, or every asset in index order. A load that is already running is joined;
    // an asset already loaded completes the operation during the call. Failures are logged as
    // "[Bundle::LoadAsset] <error>".
    std::shared_ptr<BundleLoadOperation> LoadAssetAsync(std::string_view name);
    std::shared_ptr<BundleLoadOperation> LoadAllAssetsAsync();
    // Awaitable forms; they throw BundleError when the load fails.
    Task<std::shared_ptr<BundleAsset>> LoadAssetTask(std::string name, CancellationToken token = {});
    Task<std::vector<std::shared_ptr<BundleAsset>>> LoadAllAssetsTask(CancellationToken token = {});
    // Blocking forms (main thread: they upload). Null / empty with the reason in *error (also logged).
    std::shared_ptr<BundleAsset> LoadAssetSync(std::string_view name, std::string* error = nullptr);
    std::vector<std::shared_ptr<BundleAsset>> LoadAllAssetsSync(std::string* error = nullptr);
    // A loaded asset, or null.
    std::shared_ptr<BundleAsset> FindLoadedAsset(std::string_view name) const;

    // Instantiates the template asset `templateName` (loaded now, blocking, when it is not loaded yet) with
    // the bundle's "<atlas>#<region>" sprites installed as the "sprites" resolver. Null on error (logged).
    GameObject* Instantiate(std::string_view templateName, GameObject* parent = nullptr,
                            const InstantiateOptions& options = {});

    // [Unloading]
    // Drops the archive, its bytes and the bundle's caches; loads still running fail. Loaded assets stay
    // usable with KeepLoadedObjects. Later loads fail with "unloaded".
    void Unload(UnloadMode mode);
    bool IsUnloaded() const { return m_unloaded; }

    const BundleTimings& Timings() const { return m_timings; }

private:
    struct PendingAsset;
    struct PendingPicture;
    Bundle(std::shared_ptr<BundleArchive> archive, std::string path, std::string name);
    static std::shared_ptr<Bundle> Make(std::shared_ptr<BundleArchive> archive, std::string path,
                                        std::string name);
    std::shared_ptr<PendingAsset> StartLoad(const BundleIndexedAsset& asset);
    void OnDecoded(const std::shared_ptr<PendingAsset>& pending, BundleDecodedAsset decoded);
    // The picture an image or atlas asset names: the one load of it, started on the pool when `decode` is
    // set and no load of it exists yet.
    std::shared_ptr<PendingPicture> PictureOf(const BundleIndexedAsset& asset, bool decode);
    // Uploads a decoded picture and hands it to the assets waiting for it (no-op once settled).
    void SettlePicture(const std::shared_ptr<PendingPicture>& picture, const BundleIndexedAsset& asset,
                       BundleDecodedPicture decoded);
    void Complete(const std::shared_ptr<PendingAsset>& pending, std::shared_ptr<BundleAsset> asset,
                  std::string error);
    std::shared_ptr<BundleLoadOperation> StartOperation(std::vector<const BundleIndexedAsset*> assets);
    // Main-thread part of a load: the template with its resolver, or the sprites of a settled picture.
    std::shared_ptr<BundleAsset> MakeTemplateAsset(const BundleIndexedAsset& asset,
                                                   BundleDecodedAsset& decoded,
                                                   std::vector<std::shared_ptr<BundleAsset>> dependencies);
    std::shared_ptr<BundleAsset> MakePictureAsset(const BundleIndexedAsset& asset,
                                                  const PendingPicture& picture, std::string& error);
    std::string UnloadedError(std::string_view asset) const;

    std::shared_ptr<BundleArchive> m_archive; // null once unloaded
    std::string m_path;
    std::string m_name;
    std::string m_indexName;
    std::vector<BundleAssetInfo> m_assets;
    std::map<std::string, std::shared_ptr<BundleAsset>, std::less<>> m_loaded;
    std::map<std::string, std::shared_ptr<PendingAsset>, std::less<>> m_pending;
    std::map<std::string, std::shared_ptr<PendingPicture>, std::less<>> m_pictures; // by picture entry
    BundleTimings m_timings;
    bool m_unloaded = false;
};

} // namespace engine
