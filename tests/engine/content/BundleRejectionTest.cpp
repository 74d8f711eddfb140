// Archives a bundle reader must refuse, built byte by byte: each refusal is one error text, logged and
// returned, and nothing of the archive is used.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "ContentFixture.h"
#include "engine/content/Bundle.h"
#include "engine/content/BundleAsset.h"
#include "engine/content/ContentFile.h"
#include "levelgen/ZipWriter.h"

using namespace engine;
using contenttest::PngHeaderOnly;
using contenttest::ZipBytes;

namespace {

const std::string kIndex = R"({"format": "qm-bundle", "version": 1, "assets": []})";

std::string IndexWithImage(const std::string& entry) {
    return R"({"format": "qm-bundle", "version": 1, "assets": [{"name": "pic", "kind": "image", "entry": ")" +
           entry + R"("}]})";
}

std::string AtlasIndex() {
    return R"({"format": "qm-bundle", "version": 1, "assets": [{"name": "items", "kind": "atlas", "entry": "items.atlas.json"}]})";
}

std::string AtlasDescription(const std::string& size, const std::string& regions) {
    return R"({"format": "qm-atlas", "version": 1, "image": "items.png", "size": )" + size +
           R"(, "pixelsPerUnit": 1, "regions": )" + regions + "}";
}

struct HostileCase {
    const char* name;
    std::function<std::vector<uint8_t>()> build;
    const char* error; // a part of the expected error text
};

class BundleRejection : public contenttest::ContentTest {};

TEST_F(BundleRejection, HostileArchivesAreRefusedWithTheirReason) {
    const std::vector<HostileCase> cases = {
        {"traversal", [] { return ZipBytes().Add("bundle.json", kIndex).Add("../evil.json", "{}").Finish(); },
         "entry name \"../evil.json\" refused: path traversal"},
        {"dot-dot alone", [] { return ZipBytes().Add("bundle.json", kIndex).Add("..", "x").Finish(); },
         "entry name \"..\" refused: path traversal"},
        {"absolute", [] { return ZipBytes().Add("bundle.json", kIndex).Add("/etc/passwd", "x").Finish(); },
         "entry name \"/etc/passwd\" refused: absolute name"},
        {"backslash", [] { return ZipBytes().Add("bundle.json", kIndex).Add("a\\b.png", "x").Finish(); },
         "entry name \"a\\b.png\" refused: backslash in name"},
        {"folder", [] { return ZipBytes().Add("bundle.json", kIndex).Add("sub/a.json", "{}").Finish(); },
         "refused: folder in name"},
        {"other characters",
         [] { return ZipBytes().Add("bundle.json", kIndex).Add("a b\x01.png", "x").Finish(); },
         "entry name \"a b\\x01.png\" refused: character outside"},
        {"too long",
         [] { return ZipBytes().Add("bundle.json", kIndex).Add(std::string(101, 'a'), "x").Finish(); },
         "refused: longer than 100 characters"},
        {"duplicate",
         [] {
             return ZipBytes().Add("bundle.json", kIndex).Add("a.json", "{}").Add("a.json", "{}").Finish();
         },
         "duplicate entry name"},
        {"too many entries",
         [] {
             ZipBytes zip;
             zip.Add("bundle.json", kIndex);
             for (size_t i = 0; i < Bundle::kMaxEntries; ++i) {
                 zip.Add("e" + std::to_string(i), std::string());
             }
             return zip.Finish();
         },
         "it holds 10001 entries, more than the 10000 allowed"},
        {"oversize png header",
         [] {
             return ZipBytes()
                 .Add("bundle.json", IndexWithImage("big.png"))
                 .Add("big.png", PngHeaderOnly(5000, 16))
                 .Finish();
         },
         "picture \"big.png\" is 5000x16 pixels, over the 4096-pixel limit of a side"},
        {"not a png",
         [] {
             return ZipBytes()
                 .Add("bundle.json", IndexWithImage("a.png"))
                 .Add("a.png", "GIF89a" + std::string(40, 0))
                 .Finish();
         },
         "picture \"a.png\": not a PNG (bad signature)"},
        {"index inflating past its declared size",
         [] {
             std::string big = kIndex + std::string(200000, ' ');
             return ZipBytes().AddDeflated("bundle.json", ZipBytes::Bytes(big), 1000).Finish();
         },
         "entry \"bundle.json\" inflates past its declared 1000 bytes (a zip bomb?)"},
        {"declared sizes over the total budget",
         [] {
             levelgen::ZipWriter writer;
             writer.Add("bundle.json", ZipBytes::Bytes(kIndex), levelgen::ZipWriter::Method::Deflate);
             for (int i = 0; i < 5; ++i) {
                 writer.Add("b" + std::to_string(i), std::vector<uint8_t>(1000, 0),
                            levelgen::ZipWriter::Method::Deflate);
             }
             std::vector<uint8_t> zip = writer.Finish();
             for (size_t i = 1; i <= 5; ++i) {
                 ZipBytes::PatchDeclaredSize(zip, i, 60u << 20);
             }
             return zip;
         },
         "its entries declare more than 268435456 bytes in total (a zip bomb?)"},
        {"entry declaring over the per-entry limit",
         [] {
             levelgen::ZipWriter writer;
             writer.Add("bundle.json", ZipBytes::Bytes(kIndex), levelgen::ZipWriter::Method::Deflate);
             writer.Add("b", std::vector<uint8_t>(1000, 0), levelgen::ZipWriter::Method::Deflate);
             std::vector<uint8_t> zip = writer.Finish();
             ZipBytes::PatchDeclaredSize(zip, 1, 100u << 20);
             return zip;
         },
         "entry \"b\" declares 104857600 bytes, over the 67108864-byte limit of an entry"},
        {"truncated archive",
         [] {
             std::vector<uint8_t> zip = ZipBytes().Add("bundle.json", kIndex).Finish();
             zip.resize(zip.size() / 2);
             return zip;
         },
         "not a readable zip archive"},
        {"empty file", [] { return std::vector<uint8_t>(); }, "an empty file is not a zip archive"},
        {"no index", [] { return ZipBytes().Add("a.json", "{}").Finish(); },
         "it has no index entry bundle.json"},
        {"newer index version",
         [] {
             return ZipBytes()
                 .Add("bundle.json", R"({"format": "qm-bundle", "version": 2, "assets": []})")
                 .Finish();
         },
         "bundle.json: version 2 is newer than this reader's 1"},
        {"atlas size other than its picture's",
         [] {
             return ZipBytes()
                 .Add("bundle.json", AtlasIndex())
                 .Add("items.atlas.json", AtlasDescription("[16, 8]", "{}"))
                 .Add("items.png", PngHeaderOnly(16, 9))
                 .Finish();
         },
         "atlas \"items\": its size 16x8 differs from its picture \"items.png\" (16x9)"},
        {"region outside the picture",
         [] {
             return ZipBytes()
                 .Add("bundle.json", AtlasIndex())
                 .Add("items.atlas.json",
                      AtlasDescription("[16, 8]", R"({"ok": {"x": 0, "y": 0, "w": 16, "h": 8},
                                                      "wide": {"x": 10, "y": 0, "w": 8, "h": 4}})"))
                 .Add("items.png", PngHeaderOnly(16, 8))
                 .Finish();
         },
         "atlas \"items\": region \"wide\" (10, 0, 8x4) lies outside its 16x8 picture"},
        {"region with negative corner",
         [] {
             return ZipBytes()
                 .Add("bundle.json", AtlasIndex())
                 .Add("items.atlas.json",
                      AtlasDescription("[16, 8]", R"({"r": {"x": -1, "y": 0, "w": 4, "h": 4}})"))
                 .Add("items.png", PngHeaderOnly(16, 8))
                 .Finish();
         },
         "region \"r\" needs whole-number x, y (from 0) and w, h (from 1)"},
        {"asset entry missing",
         [] { return ZipBytes().Add("bundle.json", IndexWithImage("missing.png")).Finish(); },
         "asset \"pic\": its entry is not in the archive"},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LogCapture log;
        std::string error;
        std::shared_ptr<Bundle> bundle = Bundle::OpenMemory(c.build(), "hostile", &error);
        EXPECT_EQ(bundle, nullptr);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(error.rfind("bundle 'hostile': ", 0), 0u) << error;
        EXPECT_TRUE(log.Contains("[Bundle::Open] " + error));
    }
}

} // namespace

namespace {

// Refusals that only show when an asset is loaded or instantiated: its entry is read in full then.
TEST_F(BundleRejection, AssetsThatCannotLoadFailTheLoadWithTheirReason) {
    const std::string templateIndex =
        R"({"format": "qm-bundle", "version": 1, "assets": [{"name": "t", "kind": "template", "entry": "t.json"}]})";
    struct LoadCase {
        const char* name;
        std::function<std::vector<uint8_t>()> build;
        const char* asset;
        const char* error;
    };
    const std::vector<LoadCase> cases = {
        {"deflate bomb with a small declared size",
         [&] {
             levelgen::ZipWriter writer;
             writer.Add("bundle.json", ZipBytes::Bytes(templateIndex), levelgen::ZipWriter::Method::Deflate);
             writer.Add("t.json", std::vector<uint8_t>(32u << 20, ' '), levelgen::ZipWriter::Method::Deflate);
             std::vector<uint8_t> zip = writer.Finish();
             ZipBytes::PatchDeclaredSize(zip, 1, 4096);
             return zip;
         },
         "t", "entry \"t.json\" inflates past its declared 4096 bytes (a zip bomb?)"},
        {"damaged entry",
         [&] {
             std::vector<uint8_t> zip =
                 ZipBytes().Add("bundle.json", templateIndex).Add("t.json", R"({"name": "T"})").Finish();
             // Flip a byte of t.json's data: its CRC no longer matches.
             const std::string marker = "{\"name\": \"T\"}";
             auto at = std::search(zip.begin(), zip.end(), marker.begin(), marker.end());
             at[2] = 'N';
             return zip;
         },
         "t", "entry \"t.json\" is damaged"},
        {"template that is not JSON",
         [&] { return ZipBytes().Add("bundle.json", templateIndex).Add("t.json", "{ nope").Finish(); }, "t",
         "template \"t\": not a JSON object"},
        {"template nested too deep",
         [&] {
             std::string deep;
             for (int i = 0; i < 200; ++i) {
                 deep += R"({"name": "n", "children": [)";
             }
             for (int i = 0; i < 200; ++i) {
                 deep += "]}";
             }
             return ZipBytes().Add("bundle.json", templateIndex).Add("t.json", deep).Finish();
         },
         "t", "template \"t\": the template nests deeper than 128 levels"},
        {"picture whose body is not a PNG",
         [&] {
             std::vector<uint8_t> png = PngHeaderOnly(4, 4);
             png.resize(png.size() + 64, 0xab);
             return ZipBytes().Add("bundle.json", IndexWithImage("a.png")).Add("a.png", png).Finish();
         },
         "pic", "image \"pic\": its picture cannot be decoded"},
        {"unknown asset",
         [&] {
             return ZipBytes().Add("bundle.json", templateIndex).Add("t.json", R"({"name": "T"})").Finish();
         },
         "other", "bundle 'hostile': no asset named \"other\""},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        std::shared_ptr<Bundle> bundle = Bundle::OpenMemory(c.build(), "hostile", &error);
        ASSERT_NE(bundle, nullptr) << error;
        testsupport::LogCapture log;
        EXPECT_EQ(bundle->LoadAssetSync(c.asset, &error), nullptr);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_TRUE(log.Contains("[Bundle::LoadAsset] " + error));
    }
}

TEST_F(BundleRejection, UnknownComponentTypeFailsTheInstantiationNamingTemplateAndType) {
    std::vector<uint8_t> zip =
        ZipBytes()
            .Add(
                "bundle.json",
                R"({"format": "qm-bundle", "version": 1, "assets": [{"name": "t", "kind": "template", "entry": "t.json"}]})")
            .Add("t.json",
                 R"({"name": "T", "children": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})")
            .Finish();
    std::shared_ptr<Bundle> bundle = Bundle::OpenMemory(zip, "hostile");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->Instantiate("t"), nullptr);
    EXPECT_NE(
        Templates::LastError().find("hostile/t: T/A: NoSuchThing: unknown component type 'NoSuchThing'"),
        std::string::npos)
        << Templates::LastError();
}

// A cached copy that does not match its manifest is deleted, so that the next download starts clean.
TEST_F(BundleRejection, ManifestMismatchDeletesTheFileAndItsManifest) {
    const std::vector<uint8_t> good = SmallBundle().Finish();
    struct ManifestCase {
        const char* name;
        std::function<std::string()> manifest;
        const char* error;
    };
    const std::vector<ManifestCase> cases = {
        {"wrong hash",
         [&] {
             Manifest m = Manifest::Of(good);
             m.sha256[0] = m.sha256[0] == '0' ? '1' : '0';
             return m.ToText();
         },
         "its SHA-256 differs from its manifest's; the file and its manifest were deleted"},
        {"wrong size",
         [&] {
             Manifest m = Manifest::Of(good);
             m.contentSize += 1;
             return m.ToText();
         },
         "but its manifest says"},
        {"unreadable manifest", [] { return std::string("garbage\n"); }, "its manifest is unreadable"},
    };
    for (const ManifestCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteFile("cache/scenes/s", good);
        const std::string text = c.manifest();
        WriteFile("cache/scenes/s.manifest", std::vector<uint8_t>(text.begin(), text.end()));
        std::string error;
        EXPECT_EQ(Bundle::OpenSync(path, &error), nullptr);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_FALSE(std::filesystem::exists(ContentFile::ManifestPath(path)));
    }
    // The same bytes with a matching manifest open.
    const std::string path = WriteFile("cache/scenes/s", good);
    const std::string text = Manifest::Of(good).ToText();
    WriteFile("cache/scenes/s.manifest", std::vector<uint8_t>(text.begin(), text.end()));
    EXPECT_NE(Bundle::OpenSync(path), nullptr);
    EXPECT_TRUE(std::filesystem::exists(path));
}

} // namespace
