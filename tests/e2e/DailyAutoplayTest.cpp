// Today's daily challenge played from the level library by the scripted player (autoplay --daily) in the
// real game: the library's today card starts the day's picture on the gameplay controller, the win shows the
// level-complete screen with the quest panel, Continue counts the new quest counters up, the three done
// quests open the secret level, which is played and marked completed; counters of an earlier local day start
// again from 0. Local time is UTC here, and the pictures come from the content tree the build writes.
// Set QM_TEST_IMAGE_DIR to keep the screenshots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ConsentSeed.h"
#include "EngineTest.h"
#include "GameProcess.h"
#include "TestFiles.h"
#include "engine/base/DateTime.h"
#include "engine/io/PreferenceStore.h"

namespace {

constexpr const char* kLevelKey = "qnuillmoor_briskloom_level";

class DailyAutoplayTest : public ::testing::Test {
protected:
    DailyAutoplayTest() {
        setenv("TZ", "UTC", 1);
        const char* keep = std::getenv("QM_TEST_IMAGE_DIR");
        m_shots = keep ? keep : m_dir.Path();
        e2e::SeedConsentAnswered(m_data);
        auto store = engine::PreferenceStore::Open(m_data + "/prefs.sqlite");
        store->SetInt(kLevelKey, 5); // past the first start, which would play level 1 first
        store->SetInt("savedata_dc_reward_feature_coldstart_checked", 1);
        store->Save();
    }

    e2e::RunResult Play(const std::string& clockStart) {
        e2e::RunResult r = e2e::RunProgram(QM_AUTOPLAY_BINARY,
                                           {"--data-dir", m_data, "--daily", "--clock-start", clockStart,
                                            "--screenshots", m_shots, "--seed", "3", "--time-limit", "520"},
                                           540);
        std::ofstream(m_shots + "/autoplay_daily_" + clockStart.substr(0, 10) + ".log") << r.output;
        return r;
    }
    static bool Has(const e2e::RunResult& r, const std::string& line) {
        return r.output.find("[autoplay] " + line) != std::string::npos;
    }
    static std::string Tail(const e2e::RunResult& r) {
        return r.output.substr(r.output.size() > 6000 ? r.output.size() - 6000 : 0);
    }

    testsupport::TempDir m_dir;
    const std::string m_data = m_dir.Path() + "/data";
    std::string m_shots;
};

TEST_F(DailyAutoplayTest, TodaysCardPlaysThePictureAndItsQuestsOpenTheSecretLevelWhichIsCompleted) {
    {
        // The 27th's quests: 50 pieces, a level without mistakes, a daily challenge. 45 pieces were found
        // earlier that day, so the picture's ten finish all three.
        auto store = engine::PreferenceStore::Open(m_data + "/prefs.sqlite");
        store->SetInt("savedata_dq_counter_Puzzle_Pieces", 45);
        const auto morning =
            engine::DateTime::FromParts(2026, 5, 27, 8, 0, 0, 0, engine::DateTimeKind::Local);
        store->SetString("savedata_dq_last_date_save_Puzzle_Pieces", std::to_string(morning.Ticks()));
        store->Save();
    }
    const e2e::RunResult r = Play("2026-05-27T10:00:00Z");
    ASSERT_EQ(r.exitCode, 0) << Tail(r);
    EXPECT_TRUE(Has(r, "daily: pressed today's card May 27 Play")) << Tail(r);
    // The first base picture of a new installation's first challenge day, played on the gameplay controller.
    EXPECT_NE(r.output.find("[DailyChallengesGameController] play 2026_5_27"), std::string::npos);
    EXPECT_EQ(r.output.find("[DailyGamePlayStandIn]"), std::string::npos) << "never the stand-in";
    EXPECT_TRUE(Has(r, "daily: level-complete quests 45/50 0/1 0/1 Locked before Continue")) << Tail(r);
    EXPECT_TRUE(Has(r, "daily: level-complete quests done done done Open after Continue")) << Tail(r);
    EXPECT_TRUE(Has(r, "daily: pressed the secret level's play button"));
    EXPECT_NE(r.output.find("[DailyQuestsGameController] play 2026_5_27"), std::string::npos);
    EXPECT_TRUE(Has(r, "daily: done; won 2 levels; secret level completed 1")) << Tail(r);

    auto store = engine::PreferenceStore::Open(m_data + "/prefs.sqlite");
    EXPECT_EQ(store->GetInt("savedata_dq_completed_day_2026_5_27", -1), 1);
    EXPECT_NE(store->GetString("savedata_dc_month_data_2026_5")
                  .find(R"({"DayNum":27,"Progress":1.0,"Active":false,"AdShowed":false})"),
              std::string::npos)
        << store->GetString("savedata_dc_month_data_2026_5");
    std::vector<int> receives;
    std::ifstream in(m_data + "/analytics/events.jsonl");
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.value("event", "") == "dailyquest_receive") {
            EXPECT_FALSE(j["params"].value("quest_type", "").empty()) << line;
            receives.push_back(j["params"].value("quests_completed", -1));
        }
    }
    EXPECT_EQ(receives, (std::vector<int>{1, 2, 3}));
}

TEST_F(DailyAutoplayTest, QuestCountersWrittenOnAnEarlierLocalDayStartAgainFromZero) {
    {
        // Pieces counted late on the 27th; the 28th's quests are 3 levels, 2 levels without hints and a daily
        // challenge.
        auto store = engine::PreferenceStore::Open(m_data + "/prefs.sqlite");
        store->SetInt("savedata_dq_counter_Puzzle_Pieces", 45);
        store->SetInt("savedata_dq_counter_Regular_Levels_Total", 2);
        const auto evening =
            engine::DateTime::FromParts(2026, 5, 27, 23, 0, 0, 0, engine::DateTimeKind::Local);
        store->SetString("savedata_dq_last_date_save_Puzzle_Pieces", std::to_string(evening.Ticks()));
        store->SetString("savedata_dq_last_date_save_Regular_Levels_Total", std::to_string(evening.Ticks()));
        store->Save();
    }
    const e2e::RunResult r = Play("2026-05-28T09:00:00Z");
    ASSERT_EQ(r.exitCode, 0) << Tail(r);
    EXPECT_TRUE(Has(r, "daily: pressed today's card May 28 Play")) << Tail(r);
    EXPECT_TRUE(Has(r, "daily: level-complete quests 0/3 0/2 0/1 Locked before Continue")) << Tail(r);
    EXPECT_TRUE(Has(r, "daily: done; won 1 levels; secret level completed 0")) << Tail(r);
}

} // namespace
