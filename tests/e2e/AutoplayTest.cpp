// The scripted player on a fresh install: level 1 starts with no menu, the tutorial's hand shows after the
// idle interval, every item is dragged into place (after one wrong drop), the finish plays, and the analytics
// record holds level_start and a won level_finish with its seconds, hints and wrong tries. Set
// QM_TEST_IMAGE_DIR to keep the screenshots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ConsentSeed.h"
#include "EngineTest.h"
#include "GameProcess.h"
#include "TestFiles.h"
#include "engine/render/Bitmap.h"

namespace {

std::vector<nlohmann::json> Events(const std::string& dataDir, const std::string& name) {
    std::vector<nlohmann::json> found;
    std::ifstream in(dataDir + "/analytics/events.jsonl");
    for (std::string line; std::getline(in, line);) {
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.value("event", std::string()) == name) {
            found.push_back(j);
        }
    }
    return found;
}

// Share of pixels that differ from the first one: a blank picture has none.
double Variety(const engine::Bitmap& b) {
    if (b.Empty()) {
        return 0;
    }
    const std::vector<uint8_t>& px = b.Pixels();
    size_t differ = 0, seen = 0;
    for (size_t i = 0; i + 3 < px.size(); i += 4 * 7, ++seen) {
        if (std::abs(px[i] - px[0]) + std::abs(px[i + 1] - px[1]) + std::abs(px[i + 2] - px[2]) > 30) {
            ++differ;
        }
    }
    return seen ? static_cast<double>(differ) / static_cast<double>(seen) : 0;
}

TEST(AutoplayTest, FreshInstallPlaysLevelOneToTheFinishAndRecordsItsStartAndWin) {
    testsupport::TempDir dir;
    const std::string data = dir.Path() + "/data";
    const char* keep = std::getenv("QM_TEST_IMAGE_DIR");
    const std::string shots = keep ? keep : dir.Path();
    e2e::SeedConsentAnswered(data);

    e2e::RunResult run = e2e::RunProgram(
        QM_AUTOPLAY_BINARY,
        {"--data-dir", data, "--levels", "1", "--wrong-tries", "1", "--screenshots", shots, "--seed", "7"},
        280);
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000 : 0);
    EXPECT_NE(run.output.find("[autoplay] won 1 of 1 levels"), std::string::npos);
    // No menu first: the library never showed before the level.
    EXPECT_EQ(run.output.find("ShowChooseLevelScreen"), std::string::npos);

    const auto starts = Events(data, "level_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["params"]["level_number"], 1);
    const auto finishes = Events(data, "level_finish");
    ASSERT_EQ(finishes.size(), 1u);
    const nlohmann::json& p = finishes[0]["params"];
    EXPECT_EQ(p["result"], "win");
    EXPECT_EQ(p["level_number"], 1);
    EXPECT_GT(p["time"].get<int>(), 5);
    EXPECT_EQ(p["hints_find"], 0);
    EXPECT_TRUE(p.contains("layer0_top_wrong_try")) << p.dump();
    EXPECT_EQ(p["level_count"], starts[0]["params"]["level_count"]);

    for (const char* name : {"level_start", "tutorial_hand", "mid_level", "finish"}) {
        const std::string path = shots + "/" + name + ".png";
        std::optional<engine::Bitmap> decoded = engine::Bitmap::DecodeFile(path);
        ASSERT_TRUE(decoded.has_value()) << path;
        engine::Bitmap* bitmap = &*decoded;
        EXPECT_EQ(bitmap->Width(), 1080) << path;
        EXPECT_GT(Variety(*bitmap), 0.05) << path << " looks blank";
    }
}

} // namespace
