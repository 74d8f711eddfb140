// The cross-promotion content the tool writes: the committed packaged copy is today's output, the document
// names every bundle, and each bundle opens with the game's reader and holds the two pictures by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "../engine/content/ContentFixture.h"
#include "engine/content/Bundle.h"
#include "engine/io/Manifest.h"
#include "levelgen/CrossPromoContent.h"

namespace fs = std::filesystem;
using levelgen::CrossPromoContent;

namespace {

// Reads the file byte for byte. A path that cannot be opened gives an empty vector, so a missing
// committed file shows up as a difference in the test, not as an error here.
std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Adds nothing to ContentTest; it gives these tests a suite name of their own.
class CrossPromoContentTest : public contenttest::ContentTest {};

} // namespace

TEST_F(CrossPromoContentTest, TheCommittedCopyIsWhatTheToolWritesToday) {
    const fs::path root = fs::path(QM_TEST_RESOURCE_DIR) / "crosspromo";
    const std::vector<uint8_t> doc = ReadBytes(root / "crosspromo.json");
    EXPECT_EQ(std::string(doc.begin(), doc.end()), CrossPromoContent::Document());
    for (const CrossPromoContent::Game& g : CrossPromoContent::Games()) {
        const std::vector<uint8_t> committed = ReadBytes(root / "bundles" / g.bundle);
        // Compared as a plain bool, so a mismatch names the bundle instead of printing its bytes.
        EXPECT_TRUE(committed == CrossPromoContent::Bundle(g))
            << g.bundle << " differs from the tool's output";
        const std::vector<uint8_t> manifest = ReadBytes(root / "bundles" / (g.bundle + ".manifest"));
        auto parsed = engine::Manifest::Parse(std::string(manifest.begin(), manifest.end()));
        ASSERT_TRUE(parsed.has_value()) << g.bundle;
        // Checked against the committed bytes, so a bundle committed without its new manifest
        // fails here.
        EXPECT_TRUE(parsed->Matches(committed)) << g.bundle;
    }
}

TEST_F(CrossPromoContentTest, TheDocumentListsThreeGamesWhoseBundlesHoldBothPictures) {
    const nlohmann::json doc = nlohmann::json::parse(CrossPromoContent::Document());
    ASSERT_GE(doc["Elements"].size(), 3u);
    std::set<std::string> ids;
    for (const nlohmann::json& e : doc["Elements"]) {
        ids.insert(e["PackageIDAndroid"].get<std::string>());
        EXPECT_EQ(e["StorePathAndroid"].get<std::string>().rfind("https://", 0), 0u);
        EXPECT_GT(e["Reward"]["count"].get<int>(), 0);
    }
    // The set drops repeats, so it is as large as the list only if no id occurs twice.
    EXPECT_EQ(ids.size(), doc["Elements"].size()) << "package ids are distinct";
    for (const CrossPromoContent::Game& g : CrossPromoContent::Games()) {
        const std::string path = WriteFile(g.bundle, CrossPromoContent::Bundle(g));
        std::string error;
        std::shared_ptr<engine::Bundle> bundle = engine::Bundle::OpenSync(path, &error);
        ASSERT_TRUE(bundle) << g.bundle << ": " << error;
        struct Picture {
            const char* name;
            int w, h;
        };
        // Each picture is an atlas asset holding a sprite of the same name, so p.name serves for
        // both lookups. The atlas must have exactly the picture's size, with no padding around it.
        for (const Picture p :
             {Picture{"popup_screen", CrossPromoContent::kCardWidth, CrossPromoContent::kCardHeight},
              Picture{"pause_screen", CrossPromoContent::kBannerSide, CrossPromoContent::kBannerSide}}) {
            std::shared_ptr<engine::BundleAsset> atlas = bundle->LoadAssetSync(p.name, &error);
            ASSERT_TRUE(atlas) << g.bundle << " " << p.name << ": " << error;
            EXPECT_EQ(atlas->Kind(), engine::BundleAssetKind::Atlas);
            EXPECT_TRUE(atlas->FindSprite(p.name)) << g.bundle << " " << p.name;
            EXPECT_EQ(atlas->PixelWidth(), p.w);
            EXPECT_EQ(atlas->PixelHeight(), p.h);
        }
    }
}
