// Achievements and cross-promotion end to end in the real binary: the retention rules over the clock the
// game is started with, a scripted win whose reward waits on the achievements screen (through the game's
// achievements test driver, --test-achieves), and the promoted games' store visit, install reward and
// next-level offer (through --test-crosspromo) across restarts. Local time is UTC here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "ConsentSeed.h"
#include "EngineTest.h"
#include "GameProcess.h"
#include "HttpTestServer.h"
#include "engine/base/DateTime.h"
#include "engine/io/PreferenceStore.h"

using e2e::RunGame;
namespace fs = std::filesystem;

namespace {

// Each test builds a data directory, starts the real game on it through Run, and judges the result
// by the game's log text and the stored preferences. Seed writes the preferences and must come
// before Run; StoredInt reads them back once the process has ended. All runs of a test use the
// directory in m_data, which is how a restart is played out, and replacing m_data gives a fresh
// player. Has searches the whole output, so order matters only where a test compares positions
// itself.
class AchievesCrossPromoTest : public ::testing::Test {
protected:
    AchievesCrossPromoTest() { setenv("TZ", "UTC", 1); }

    // The store is released on return, so this process no longer holds the file when Run starts
    // the game on it. An empty function is skipped, since calling one would throw.
    void Seed(const std::function<void(engine::PreferenceStore&)>& seed = {}) {
        e2e::SeedConsentAnswered(m_data->Path());
        auto store = engine::PreferenceStore::Open(m_data->Path() + "/prefs.sqlite");
        if (seed) {
            seed(*store);
        }
        store->Save();
    }
    // The tests' own arguments follow the common ones. The default 14 seconds at steps of 1/60
    // come to about 840 frames.
    e2e::RunResult Run(const std::string& clockStart, std::vector<std::string> more, double gameSeconds = 14,
                       const char* frameSeconds = "0.0166667") {
        std::vector<std::string> args{"--headless",
                                      "--fixed-dt",
                                      frameSeconds,
                                      "--seed",
                                      "1",
                                      "--data-dir",
                                      m_data->Path(),
                                      "--clock-start",
                                      clockStart,
                                      "--quit-after-seconds",
                                      std::to_string(gameSeconds)};
        args.insert(args.end(), more.begin(), more.end());
        return RunGame(args, 240);
    }
    // A missing key reads as -1, which tells it apart from a stored 0.
    int StoredInt(const std::string& key) const {
        auto store = engine::PreferenceStore::Open(m_data->Path() + "/prefs.sqlite");
        return store->GetInt(key, -1);
    }
    static bool Has(const e2e::RunResult& r, const std::string& line) {
        return r.output.find(line) != std::string::npos;
    }
    // Nine in the morning lies before every start time in the retention table, so the last count
    // is in the past even on the same day. The ticks are returned as text because the preference
    // is stored as a string.
    static std::string Ticks(int y, int mo, int d) {
        return std::to_string(
            engine::DateTime::FromParts(y, mo, d, 9, 0, 0, 0, engine::DateTimeKind::Local).Ticks());
    }

    // Held by pointer so that a test can swap in a new directory halfway through.
    std::unique_ptr<testsupport::TempDir> m_data = std::make_unique<testsupport::TempDir>();
};

// Each case starts from a stored count of 1 and a last date. Only the following calendar day
// raises it to 2; a gap or a second start on the same day ends at 1.
TEST_F(AchievesCrossPromoTest, RetentionCountsDaysInARowByTheClockTheGameStartsWith) {
    struct Case {
        const char* what;
        std::array<int, 3> last; // the date of the last retention count
        const char* start;       // --clock-start
        int expected;            // progress after the start, from 1
    };
    // The month cases show that the calendar counts, not the day's number: 31 January to 1
    // February is one day apart and gives 2, while 30 January to 1 February skips the 31st and
    // gives 1.
    const Case cases[] = {
        {"the next day", {2026, 5, 9}, "2026-05-10T10:00:00Z", 2},
        {"a day missed", {2026, 5, 9}, "2026-05-12T10:00:00Z", 1},
        {"the same day again", {2026, 5, 9}, "2026-05-09T20:00:00Z", 1},
        {"31 January to 1 February", {2026, 1, 31}, "2026-02-01T10:00:00Z", 2},
        {"30 January to 1 February", {2026, 1, 30}, "2026-02-01T10:00:00Z", 1},
        {"31 December to 5 January", {2025, 12, 31}, "2026-01-05T10:00:00Z", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a new directory the count and date stored by the previous case would carry over
        // into this one.
        m_data = std::make_unique<testsupport::TempDir>();
        Seed([&c](engine::PreferenceStore& s) {
            s.SetInt("savedata_v2_Retention", 1);
            s.SetString("savedata_v2_Retention_dt", Ticks(c.last[0], c.last[1], c.last[2]));
        });
        const e2e::RunResult r = Run(c.start, {}, 6);
        // The count is only worth reading once the start-up has finished; a failure here also ends
        // the remaining cases.
        ASSERT_TRUE(Has(r, "[MainController::InitializeCoroutine] start-up closed")) << r.output;
        EXPECT_EQ(StoredInt("savedata_v2_Retention"), c.expected);
    }
}

TEST_F(AchievesCrossPromoTest, AWinFillingAStageWaitsOnTheScreenUntilCollected) {
    // Four levels are stored and the first stage needs five, so the one scripted win fills it: 4 +
    // 1 gives the 5/5 expected below.
    Seed([](engine::PreferenceStore& s) { s.SetInt("savedata_v2_Regular_Levels_Total", 4); });
    const e2e::RunResult r =
        Run("2026-05-10T10:00:00Z", {"--test-achieves-win", "1", "--test-achieves", "collect"});
    ASSERT_TRUE(Has(r, "[TestAchieves] done")) << r.output;
    EXPECT_TRUE(Has(r, "[TestAchieves] badge 1")) << r.output;
    EXPECT_TRUE(Has(r, "[TestAchieves] rows Regular_Levels_Total:0/5:5/5 ")) << "the new stage stands first";
    EXPECT_TRUE(Has(r, "[TestAchieves] replayed 1"));
    EXPECT_TRUE(Has(r, "[TestAchieves] collect Regular_Levels_Total hints 3 -> 4"));
    EXPECT_TRUE(Has(r, "[TestAchieves] badge 0"));
    // The total at which the stage was paid is stored, and this is what the next start has to
    // respect.
    EXPECT_EQ(StoredInt("savedata_rewarded_Regular_Levels_Total"), 5);

    // The next start: the stage was seen and paid; nothing replays, no badge.
    const e2e::RunResult again = Run("2026-05-10T11:00:00Z", {"--test-achieves", "show"});
    ASSERT_TRUE(Has(again, "[TestAchieves] done")) << again.output;
    EXPECT_TRUE(Has(again, "[TestAchieves] badge 0"));
    EXPECT_TRUE(Has(again, "[TestAchieves] replayed 0"));
    // After the collected stage the row moves on to the second one, whose progress starts from 0
    // toward 15 instead of carrying the 5 over.
    EXPECT_TRUE(Has(again, "Regular_Levels_Total:1/5:0/15"));
}

// Four runs share one directory: the store visit, a check before the install, a check after it,
// and one a day later. Each depends on what the run before it stored.
TEST_F(AchievesCrossPromoTest, AVisitedGameFoundInstalledPaysItsRewardOnceAcrossRestarts) {
    Seed();
    const e2e::RunResult visit = Run("2026-05-10T10:00:00Z", {"--test-crosspromo", "visit"});
    ASSERT_TRUE(Has(visit, "[TestCrossPromo] done")) << visit.output;
    EXPECT_TRUE(Has(visit, "[TestCrossPromo] promo 1 games 3"));
    EXPECT_TRUE(Has(
        visit, "[Browser] open https://play.google.com/store/apps/details?id=com.briskloom.tidepooltiles"));
    EXPECT_EQ(StoredInt("savedata_crosspromo_goes_to_store_com.briskloom.tidepooltiles"), 1);

    // Not installed yet: the check fails and nothing is paid.
    const e2e::RunResult early = Run("2026-05-10T11:00:00Z", {"--test-crosspromo", "reward"});
    ASSERT_TRUE(Has(early, "[TestCrossPromo] done")) << early.output;
    EXPECT_TRUE(Has(early, "[TestCrossPromo] info Not installed yet"));
    // The closing space keeps the match exact, as "hints 3" alone would also be found in "hints
    // 30".
    EXPECT_TRUE(Has(early, "[TestCrossPromo] hints 3 "));

    // The temporary stream closes at the end of this statement, so the package name is on disk
    // before the next run looks for it.
    std::ofstream(m_data->Path() + "/installed_packages.txt") << "com.briskloom.tidepooltiles\n";
    const e2e::RunResult paid = Run("2026-05-10T12:00:00Z", {"--test-crosspromo", "reward"});
    ASSERT_TRUE(Has(paid, "[TestCrossPromo] done")) << paid.output;
    EXPECT_TRUE(Has(paid, "[TestCrossPromo] info Thank you!"));
    // Five hints are paid: 3 before, 8 after.
    EXPECT_TRUE(Has(paid, "[TestCrossPromo] hints 8 "));
    // The two remaining games follow directly after "list", so the paid one no longer stands at
    // the head.
    EXPECT_TRUE(Has(paid, "[TestCrossPromo] list Lantern Grove:NotInstalled Paper Comets:NotInstalled "));

    const e2e::RunResult later = Run("2026-05-11T12:00:00Z", {"--test-crosspromo", "reward"});
    ASSERT_TRUE(Has(later, "[TestCrossPromo] done")) << later.output;
    // That a line is absent proves something only because the run is known to have reached "done".
    EXPECT_FALSE(Has(later, "[TestCrossPromo] info")) << "no card waits for a reward any more";
    // The key has to match the game's spelling letter for letter, or the lookup would return -1.
    EXPECT_EQ(StoredInt("savedata_crosspromo_reward_recieved_com.briskloom.tidepooltiles"), 1);
}

TEST_F(AchievesCrossPromoTest, TheNextLevelOfferOpensOncePerProcessInAnInterstitialsTurnWithoutAnAd) {
    Seed([](engine::PreferenceStore& s) { s.SetInt("qnuillmoor_briskloom_level", 12); });
    // The simulated ad network fills no interstitial.
    std::ofstream(m_data->Path() + "/standins.json")
        << R"({"cmp": {"countryCode": "US"}, "mediation": {"interstitial": {"fill": false}}})";
    // Coarse steps: the pacing's gaps pass in a few hundred frames. The session's start counts as an
    // interstitial, so the first offer is not an interstitial's turn; after the gap it is, with no ad.
    const e2e::RunResult r =
        Run("2026-05-10T10:00:00Z", {"--test-crosspromo", "nextlevel,wait,nextlevel,nextlevel"}, 400, "0.25");
    ASSERT_TRUE(Has(r, "[TestCrossPromo] done")) << r.output;
    // Each search finds the first occurrence. A missing "nextlevel 0" or "waited" yields npos, the
    // largest value, so the comparisons below fail for it as well.
    const size_t early = r.output.find("[TestCrossPromo] nextlevel 0");
    const size_t waited = r.output.find("[TestCrossPromo] waited");
    const size_t shown = r.output.find("[TestCrossPromo] nextlevel 1");
    ASSERT_NE(shown, std::string::npos) << r.output;
    EXPECT_LT(early, waited) << "not before the interstitial's turn";
    EXPECT_LT(waited, shown);
    // The search starts at the successful offer, so the refusal before the wait cannot satisfy it;
    // only a refusal after the offer does.
    EXPECT_NE(r.output.find("[TestCrossPromo] nextlevel 0", shown), std::string::npos)
        << "not twice in a process";
}

TEST_F(AchievesCrossPromoTest, AnUnsafeDocumentFromTheServerIsRefusedAndNothingLandsOutsideTheCache) {
    qmtest::HttpTestServer server;
    // The innermost pairs form one object and the braces around it an array with that single
    // element. Both the store path and the bundle name are hostile, but the refusal expected below
    // names the bundle.
    nlohmann::json doc = {{"Elements",
                           {{{"ElemName", "Bad"},
                             {"StorePathAndroid", "javascript:alert(1)"},
                             {"PackageIDAndroid", "com.example.bad"},
                             {"CreativeBundle", "../x"},
                             {"Reward", {{"rewtype", 0}, {"count", 5}}}}}}};
    server.WriteFile("Marrowfen/StreamingAssets/Android/crosspromo/crosspromo.json", doc.dump());
    Seed();
    const e2e::RunResult r =
        Run("2026-05-10T10:00:00Z", {"--content-url", server.Url(), "--test-crosspromo", "list"});
    ASSERT_TRUE(Has(r, "[TestCrossPromo] done")) << r.output;
    EXPECT_TRUE(
        Has(r, "[CrossPromoConfig::CreateFromJSON] refused: bundle name \"../x\" is not a plain name"));
    EXPECT_FALSE(Has(r, "[Browser] open javascript"));
    EXPECT_TRUE(Has(r, "[TestCrossPromo] promo 1 games 3")) << "the packaged copy serves instead";
    // The walk covers the whole data directory at any depth; the two checks after it look beside
    // that directory and in the server's own tree, where a name with "../" could also lead.
    for (const auto& entry : fs::recursive_directory_iterator(m_data->Path())) {
        EXPECT_NE(entry.path().filename(), "x") << entry.path();
    }
    EXPECT_FALSE(fs::exists(fs::path(m_data->Path()).parent_path() / "x"));
    EXPECT_FALSE(fs::exists(server.Root() / "Marrowfen/StreamingAssets/Android/crosspromo/x"));
}

} // namespace
