#pragma once
// The worker-pool half of an asset load: the entry inflated, a picture decoded or a template parsed and
// scanned. No engine object is touched, so it runs on any thread.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/render/Bitmap.h"

namespace engine {

class BundleArchive;
struct BundleIndexedAsset;

struct BundleDecodedAsset {
    std::string error;
    std::shared_ptr<const Json> document; // template assets
    std::vector<std::string> atlases;     // the atlases a template's sprite references name
    double inflateSeconds = 0;
    double parseSeconds = 0;
};

// The picture of an image or atlas asset. Pictures are decoded once for every asset that names them, so a
// failure is said of the picture; PictureFailure::For words it for one asset.
struct BundleDecodedPicture {
    std::optional<Bitmap> bitmap;
    std::string error;         // when there is no bitmap
    bool errorIsWhole = false; // the archive's own message (it names the entry), used as it is
    double inflateSeconds = 0;
    double decodeSeconds = 0;
};

class AssetDecoder {
public:
    // A template asset: its entry parsed and scanned.
    static BundleDecodedAsset DecodeTemplate(const BundleArchive& archive, const BundleIndexedAsset& asset);
    // The picture `asset` names (its imageEntry), checked against the size its header gave.
    static BundleDecodedPicture DecodePicture(const BundleArchive& archive, const BundleIndexedAsset& asset);
    // A picture's failure as the error of `asset`, one of the assets naming it, in bundle `bundleName`.
    static std::string PictureError(const std::string& bundleName, const BundleIndexedAsset& asset,
                                    const std::string& error, bool errorIsWhole);
};

} // namespace engine
