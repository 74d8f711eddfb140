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
    std::optional<Bitmap> bitmap;         // atlas and image assets
    std::shared_ptr<const Json> document; // template assets
    std::vector<std::string> atlases;     // the atlases a template's sprite references name
    double inflateSeconds = 0;
    double decodeSeconds = 0;
    double parseSeconds = 0;
};

class AssetDecoder {
public:
    static BundleDecodedAsset Decode(const BundleArchive& archive, const BundleIndexedAsset& asset);
};

} // namespace engine
