// The main scene of the real binary carries its UI root: at 1080 x 1920 the fader covers the scene change
// with its spinner, then lifts onto the main scene, and the start-up check of the view templates names only
// the views that other work still brings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ConsentSeed.h"
#include "EngineTest.h"
#include "GameProcess.h"
#include "engine/io/PreferenceStore.h"
#include "engine/render/Bitmap.h"

using e2e::RunGame;

namespace {

constexpr double kTimeLimitSeconds = 180;

void Keep(const std::string& file, const std::string& name) {
    if (const char* dir = std::getenv("QM_TEST_IMAGE_DIR")) {
        std::filesystem::copy_file(file, std::filesystem::path(dir) / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

int Diff(const engine::Bitmap& image, int x, int y, uint32_t rgb) {
    const uint8_t* p = image.PixelAt(x, y);
    return std::abs(p[0] - static_cast<int>((rgb >> 16) & 0xff)) +
           std::abs(p[1] - static_cast<int>((rgb >> 8) & 0xff)) +
           std::abs(p[2] - static_cast<int>(rgb & 0xff));
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

} // namespace

TEST(UiRootE2E, FaderCoversTheSceneChangeThenLiftsOntoTheMainScene) {
    testsupport::TempDir data;
    e2e::SeedConsentAnswered(data.Path()); // the notice would cover the main scene
    {
        // A player past the first level: a new one is taken into level 1 at once, over the main scene.
        auto store = engine::PreferenceStore::Open(data.Path() + "/prefs.sqlite");
        store->SetInt("qnuillmoor_briskloom_level", 2);
        store->Save();
    }
    const std::string lifted = data.File("lifted.png");
    auto r = RunGame({"--headless", "--window", "1080x1920", "--fixed-dt", "0.016666", "--data-dir",
                      data.Path(), "--locale", "en_US", "--screenshot", lifted, "--at-frame", "600",
                      "--quit-after-frames", "601"},
                     kTimeLimitSeconds);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_NE(r.output.find("start-up closed"), std::string::npos) << r.output;

    // Every view of the table builds.
    EXPECT_EQ(Count(r.output, "[UIManager::CheckViewTemplates]"), 0) << r.output;
    EXPECT_EQ(r.output.find("[Templates::Instantiate] prefabs/UIRoot"), std::string::npos) << r.output;

    std::string error;
    std::optional<engine::Bitmap> image = engine::Bitmap::DecodeFile(lifted, &error);
    ASSERT_TRUE(image.has_value()) << error;
    Keep(lifted, "e2e_ui_root_lifted.png");
    ASSERT_EQ(image->Width(), 1080);
    // Whatever the main scene shows once the fader has gone (the first level on a fresh install), it is not
    // the fader's flat colour over the whole screen: at least 2% of a grid of samples differ from it.
    int samples = 0;
    int others = 0;
    for (int y = 3; y < 1920; y += 6) {
        for (int x = 3; x < 1080; x += 6) {
            ++samples;
            others += Diff(*image, x, y, 0xF6EEE1) > 60 ? 1 : 0;
        }
    }
    EXPECT_GE(others * 50, samples) << "the fader has lifted: " << others << " of " << samples;
}
