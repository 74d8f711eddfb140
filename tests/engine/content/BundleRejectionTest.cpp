// Archives a bundle reader must refuse, built byte by byte: each refusal is one error text, logged and
// returned, and nothing of the archive is used.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "ContentFixture.h"
#include "HostileBundles.h"
#include "engine/content/Bundle.h"
#include "engine/content/BundleAsset.h"
#include "engine/content/ContentFile.h"
#include "levelgen/ZipWriter.h"

using namespace engine;
using contenttest::ZipBytes;

namespace {

class BundleRejection : public contenttest::ContentTest {};

// Rows without an asset have to fail in OpenMemory, the others in LoadAssetSync after a good open.
// Both ways end in the same two checks on the error text, so a row needs just its bytes, the asset
// to ask for and a fragment of the message.
TEST_F(BundleRejection, HostileArchivesAreRefusedWithTheirReason) {
    for (const contenttest::HostileBundle& c : contenttest::HostileBundles()) {
        SCOPED_TRACE(c.name);
        // Made anew for each row, so a message logged for an earlier row cannot satisfy this one.
        testsupport::LogCapture log;
        std::string error;
        std::shared_ptr<Bundle> bundle = Bundle::OpenMemory(c.bytes, "hostile", &error);
        if (c.asset.empty()) {
            EXPECT_EQ(bundle, nullptr);
            // The log has to hold the tag followed by exactly the returned text. An error left
            // empty would leave just the tag to look for; the find below then fails.
            EXPECT_TRUE(log.Contains("[Bundle::Open] " + error));
        } else {
            // Refusals that only show when the asset is loaded: its entry is read in full then.
            ASSERT_NE(bundle, nullptr) << error;
            EXPECT_EQ(bundle->LoadAssetSync(c.asset, &error), nullptr);
            EXPECT_TRUE(log.Contains("[Bundle::LoadAsset] " + error));
        }
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // Searching backwards from position 0 can match at the very start alone, so this is a
        // starts-with test. The name in the prefix is the one given to OpenMemory.
        EXPECT_EQ(error.rfind("bundle 'hostile': ", 0), 0u) << error;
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
    // An unknown component type does not stop the bundle from opening; the refusal has to come
    // from Instantiate.
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->Instantiate("t"), nullptr);
    // The text leads from the outside in: bundle and asset (hostile/t), the object's path in the
    // template (T/A), then the component type.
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
             // Swaps the first character for a different one whatever it was: '0' becomes '1',
             // anything else '0'. The size stays right, so the hash alone can cause the refusal.
             m.sha256[0] = m.sha256[0] == '0' ? '1' : '0';
             return m.ToText();
         },
         "its SHA-256 differs from its manifest's; the file and its manifest were deleted"},
        {"wrong size",
         [&] {
             Manifest m = Manifest::Of(good);
             // The hash still fits the bytes, so only the size disagrees.
             m.contentSize += 1;
             return m.ToText();
         },
         "but its manifest says"},
        {"unreadable manifest", [] { return std::string("garbage\n"); }, "its manifest is unreadable"},
    };
    for (const ManifestCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Written again for each case, because the refusal before it deleted both files.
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
    // A good open leaves the cached file in place, so the deletions above come from the mismatch
    // and not from opening as such.
    EXPECT_TRUE(std::filesystem::exists(path));
}

} // namespace
