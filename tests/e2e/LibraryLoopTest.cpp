// The way from level to level through the menu, with the scripted player on a fresh install: level 1 (the
// tutorial) is won, the level-complete popup's Next starts level 2 at once, and after level 2 Home leads to
// the level library, where level 3's card plays its one-time unlock animation and a tap on it starts level
// 3. A second start on the same data folder is a returning player: no first start, the library waits for a
// pick on the row of level 3. Set QM_TEST_IMAGE_DIR to keep the screenshots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ConsentSeed.h"
#include "GameProcess.h"
#include "TestFiles.h"
#include "engine/io/PreferenceStore.h"
#include "engine/render/Bitmap.h"

namespace {

// Share of sampled pixels that differ from the first one: a blank picture has none.
double Variety(const engine::Bitmap& b) {
    const std::vector<uint8_t>& px = b.Pixels();
    size_t differ = 0, seen = 0;
    for (size_t i = 0; i + 3 < px.size(); i += 4 * 7, ++seen) {
        if (std::abs(px[i] - px[0]) + std::abs(px[i + 1] - px[1]) + std::abs(px[i + 2] - px[2]) > 30) {
            ++differ;
        }
    }
    return seen ? static_cast<double>(differ) / static_cast<double>(seen) : 0;
}

size_t Find(const std::string& text, const std::string& what, size_t from = 0) {
    return text.find(what, from);
}

TEST(LibraryLoopE2E, LevelOneNextLevelTwoHomeThenTheLibrarysNextCardStartsLevelThree) {
    testsupport::TempDir dir;
    const std::string data = dir.Path() + "/data";
    const char* keep = std::getenv("QM_TEST_IMAGE_DIR");
    const std::string shots = keep ? keep : dir.Path();
    e2e::SeedConsentAnswered(data);

    e2e::RunResult run =
        e2e::RunProgram(QM_AUTOPLAY_BINARY,
                        {"--data-dir", data, "--levels", "3", "--home-after", "2", "--until-playing", "3",
                         "--screenshots", shots, "--seed", "7", "--time-limit", "520"},
                        540);
    const std::string& out = run.output;
    ASSERT_EQ(run.exitCode, 0) << out.substr(out.size() > 6000 ? out.size() - 6000 : 0);
    // In this order: level 1, Next, level 2 without the library, Home, the library's card of level 3.
    const size_t won1 = Find(out, "[autoplay] won level 1 ");
    const size_t next = Find(out, "[autoplay] level-complete: Next", won1);
    const size_t level2 = Find(out, "[autoplay] level 2 is playing", next);
    const size_t home = Find(out, "[autoplay] level-complete: Home", level2);
    const size_t tap = Find(out, "[autoplay] library: tapping level 3", home);
    const size_t level3 = Find(out, "[autoplay] level 3 is playing", tap);
    for (size_t at : {won1, next, level2, home, tap, level3}) {
        ASSERT_NE(at, std::string::npos) << out.substr(out.size() > 6000 ? out.size() - 6000 : 0);
    }
    EXPECT_EQ(Find(out.substr(next, level2 - next), "the level library waits for a pick"), std::string::npos)
        << "Next goes to level 2 without the library";
    EXPECT_NE(Find(out.substr(home, tap - home), "the level library waits for a pick"), std::string::npos);
    EXPECT_EQ(Find("\n" + out, "\nE: "), std::string::npos) << "no error line";

    {
        auto store = engine::PreferenceStore::Open(data + "/prefs.sqlite");
        const nlohmann::json statuses =
            nlohmann::json::parse(store->GetString("savedata_levels_status_0", "{}"));
        std::map<int, int> byLevel;
        for (const auto& e : statuses.value("Levels", nlohmann::json::array())) {
            byLevel[e.value("LevelNum", 0)] = e.value("Status", -1);
        }
        // The two won levels Completed, level 3 Active (in play when the run stopped); the achieved level
        // followed them.
        EXPECT_EQ(byLevel[1], 0) << statuses.dump();
        EXPECT_EQ(byLevel[2], 0) << statuses.dump();
        EXPECT_EQ(byLevel[3], 1) << statuses.dump();
        EXPECT_EQ(store->GetInt("qnuillmoor_briskloom_level", 0), 3) << "the achieved level";
        EXPECT_EQ(store->GetInt("savedata_preview_active_anim_showed_3", 0), 1) << "the unlock animation ran";
        EXPECT_EQ(store->GetInt("savedata_preview_complete_anim_showed_2", 0), 1);
    }
    for (const char* name : {"level_complete", "library"}) {
        const std::string path = shots + "/" + name + ".png";
        std::optional<engine::Bitmap> decoded = engine::Bitmap::DecodeFile(path);
        ASSERT_TRUE(decoded.has_value()) << path;
        EXPECT_EQ(decoded->Width(), 1080) << path;
        EXPECT_GT(Variety(*decoded), 0.05) << path << " looks blank";
    }

    // A returning player: the library at once, on the row of the level to play.
    const std::string returning = dir.Path() + "/returning.png";
    e2e::RunResult again =
        e2e::RunGame({"--headless", "--window", "1080x1920", "--fixed-dt", "0.0166667", "--data-dir", data,
                      "--screenshot", returning, "--at-frame", "900", "--quit-after-frames", "901"},
                     240);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(Find(again.output, "first start: level 1"), std::string::npos);
    EXPECT_NE(Find(again.output, "the level library waits for a pick"), std::string::npos) << again.output;
    std::optional<engine::Bitmap> shot = engine::Bitmap::DecodeFile(returning);
    ASSERT_TRUE(shot.has_value());
    EXPECT_GT(Variety(*shot), 0.05);
}

} // namespace
