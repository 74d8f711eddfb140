// The daily challenges and quests end to end in the real binary, through the game's daily test driver
// (--test-daily), which puts today's card and the quests panel on the main UI as the level library will and
// presses them, over the gameplay stand-in scripted to win (--test-daily-win). Local time is UTC here, and
// the pictures come from the content tree the build writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "ConsentSeed.h"
#include "EngineTest.h"
#include "GameProcess.h"
#include "HttpTestServer.h"
#include "engine/base/DateTime.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Manifest.h"
#include "engine/io/PreferenceStore.h"

using e2e::RunGame;
namespace fs = std::filesystem;

namespace {

// Serves both as a folder below the content tree and as the start of a request path. The trailing
// slash lets names be appended directly, and there is no leading slash, which would make the path
// absolute when it is joined to the tree.
constexpr const char* kBundles = "Marrowfen/StreamingAssets/Android/bundles/";
constexpr const char* kAppVersionKey = "quillmoor_briskloom_app_ver";

// Goes up two levels from the game binary: a binary at build/game/app gives build/content-server.
// Moving either one in the build layout breaks the tests that read or serve the tree.
fs::path BuildContentTree() {
    return fs::path(QM_GAME_BINARY).parent_path().parent_path() / "content-server";
}

// All helpers work on the one data directory in m_data, so a test seeds it, runs the game on it
// and then reads what the run stored. A second Run in the same test continues on the same device.
class DailyFeaturesTest : public ::testing::Test {
protected:
    // The last argument replaces a TZ that is already set, so the machine's own zone cannot shift
    // the day that a clock start falls on.
    DailyFeaturesTest() { setenv("TZ", "UTC", 1); }

    // A device that answered the consent notice; `seed` writes further preferences first.
    void Seed(const std::function<void(engine::PreferenceStore&)>& seed = {}) {
        e2e::SeedConsentAnswered(m_data->Path());
        auto store = engine::PreferenceStore::Open(m_data->Path() + "/prefs.sqlite");
        // The default argument is an empty std::function, and calling one throws
        // std::bad_function_call.
        if (seed) {
            seed(*store);
        }
        // Saved after the callback so that the callback's writes are included.
        store->Save();
    }
    e2e::RunResult Run(const std::string& clockStart, std::vector<std::string> more,
                       double gameSeconds = 40) {
        std::vector<std::string> args{"--headless",
                                      "--fixed-dt",
                                      "0.0166667",
                                      "--seed",
                                      "1",
                                      "--data-dir",
                                      m_data->Path(),
                                      "--clock-start",
                                      clockStart,
                                      "--quit-after-seconds",
                                      std::to_string(gameSeconds)};
        // The caller's options go after the common ones. With the fixed step of 1/60 s, the
        // default 40 game seconds are about 2400 frames, however fast the machine is.
        args.insert(args.end(), more.begin(), more.end());
        return RunGame(args, 240);
    }
    std::string Stored(const std::string& key) const {
        // Opened anew for each read, so that it sees what the last run left in the file and not
        // values held from before it.
        auto store = engine::PreferenceStore::Open(m_data->Path() + "/prefs.sqlite");
        return store->GetString(key);
    }
    int StoredInt(const std::string& key) const {
        auto store = engine::PreferenceStore::Open(m_data->Path() + "/prefs.sqlite");
        // The fallback of -1 keeps a key that was never written apart from a stored 0 or 1.
        return store->GetInt(key, -1);
    }
    static bool Has(const e2e::RunResult& r, const std::string& line) {
        // Finds the text anywhere in the output, so a match says that it was printed, not when or
        // how often. An expected text may also stop in the middle of a line.
        return r.output.find(line) != std::string::npos;
    }
    // A month record with these days completed, as an earlier run stored it.
    static std::string Month(int year, int month, int days, std::initializer_list<int> completed) {
        // ordered_json writes keys in the order they are inserted, so Year comes first as in the
        // stored text the first test compares. The plain json type would sort them by name and put
        // DaysInfoList first.
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (int d = 1; d <= days; ++d) {
            const bool done = std::find(completed.begin(), completed.end(), d) != completed.end();
            // Active is false for each day, so an active day found after a run was set by that
            // run.
            list.push_back(
                {{"DayNum", d}, {"Progress", done ? 1.0 : 0.0}, {"Active", false}, {"AdShowed", false}});
        }
        return nlohmann::ordered_json{{"Year", year}, {"Month", month}, {"DaysInfoList", list}}.dump();
    }
    // Returns 0 when no day is active. An active day without a number gives -1, which matches no
    // expected day.
    static int ActiveDayOf(const std::string& monthJson) {
        const nlohmann::json doc = nlohmann::json::parse(monthJson, nullptr, false);
        int active = 0;
        for (const auto& day : doc.value("DaysInfoList", nlohmann::json::array())) {
            if (day.value("Active", false)) {
                // EXPECT is used because ASSERT works only in functions that return void. With
                // days 5 and 6 both active, the check fails at day 6 and the loop goes on.
                EXPECT_EQ(active, 0) << "one active day at most";
                active = day.value("DayNum", -1);
            }
        }
        return active;
    }

    // Held by pointer so that a test can put a fresh directory in its place between runs.
    std::unique_ptr<testsupport::TempDir> m_data = std::make_unique<testsupport::TempDir>();
};

TEST_F(DailyFeaturesTest, TodaysCardPlaysTheDaysPictureAndThreeDoneQuestsOpenTheSecretLevel) {
    Seed([](engine::PreferenceStore& s) {
        // Two is the most that leaves the first chest unearned, so it is today's win that earns
        // it.
        s.SetString("savedata_dc_month_data_2026_5", Month(2026, 5, 31, {1, 2})); // two days done before
        s.SetInt("savedata_dc_reward_feature_coldstart_checked", 1);
    });
    // The 27th's quests: 50 pieces, a level without mistakes, a daily challenge. One perfect win of 50 items
    // does all three.
    const e2e::RunResult r =
        Run("2026-05-27T10:00:00Z", {"--test-daily", "card,quest", "--test-daily-win", "50"});
    ASSERT_TRUE(Has(r, "[TestDaily] done")) << r.output;
    EXPECT_TRUE(Has(r, "[TestDaily] card May 27 Play"));
    EXPECT_TRUE(Has(r, "[TestDaily] quests 0/50 0/1 0/1 Locked"));
    // A new installation starts in base-configs mode: its first challenge day takes the first base picture.
    EXPECT_TRUE(
        Has(r, "[DailyGamePlayStandIn] InitForGameDC 2026_5_27 type DailyChallenges scene name_level_5000"));
    EXPECT_TRUE(Has(r, "[DailyChallengesScreen] shown ReturnFromGame medal 1"));
    EXPECT_TRUE(Has(r, "[TestDaily] level-complete panel from 0/50 0/1 0/1 to 50/50 1/1 1/1 Open"));
    EXPECT_TRUE(Has(r, "[TestDaily] quests 50/50 1/1 1/1 Open"));
    // Each feature has a base list of its own, so the same day has a different scene here than the
    // challenge had.
    EXPECT_TRUE(
        Has(r, "[DailyGamePlayStandIn] InitForGameDC 2026_5_27 type DailyQuests scene name_level_5009"));
    EXPECT_TRUE(Has(r, "[TestDaily] secret level ended; completed 1"));
    EXPECT_TRUE(Has(r, "[TestDaily] quests 50/50 1/1 1/1 Completed"));
    EXPECT_TRUE(Has(r, "[TestDaily] card Completed")) << "shown again, the card knows today is done";

    EXPECT_EQ(StoredInt("savedata_dq_completed_day_2026_5_27"), 1);
    const std::string may = Stored("savedata_dc_month_data_2026_5");
    // rfind with position 0 can match only at the very start, so a result of 0 means "starts
    // with". The text also pins the key order and the way 1.0 is written.
    EXPECT_EQ(may.rfind(R"({"Year":2026,"Month":5,"DaysInfoList":[{"DayNum":1,"Progress":1.0,"Active":false,)"
                        R"("AdShowed":false},)",
                        0),
              0u)
        << may;
    EXPECT_NE(may.find(R"({"DayNum":27,"Progress":1.0,"Active":false,"AdShowed":false})"), std::string::npos)
        << may;
    // Days 1, 2 and 27 are done. Days 28 to 31 are open but still ahead of the clock, so the
    // choice falls on 26.
    EXPECT_EQ(ActiveDayOf(may), 26) << "the latest day still open";
    // The shipped thresholds are 3, 7, 14 and 21 completed days: the third earns chest 0.
    EXPECT_EQ(Stored("savedata_dc_reward_data_2026_5_0")
                  .rfind(R"({"Year":2026,"Month":5,"ChestIndx":0,"RewardType":0,"RewardCount":)", 0),
              0u);
    // The chest is earned but not yet collected. The prefix above stops before the value of
    // RewardCount, so the amount is left free.
    EXPECT_NE(Stored("savedata_dc_reward_data_2026_5_0").find(R"("IsReceived":false})"), std::string::npos);
    EXPECT_NE(Stored("savedata_dc_base_configs_link_data").find(R"("SceneName":"name_level_5000")"),
              std::string::npos);

    // Each completed quest reached the analytics with its kind and the count of done quests.
    std::vector<std::pair<std::string, int>> receives;
    std::ifstream in(m_data->File("analytics/events.jsonl"));
    for (std::string line; std::getline(in, line);) {
        // With exceptions off, a line that is not JSON becomes a discarded value, which
        // is_object() turns away.
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.value("event", "") == "dailyquest_receive") {
            receives.emplace_back(j["params"].value("quest_type", ""),
                                  j["params"].value("quests_completed", -1));
        }
    }
    // Must be an ASSERT, because back() below is undefined on an empty vector.
    ASSERT_EQ(receives.size(), 3u) << "one per quest";
    for (const auto& [type, count] : receives) {
        EXPECT_FALSE(type.empty());
        EXPECT_GE(count, 1);
    }
    // The order of the quest kinds is left open; only the last event has to report all three as
    // done.
    EXPECT_EQ(receives.back().second, 3);

    // The next day the quest counters start again from 0.
    const e2e::RunResult next = Run("2026-05-28T08:00:00Z", {"--test-daily", "show"}, 8);
    ASSERT_TRUE(Has(next, "[TestDaily] done")) << next.output;
    EXPECT_TRUE(Has(next, "[TestDaily] card May 28 Play"));
    // The text stops after the slash, so only the first quest's count is checked, whatever its
    // target is.
    EXPECT_TRUE(Has(next, "[TestDaily] quests 0/")) << next.output;
}

TEST_F(DailyFeaturesTest, AMonthSetIsCachedOnTheDeviceAndNeverRequestedAgain) {
    // Lives through both runs, so its request counts add up over them.
    qmtest::HttpTestServer server(BuildContentTree());
    // An installation past its first session, before base-configs mode existed: the month sets apply.
    Seed([](engine::PreferenceStore& s) { s.SetString(kAppVersionKey, "0.9"); });
    const std::string may = std::string(kBundles) + "daily_challenges/2026/5/2026_5.json";
    const std::vector<std::string> args{"--content-url", server.Url(),       "--test-daily",
                                        "card",          "--test-daily-win", "12"};
    const e2e::RunResult first = Run("2026-05-06T09:00:00Z", args);
    ASSERT_TRUE(Has(first, "[TestDaily] challenge flow ended")) << first.output;
    EXPECT_TRUE(Has(
        first, "[DailyGamePlayStandIn] InitForGameDC 2026_5_6 type DailyChallenges scene name_level_5007"))
        << first.output;
    // On the device the path is kept from bundles/ onward, below the game's own download folder.
    EXPECT_TRUE(
        fs::exists(m_data->File("quillmoor_marrowfen_dlc/bundles/daily_challenges/2026/5/2026_5.json")));
    EXPECT_EQ(server.RequestCount(may), 1u);
    EXPECT_EQ(server.RequestCount(std::string(kBundles) + "daily_challenges/2026/5/scenes/name_level_5007"),
              1u);

    const e2e::RunResult second = Run("2026-05-07T09:00:00Z", args);
    ASSERT_TRUE(Has(second, "[TestDaily] challenge flow ended")) << second.output;
    EXPECT_TRUE(Has(second, "scene name_level_5008")) << "the next day's picture of the cached set";
    // The count covers both runs: the first made one request, so a total of still 1 means the
    // second made none.
    EXPECT_EQ(server.RequestCount(may), 1u) << "the cached set is not asked for again";
    EXPECT_EQ(server.RequestCount(std::string(kBundles) + "daily_challenges/2026/5/scenes/name_level_5008"),
              1u);
}

TEST_F(DailyFeaturesTest, TheActiveDayFollowsTheDeviceClock) {
    struct Case {
        const char* clock;
        std::initializer_list<int> completed; // of May 2026
        int active;                           // in the stored May record; 0: none
    };
    // Row 1: 6 is done, so the choice goes back to the open 5. Row 2: 5 and 6 are both open and
    // today's 6 wins. Row 3: nothing up to today is open, so today stays active although done, and
    // 7 is not taken early. Row 4: the clock is in June, so May has no active day. The
    // initializer_lists do not own their numbers, which live as long as this array; copying the
    // rows into a std::vector would leave them dangling.
    const Case cases[] = {
        {"2026-05-06T12:00:00Z", {1, 2, 3, 4, 6}, 5},
        {"2026-05-06T12:00:00Z", {1, 2, 3, 4}, 6},
        {"2026-05-06T23:59:00Z", {1, 2, 3, 4, 5, 6}, 6},
        {"2026-06-02T12:00:00Z", {}, 0},
    };
    for (const Case& c : cases) {
        // A day marked active by the case before would otherwise still be on the device.
        m_data = std::make_unique<testsupport::TempDir>(); // a device of its own
        Seed([&c](engine::PreferenceStore& s) {
            s.SetString("savedata_dc_month_data_2026_5", Month(2026, 5, 31, c.completed));
        });
        const e2e::RunResult r = Run(c.clock, {"--test-daily", "show"}, 6);
        ASSERT_TRUE(Has(r, "[TestDaily] done")) << c.clock << r.output;
        EXPECT_EQ(ActiveDayOf(Stored("savedata_dc_month_data_2026_5")), c.active) << c.clock;
    }
}

// The daily part of the content tree the build writes: every document and picture a month or a base list
// names is there with a manifest it matches, from January 2026 to December 2027, for both features.
TEST(DailyContentTreeTest, EveryDayOfEveryMonthNamesAPictureThatIsOnTheServer) {
    const fs::path bundles = BuildContentTree() / kBundles;
    // Compares the manifest beside the file with one computed from the file itself. If either is
    // absent or the manifest does not parse, an empty optional makes the result false.
    auto complete = [](const fs::path& file) {
        std::optional<std::string> text = engine::FileSystem::ReadAllText(file.string() + ".manifest");
        std::optional<engine::Manifest> expected = text ? engine::Manifest::Parse(*text) : std::nullopt;
        std::optional<engine::Manifest> actual = engine::Manifest::OfFile(file.string());
        return expected && actual && expected->contentSize == actual->contentSize &&
               expected->sha256 == actual->sha256;
    };
    // An unreadable file is parsed as empty text and gives a discarded value instead of an
    // exception, so callers check the content before they index it.
    auto json = [](const fs::path& file) {
        return nlohmann::json::parse(engine::FileSystem::ReadAllText(file.string()).value_or(""), nullptr,
                                     false);
    };
    for (const std::string feature : {"daily_challenges", "daily_quests"}) {
        const nlohmann::json base = json(bundles / feature / "base_config.json");
        // Stops the test here because base is const, and operator[] on a const object needs the
        // key to exist.
        ASSERT_TRUE(base.contains("Scenes")) << feature;
        EXPECT_TRUE(complete(bundles / feature / "base_config.json"));
        EXPECT_FALSE(base["Scenes"].empty());
        for (const auto& scene : base["Scenes"]) {
            // Base pictures lie in base_scenes next to the list, while a month's pictures lie in a
            // scenes folder beside its document.
            const fs::path picture = bundles / feature / "base_scenes" / scene["name"].get<std::string>();
            EXPECT_TRUE(complete(picture)) << picture;
            EXPECT_EQ(scene["sort_layers"], 1);
        }
        // Collects the scene names over all 24 months of one feature, 730 days, with repeats
        // counted once.
        std::set<std::string> pictures;
        for (int year : {2026, 2027}) {
            for (int month = 1; month <= 12; ++month) {
                const fs::path folder = bundles / feature / std::to_string(year) / std::to_string(month);
                // Month numbers have no leading zero: May 2026 is 2026/5/2026_5.json.
                const fs::path doc = folder / (std::to_string(year) + "_" + std::to_string(month) + ".json");
                ASSERT_TRUE(complete(doc)) << doc;
                // If the document has no Days, this gives null, whose size of 0 fails the next
                // check before the loop.
                const nlohmann::json days = json(doc)["Days"];
                ASSERT_EQ(static_cast<int>(days.size()), engine::DateTime::DaysInMonth(year, month)) << doc;
                for (size_t d = 0; d < days.size(); ++d) {
                    // Entries must be in day order without gaps: index 26 holds day 27.
                    EXPECT_EQ(days[d]["day"], static_cast<int>(d) + 1) << doc;
                    const std::string scene = days[d]["scene"];
                    pictures.insert(scene);
                    EXPECT_TRUE(complete(folder / "scenes" / scene)) << folder << " " << scene;
                }
            }
        }
        EXPECT_EQ(pictures.size(), 10u) << feature << ": the whole pool is used";
    }
    // A picture is a scene bundle like any level's.
    std::ifstream in(bundles / "daily_challenges/2026/5/scenes/name_level_5007", std::ios::binary);
    // Zeroed so that a failed read leaves two zero bytes, which do not match.
    char magic[2] = {};
    in.read(magic, 2);
    // A zip archive starts with these two letters. The length is passed because the buffer has no
    // terminating zero.
    EXPECT_EQ(std::string(magic, 2), "PK");
}

} // namespace
