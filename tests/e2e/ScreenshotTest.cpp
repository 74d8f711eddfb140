// Screenshots of the real binary, headless: the game's first scene and the render demo draw something, the
// demo animates, and the options around screenshots and demos are checked.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>

#include "GameProcess.h"
#include "TestFiles.h"
#include "engine/render/Bitmap.h"

using e2e::RunGame;
using engine::Bitmap;

namespace {

// One ceiling for each run in these tests, generous because rendering without a display can be
// slow. A normal run ends long before it through its frame limit.
constexpr double kTimeLimitSeconds = 120;

// Distinct colours in a picture (a blank or single-colour screen has one).
size_t DistinctColours(const Bitmap& image) {
    // The four bytes of a pixel become one 32-bit key, so two pixels that differ only in their
    // fourth byte count as two colours. Each byte is widened before the shift, as p[3] << 24 in a
    // plain int could run into the sign bit.
    std::set<uint32_t> colours;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const uint8_t* p = image.PixelAt(x, y);
            colours.insert(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                           uint32_t(p[3]) << 24);
        }
    }
    return colours.size();
}

// Pixels whose colour differs between two pictures of one size.
int ChangedPixels(const Bitmap& a, const Bitmap& b) {
    // The loop takes its bounds from the first picture and reads the second at the same places, so
    // callers must have checked that the sizes match.
    int changed = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            changed += std::memcmp(a.PixelAt(x, y), b.PixelAt(x, y), 4) != 0 ? 1 : 0;
        }
    }
    return changed;
}

// Copies a picture to QM_TEST_IMAGE_DIR when set, to look at.
void Keep(const std::string& file, const std::string& name) {
    // An empty path means no copy is wanted. Without overwrite_existing, a picture left by an
    // earlier run would make copy_file throw and fail the test.
    if (const std::string kept = testsupport::KeptPicturePath(name); !kept.empty()) {
        std::filesystem::copy_file(file, kept, std::filesystem::copy_options::overwrite_existing);
    }
}

// gtest's fatal ASSERT macros work only in functions returning void, so a failed decode is
// recorded with EXPECT and an empty Bitmap is handed back. The test then goes on to its own size
// checks.
Bitmap Decode(const std::string& file) {
    std::string error;
    std::optional<Bitmap> image = Bitmap::DecodeFile(file, &error);
    EXPECT_TRUE(image.has_value()) << file << ": " << error;
    return image ? std::move(*image) : Bitmap();
}

} // namespace

TEST(ScreenshotE2E, GameFirstSceneScreenshotIsNotBlank) {
    testsupport::TempDir data;
    const std::string shot = data.File("first_scene.png");
    // Frames count from 1, and the run lasts one frame longer than the one pictured, so frame 60
    // is drawn before the quit.
    auto r = RunGame({"--headless", "--data-dir", data.Path(), "--screenshot", shot, "--at-frame", "60",
                      "--quit-after-frames", "61"},
                     kTimeLimitSeconds);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("screenshot of frame 60"), std::string::npos) << r.output;
    Bitmap image = Decode(shot);
    Keep(shot, "e2e_first_scene.png");
    EXPECT_EQ(image.Width(), 540);
    EXPECT_EQ(image.Height(), 960);
    EXPECT_GT(DistinctColours(image), 1u) << "the first scene's frame 60 is a single colour";
}

TEST(ScreenshotE2E, RenderDemoDrawsAnAnimatedSceneAtTheRequestedWindowSize) {
    testsupport::TempDir data;
    const std::string early = data.File("demo_30.png"), later = data.File("demo_60.png");
    // Each --at-frame belongs to the --screenshot before it. The fixed step makes the gap between
    // the pictures the same on every machine: 30 frames of 0.016666 s, about 0.5 s.
    auto r = RunGame({"--headless", "--demo", "render", "--data-dir", data.Path(), "--fixed-dt", "0.016666",
                      "--window", "360x640", "--screenshot", early, "--at-frame", "30", "--screenshot", later,
                      "--at-frame", "60", "--quit-after-frames", "61"},
                     kTimeLimitSeconds);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Bitmap a = Decode(early), b = Decode(later);
    Keep(later, "e2e_demo_render.png");
    // These checks are fatal because ChangedPixels needs equal sizes. They also settle its
    // threshold below: 360 * 640 / 50 = 4608, so more than 2% of the pixels must have changed.
    ASSERT_EQ(a.Width(), 360);
    ASSERT_EQ(a.Height(), 640);
    ASSERT_EQ(b.Width(), a.Width());
    ASSERT_EQ(b.Height(), a.Height());
    // Gradients, shaded pictures and text: far more than a handful of colours.
    EXPECT_GT(DistinctColours(b), 1000u);
    // Half a second later the effects and the star have moved on.
    EXPECT_GT(ChangedPixels(a, b), a.Width() * a.Height() / 50);
}

TEST(ScreenshotE2E, ScriptedQuitEndsTheRunAndLateScreenshotsAreReported) {
    testsupport::TempDir data;
    // The script quits at frame 10, well before the screenshot at frame 50 and the limit of 100.
    // Were the script ignored, the picture would be taken and the checks below would fail.
    data.Write("quit.txt", "# leave early\nf10 quit\n");
    const std::string shot = data.File("never.png");
    auto r = RunGame({"--headless", "--data-dir", data.Path(), "--fixed-dt", "0.016666", "--input-script",
                      data.File("quit.txt"), "--screenshot", shot, "--at-frame", "50", "--quit-after-frames",
                      "100"},
                     kTimeLimitSeconds);
    // A screenshot that was never reached is reported in the output but does not turn the exit
    // code into a failure.
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("quit after 10 frames"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("frame 50 was never drawn"), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(shot));
}

TEST(ScreenshotE2E, UnknownDemoAndFrameZeroAreRefused) {
    testsupport::TempDir data;
    auto unknown =
        RunGame({"--headless", "--demo", "nope", "--data-dir", data.Path(), "--quit-after-frames", "5"},
                kTimeLimitSeconds);
    EXPECT_EQ(unknown.exitCode, 2) << unknown.output;
    EXPECT_NE(unknown.output.find("render:"), std::string::npos) << "the known demos are listed\n"
                                                                 << unknown.output;

    // No frame limit is given here: refusing frame 0 is what should end the run, and the time
    // limit bounds it otherwise.
    auto zero =
        RunGame({"--headless", "--screenshot", data.File("x.png"), "--at-frame", "0"}, kTimeLimitSeconds);
    EXPECT_EQ(zero.exitCode, 2) << zero.output;
}
