#include "AssetDecoder.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "BundleArchive.h"
#include "EntryName.h"
#include "TemplateScan.h"
#include "engine/base/Format.h"

namespace engine {

namespace {
double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

BundleDecodedAsset AssetDecoder::Decode(const BundleArchive& archive, const BundleIndexedAsset& asset) {
    BundleDecodedAsset out;
    const std::string prefix = "bundle '" + archive.DisplayName() + "': ";
    const std::string what =
        BundleAssetKindName(asset.info.kind) + std::string(" ") + EntryName::Quote(asset.info.name);
    std::vector<uint8_t> bytes;
    auto start = std::chrono::steady_clock::now();
    const std::string& entry =
        asset.info.kind == BundleAssetKind::Template ? asset.info.entry : asset.imageEntry;
    if (!archive.ReadEntry(entry, bytes, &out.error)) {
        return out;
    }
    out.inflateSeconds = SecondsSince(start);

    start = std::chrono::steady_clock::now();
    if (asset.info.kind == BundleAssetKind::Template) {
        Json doc = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
        out.parseSeconds = SecondsSince(start);
        if (doc.is_discarded() || !doc.is_object()) {
            out.error = prefix + what + ": not a JSON object";
            return out;
        }
        std::string why;
        auto isAtlas = [&archive](std::string_view name) { return archive.HasAtlas(name); };
        if (!TemplateScan::Scan(doc, Bundle::kMaxTemplateNesting, isAtlas, out.atlases, &why)) {
            out.error = prefix + what + ": " + why;
            return out;
        }
        out.document = std::make_shared<const Json>(std::move(doc));
        return out;
    }

    std::string why;
    std::optional<Bitmap> bitmap = Bitmap::DecodeMemory(bytes, &why);
    out.decodeSeconds = SecondsSince(start);
    if (!bitmap) {
        out.error = prefix + what + ": its picture cannot be decoded (" + why + ")";
        return out;
    }
    if (bitmap->Width() != asset.imageWidth || bitmap->Height() != asset.imageHeight) {
        out.error = Format("{0}{1}: its picture decoded to {2}x{3}, its header said {4}x{5}", prefix, what,
                           bitmap->Width(), bitmap->Height(), asset.imageWidth, asset.imageHeight);
        return out;
    }
    out.bitmap = std::move(bitmap);
    return out;
}

} // namespace engine
