/*
 * Turns archive entries into data that a bundle can finish into assets: a parsed JSON document
 * with the atlas names it uses, or a bitmap. Both decoders report failure in the result's error
 * field and leave the document or bitmap unset. PictureError later words a picture's failure for
 * one of the assets that share it.
 */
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
std::string Prefix(const std::string& bundleName, const BundleIndexedAsset& asset) {
    return "bundle '" + bundleName + "': " + BundleAssetKindName(asset.info.kind) + " " +
           EntryName::Quote(asset.info.name) + ": ";
}
} // namespace

BundleDecodedAsset AssetDecoder::DecodeTemplate(const BundleArchive& archive,
                                                const BundleIndexedAsset& asset) {
    BundleDecodedAsset out;
    std::vector<uint8_t> bytes;
    auto start = std::chrono::steady_clock::now();
    if (!archive.ReadEntry(asset.info.entry, bytes, &out.error)) {
        return out;
    }
    out.inflateSeconds = SecondsSince(start);

    start = std::chrono::steady_clock::now();
    // With exceptions turned off, malformed text comes back as a discarded value. The check below
    // rejects it together with valid JSON that is not an object, such as an array.
    Json doc = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    out.parseSeconds = SecondsSince(start);
    if (doc.is_discarded() || !doc.is_object()) {
        out.error = Prefix(archive.DisplayName(), asset) + "not a JSON object";
        return out;
    }
    std::string why;
    auto isAtlas = [&archive](std::string_view name) { return archive.HasAtlas(name); };
    // The scan is given the archive's own atlas test and fills out.atlases, the list the bundle
    // loads before it builds the template.
    if (!TemplateScan::Scan(doc, Bundle::kMaxTemplateNesting, isAtlas, out.atlases, &why)) {
        out.error = Prefix(archive.DisplayName(), asset) + why;
        return out;
    }
    out.document = std::make_shared<const Json>(std::move(doc));
    return out;
}

BundleDecodedPicture AssetDecoder::DecodePicture(const BundleArchive& archive,
                                                 const BundleIndexedAsset& asset) {
    BundleDecodedPicture out;
    std::vector<uint8_t> bytes;
    auto start = std::chrono::steady_clock::now();
    if (!archive.ReadEntry(asset.imageEntry, bytes, &out.error)) {
        // This message must go out without a prefix; the failures below name no asset, so
        // PictureError adds one.
        out.errorIsWhole = true;
        return out;
    }
    out.inflateSeconds = SecondsSince(start);

    start = std::chrono::steady_clock::now();
    std::string why;
    std::optional<Bitmap> bitmap = Bitmap::DecodeMemory(bytes, &why);
    out.decodeSeconds = SecondsSince(start);
    if (!bitmap) {
        out.error = "its picture cannot be decoded (" + why + ")";
        return out;
    }
    // Sprite rectangles are computed from the header's size, so a bitmap of another size would put
    // them over the wrong pixels.
    if (bitmap->Width() != asset.imageWidth || bitmap->Height() != asset.imageHeight) {
        out.error = Format("its picture decoded to {0}x{1}, its header said {2}x{3}", bitmap->Width(),
                           bitmap->Height(), asset.imageWidth, asset.imageHeight);
        return out;
    }
    out.bitmap = std::move(bitmap);
    return out;
}

std::string AssetDecoder::PictureError(const std::string& bundleName, const BundleIndexedAsset& asset,
                                       const std::string& error, bool errorIsWhole) {
    return errorIsWhole ? error : Prefix(bundleName, asset) + error;
}

} // namespace engine
