// The daily-challenges tab in the real binary, headless, opened by the daily test driver as the bottom tab
// opens it (--test-daily screen): its month pages from the configured start month, the calendar in the
// culture's week under --locale, the first visit's help popup paged through and closed, and screenshots of
// each state (kept in QM_TEST_IMAGE_DIR when set, to look at). Local time is UTC here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "ConsentSeed.h"
#include "GameProcess.h"
#include "TestFiles.h"
#include "engine/io/PreferenceStore.h"
#include "engine/render/Bitmap.h"

namespace fs = std::filesystem;

namespace {

std::string Month(int year, int month, int days, std::initializer_list<int> completed, float partial = 0) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (int d = 1; d <= days; ++d) {
        const bool done = std::find(completed.begin(), completed.end(), d) != completed.end();
        const double progress = done ? 1.0 : (d == 8 ? partial : 0.0);
        list.push_back({{"DayNum", d}, {"Progress", progress}, {"Active", false}, {"AdShowed", false}});
    }
    return nlohmann::ordered_json{{"Year", year}, {"Month", month}, {"DaysInfoList", list}}.dump();
}

size_t DistinctColours(const engine::Bitmap& image) {
    std::set<uint32_t> colours;
    for (int y = 0; y < image.Height(); y += 2) {
        for (int x = 0; x < image.Width(); x += 2) {
            const uint8_t* p = image.PixelAt(x, y);
            colours.insert(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16);
        }
    }
    return colours.size();
}

class DailyChallengesScreenE2E : public ::testing::Test {
protected:
    DailyChallengesScreenE2E() { setenv("TZ", "UTC", 1); }

    void Seed() {
        m_data = std::make_unique<testsupport::TempDir>(); // a first visit each time
        e2e::SeedConsentAnswered(m_data->Path());
        auto store = engine::PreferenceStore::Open(m_data->Path() + "/prefs.sqlite");
        store->SetString("savedata_dc_month_data_2026_5", Month(2026, 5, 31, {1, 2, 4, 5, 6}, 0.5f));
        store->SetString("savedata_dc_month_data_2026_4", Month(2026, 4, 30, {1, 2, 3, 10, 11}));
        store->SetInt("savedata_dc_reward_feature_coldstart_checked", 1);
        store->Save();
    }

    struct Shot {
        std::string name;
        int frame;
    };
    e2e::RunResult Run(const std::string& locale, const std::vector<Shot>& shots) {
        std::vector<std::string> args{"--headless",
                                      "--fixed-dt",
                                      "0.0166667",
                                      "--seed",
                                      "1",
                                      "--data-dir",
                                      m_data->Path(),
                                      "--clock-start",
                                      "2026-05-09T10:00:00Z",
                                      "--locale",
                                      locale,
                                      "--test-daily",
                                      "screen",
                                      "--quit-after-seconds",
                                      "16"};
        for (const Shot& s : shots) {
            args.insert(args.end(), {"--screenshot", Path(s.name), "--at-frame", std::to_string(s.frame)});
        }
        return e2e::RunGame(args, 240);
    }
    std::string Path(const std::string& name) const { return (fs::path(m_shots.Path()) / name).string(); }
    void CheckAndKeep(const std::string& name) {
        std::string error;
        std::optional<engine::Bitmap> image = engine::Bitmap::DecodeFile(Path(name), &error);
        ASSERT_TRUE(image.has_value()) << name << ": " << error;
        EXPECT_GT(DistinctColours(*image), 50u) << name << " is not blank";
        if (const std::string kept = testsupport::KeptPicturePath(name); !kept.empty()) {
            fs::copy_file(Path(name), kept, fs::copy_options::overwrite_existing);
        }
    }
    static bool Has(const e2e::RunResult& r, const std::string& line) {
        return r.output.find(line) != std::string::npos;
    }

    std::unique_ptr<testsupport::TempDir> m_data;
    testsupport::TempDir m_shots;
};

TEST_F(DailyChallengesScreenE2E, TheCalendarStartsOnSundayInTheUnitedStatesAndOnMondayInGermany) {
    struct Case {
        const char* locale;
        const char* line;
        const char* prefix;
    };
    for (Case c : {Case{"en_US", "[TestDaily] screen 5 pages; May 2026; week starts Sun", "en"},
                   Case{"de_DE", "[TestDaily] screen 5 pages; Mai 2026; week starts Mo", "de"}}) {
        SCOPED_TRACE(c.locale);
        Seed();
        const std::string prefix = c.prefix;
        const e2e::RunResult r = Run(
            c.locale,
            {{prefix + "_help0.png", 250}, {prefix + "_help1.png", 400}, {prefix + "_calendar.png", 700}});
        ASSERT_TRUE(Has(r, "[TestDaily] done")) << r.output;
        EXPECT_TRUE(Has(r, c.line)) << r.output;
        EXPECT_TRUE(Has(r, "[TestDaily] help page 0"));
        EXPECT_TRUE(Has(r, "[TestDaily] help page 1"));
        EXPECT_TRUE(
            Has(r, std::string("[Calendar] first day of a week: ") + (prefix == "en" ? "Sunday" : "Monday")));
        for (const char* shot : {"_help0.png", "_help1.png", "_calendar.png"}) {
            CheckAndKeep(prefix + shot);
        }
    }
}

// Today's card plays the day and the gameplay stand-in wins it: the play flow comes back to the tab, which
// lands the medal on the day and runs the rest of its chain in order. One day was done before, so the win
// makes two and earns no chest (the first is at three): the bar's step runs.
TEST_F(DailyChallengesScreenE2E, AWonDayComesBackToTheTabAndPlaysTheMedalTheBarAndTheCupInOrder) {
    m_data = std::make_unique<testsupport::TempDir>();
    e2e::SeedConsentAnswered(m_data->Path());
    {
        auto store = engine::PreferenceStore::Open(m_data->Path() + "/prefs.sqlite");
        store->SetString("savedata_dc_month_data_2026_5", Month(2026, 5, 31, {1}));
        store->SetInt("savedata_dc_reward_feature_coldstart_checked", 1);
        store->Save();
    }
    const e2e::RunResult r =
        e2e::RunGame({"--headless", "--fixed-dt", "0.0166667", "--seed", "1", "--data-dir", m_data->Path(),
                      "--clock-start", "2026-05-06T10:00:00Z", "--test-daily", "card", "--test-daily-win",
                      "12", "--quit-after-seconds", "30"},
                     240);
    ASSERT_TRUE(Has(r, "[TestDaily] challenge flow ended")) << r.output;
    EXPECT_TRUE(Has(r, "[DailyChallengesScreen] shown ReturnFromGame medal 1"));
    size_t at = 0;
    for (const char* step : {"medal", "chests", "progress", "cup", "help"}) {
        const size_t found = r.output.find(std::string("[DailyChallengesScreen] step ") + step, at);
        ASSERT_NE(found, std::string::npos) << step << " in order\n" << r.output;
        at = found;
    }
    EXPECT_TRUE(Has(r, "\"daily_challenges_tutorial_show\"")) << "the first visit's help";
}

} // namespace
