#pragma once
// The validated archive behind a Bundle: the zip file's bytes, its entry table and the parsed index with
// its atlas descriptions and picture sizes. Everything a bundle can be refused for without decoding is
// checked when it is made. Immutable afterwards; ReadEntry may be called from any thread.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/content/Bundle.h"

struct zip;

namespace engine {

struct BundleAtlasRegion {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0; // image pixels, y from the top row
    Vec2 pivot{0.5f, 0.5f};         // fractions from the bottom-left corner
    Vec4 border;                    // 9-slice borders in pixels (left, bottom, right, top)
};

// An index entry with what its kind needs.
struct BundleIndexedAsset {
    BundleAssetInfo info;
    std::string imageEntry; // atlas: its PNG; image: the entry itself
    int imageWidth = 0;     // from the PNG header
    int imageHeight = 0;
    float pixelsPerUnit = 1;
    Vec2 pivot{0.5f, 0.5f};                 // image assets
    std::vector<BundleAtlasRegion> regions; // atlas assets
};

class BundleArchive {
public:
    struct Stats {
        double read = 0, verify = 0, index = 0;
    };

    // Reads the file (within Bundle::kMaxArchiveBytes), checks it against "<path>.manifest" when that
    // exists (a mismatch deletes both files) and validates it. Null with the reason in *error.
    static std::shared_ptr<BundleArchive> OpenFile(const std::string& path, std::string* error, Stats* stats);
    // Validates an archive in memory; `displayName` names it in messages.
    static std::shared_ptr<BundleArchive> Open(std::vector<uint8_t> bytes, const std::string& displayName,
                                               std::string* error, Stats* stats);
    ~BundleArchive();
    BundleArchive(const BundleArchive&) = delete;
    BundleArchive& operator=(const BundleArchive&) = delete;

    const std::string& DisplayName() const { return m_displayName; }
    const std::string& IndexName() const { return m_indexName; }
    const std::vector<BundleIndexedAsset>& Assets() const { return m_assets; }
    const BundleIndexedAsset* Find(std::string_view assetName) const;
    bool HasAtlas(std::string_view assetName) const;

    // Thread-safe. The whole entry, inflated and checked against its declared size and CRC. False with the
    // reason in *error.
    bool ReadEntry(std::string_view entryName, std::vector<uint8_t>& out, std::string* error) const;

private:
    struct Entry {
        std::string name;
        uint64_t index = 0;
        uint64_t size = 0; // declared, inflated
        uint64_t compressedSize = 0;
        uint16_t method = 0;
    };
    explicit BundleArchive(std::string displayName);
    bool ReadEntryLocked(const Entry& entry, uint64_t limit, std::vector<uint8_t>& out, bool whole,
                         std::string* error) const;
    bool ScanEntries(std::string* error);
    bool ReadIndex(std::string* error);
    bool ReadAtlas(BundleIndexedAsset& asset, std::string* error);
    bool ReadPngSize(const std::string& entryName, int& width, int& height, std::string* error);
    const Entry* FindEntry(std::string_view name) const;
    std::string Prefix() const; // "bundle '<name>': "

    std::string m_displayName;
    std::vector<uint8_t> m_bytes;
    zip* m_zip = nullptr;
    mutable std::mutex m_mutex; // libzip archives are not thread-safe
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, size_t> m_entryByName;
    std::string m_indexName;
    std::vector<BundleIndexedAsset> m_assets;
    std::unordered_map<std::string, size_t> m_assetByName;
};

} // namespace engine
