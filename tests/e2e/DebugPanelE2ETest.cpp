// The debug panel in the real binary: in a Debug build F12 opens it over the game, drawn by Dear ImGui, and
// F12 closes it again; in any other build the key does nothing, for there is no panel.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ConsentSeed.h"
#include "GameProcess.h"
#include "TestFiles.h"
#include "engine/render/Bitmap.h"

namespace {

TEST(DebugPanelE2E, F12OpensThePanelOnlyInADebugBuild) {
    testsupport::TempDir data;
    e2e::SeedConsentAnswered(data.Path());
    data.Write("keys.txt", "4s key f12\n8s key f12\n");
    const std::string open = data.File("open.png");
    const std::string closed = data.File("closed.png");
    auto r =
        e2e::RunGame({"--headless", "--fixed-dt", "0.016666", "--data-dir", data.Path(), "--locale", "en_US",
                      "--input-script", data.File("keys.txt"), "--screenshot", open, "--at-frame", "420",
                      "--screenshot", closed, "--at-frame", "540", "--quit-after-frames", "545"},
                     120);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::string error;
    std::optional<engine::Bitmap> shown = engine::Bitmap::DecodeFile(open, &error);
    ASSERT_TRUE(shown.has_value()) << error;
    std::optional<engine::Bitmap> gone = engine::Bitmap::DecodeFile(closed, &error);
    ASSERT_TRUE(gone.has_value()) << error;
    if (const std::string kept = testsupport::KeptPicturePath("e2e_debug_panel.png"); !kept.empty()) {
        shown->SavePng(kept);
    }
    // The panel's title bar sits at the top left: ImGui's dark blue, where the game draws no such colour.
    const uint8_t* title = shown->PixelAt(100, 34);
    const bool panelDrawn = title[2] > title[0] + 40 && title[0] < 90;
    const uint8_t* after = gone->PixelAt(100, 34);
    const bool panelAfterClose = after[2] > after[0] + 40 && after[0] < 90;
#if QM_E2E_DEBUG_TOOLS
    EXPECT_NE(r.output.find("[DebugPanel] open"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("[DebugPanel] closed"), std::string::npos);
    EXPECT_TRUE(panelDrawn) << int(title[0]) << "," << int(title[1]) << "," << int(title[2]);
    EXPECT_FALSE(panelAfterClose);
#else
    EXPECT_EQ(r.output.find("[DebugPanel]"), std::string::npos) << r.output;
    EXPECT_FALSE(panelDrawn);
    EXPECT_FALSE(panelAfterClose);
#endif
}

} // namespace
