// Where a date's picture comes from: the month sets (memory, then the device cache, then the content server;
// a cached set is never fetched again, a broken copy is replaced), and base-configs mode, in which new
// installations take a fixed series of base pictures, one per date, that every date keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DailyFixture.h"
#include "engine/io/FileSystem.h"
#include "features/contracts/IDailyLevelsFinishInfo.h"

using namespace dailytest;

namespace {

// Runs the month sets and the level data providers against the in-process content server, and
// checks the scenes they answer, the cache files on disk, the stored links and the number of
// requests. Get and Picture turn the callback answers into return values by stepping frames.
// Documents have to be served before the request that needs them. Resetting the sets drops what is
// in memory but leaves the device cache, while LaterSession followed by a new provider plays a
// later start on the same store.
constexpr const char* kMay = "daily_challenges/2026/5/2026_5.json";
// Day 6 is listed twice and the days are out of order on purpose: a lookup of day 6 has to give
// dc_pic_7, not dc_pic_99.
constexpr const char* kMayDoc = R"({"Days":[{"day":6,"scene":"dc_pic_7"},{"day":1,"scene":"dc_pic_2"},)"
                                R"({"day":6,"scene":"dc_pic_99"}]})";
// The position in this list is the link index: base_a is 0, base_b is 1, base_c is 2. The sort
// layers 2, 3 and 1 differ from the positions, so mixing up the two values would show. With three
// pictures, a fourth new date finds none left.
constexpr const char* kBaseList =
    R"({"Scenes":[{"name":"base_a","sort_layers":2},{"name":"base_b","sort_layers":3},{"name":"base_c","sort_layers":1}]})";

class DailyLevelSetsTest : public DailyTest {
protected:
    // A null result means the month could not be had. StepUntil tests its condition before
    // stepping, so an answer given inside GetConfig costs no frame.
    dc::DailyMonthSets::SetPtr Get(dc::DailyMonthSets& sets, int y, int m) {
        bool answered = false;
        dc::DailyMonthSets::SetPtr result;
        sets.GetConfig(y, m, [&](dc::DailyMonthSets::SetPtr set) {
            EXPECT_FALSE(answered) << "answered twice";
            answered = true;
            result = std::move(set);
        });
        EXPECT_TRUE(StepUntil([&] { return answered; }));
        return result;
    }
    // No picture is reported as data whose Empty() is true, not as a missing answer; the callback
    // is expected in either case.
    dc::DailyLevelData Picture(dc::DailyLevelDataProvider& provider, int y, int m, int d) {
        bool answered = false;
        dc::DailyLevelData result;
        provider.GetLevelData(y, m, d, [&](dc::DailyLevelData data) {
            answered = true;
            result = std::move(data);
        });
        EXPECT_TRUE(StepUntil([&] { return answered; }));
        return result;
    }
    // The year and month appear both as folders and in the file name, without zero padding:
    // daily_challenges, 2026, 5 gives /bundles/daily_challenges/2026/5/2026_5.json below the DLC
    // path.
    std::string CacheFile(const std::string& folder, int y, int m) const {
        return quillmoor::content::FileUtils::GetDLCPath() +
               engine::Format("/bundles/{0}/{1}/{2}/{1}_{2}.json", folder, y, m);
    }
    // An installation in its first session or a later one, with base-configs mode allowed or not.
    std::shared_ptr<dc::DCLevelDataProvider> DcProvider() {
        // Each call makes a fresh provider, so only what the store holds carries over from an
        // earlier one. Set the config switch and any stored text before calling, as Init settles
        // the mode.
        auto provider = std::make_shared<dc::DCLevelDataProvider>();
        provider->Init();
        return provider;
    }
    // The stored app version is what makes the next start count as a later session. The store is
    // not cleared, so saved modes and links survive, and the config manager is set again after the
    // reset so that the test's switches stay in effect.
    void LaterSession() {
        m_store->SetString("quillmoor_briskloom_app_ver", "1.0");
        GlobalGameData::ResetForTests();
        GlobalGameData::SetConfigManager(&m_configs);
    }
};

TEST_F(DailyLevelSetsTest, AMonthIsDownloadedOnceIntoTheCacheAndThenReadFromIt) {
    Serve(kMay, kMayDoc);
    dc::DailyMonthSets& sets = dc::LevelSettingsDC::Sets();
    dc::DailyMonthSets::SetPtr may = Get(sets, 2026, 5);
    ASSERT_TRUE(may);
    EXPECT_EQ(may->SceneOfDay(6), "dc_pic_7") << "the first entry of a day wins";
    EXPECT_EQ(may->SceneOfDay(31), "") << "a day without an entry";
    const std::string cached = CacheFile("daily_challenges", 2026, 5);
    EXPECT_TRUE(engine::FileSystem::FileExists(cached)) << cached;
    EXPECT_EQ(m_server.RequestCount(std::string(kBundles) + kMay), 1u);

    EXPECT_EQ(Get(sets, 2026, 5), may) << "from memory";
    // The server now names another scene for day 6, so after the reset dc_pic_7 can only come from
    // the cached file.
    Serve(kMay, R"({"Days":[{"day":6,"scene":"changed"}]})");
    sets.ResetForTests(); // a later process
    dc::DailyMonthSets::SetPtr again = Get(sets, 2026, 5);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->SceneOfDay(6), "dc_pic_7") << "the cached copy is used whatever the server holds now";
    EXPECT_EQ(m_server.RequestCount(std::string(kBundles) + kMay), 1u);

    // The quests' sets are kept apart.
    EXPECT_EQ(Get(quillmoor::LevelSettingsDQ::Sets(), 2026, 5), nullptr);
    // Nothing was served under the quests' path, so every try fails; the challenges' cached May
    // must not answer for it.
    EXPECT_EQ(m_server.RequestCount(std::string(kBundles) + "daily_quests/2026/5/2026_5.json"), 3u)
        << "three tries";
}

TEST_F(DailyLevelSetsTest, AMonthThatCouldNotBeDownloadedIsTriedAgainAtTheNextRequest) {
    dc::DailyMonthSets& sets = dc::LevelSettingsDC::Sets();
    // A failed download must not be remembered: the sets are not reset between the two requests,
    // yet the second one has to reach the server again.
    m_server.SetGlobalFault(qmtest::Fault::ServerError);
    EXPECT_EQ(Get(sets, 2026, 5), nullptr);
    EXPECT_FALSE(engine::FileSystem::FileExists(CacheFile("daily_challenges", 2026, 5)));
    m_server.ClearFaults();
    Serve(kMay, kMayDoc);
    EXPECT_NE(Get(sets, 2026, 5), nullptr);
}

TEST_F(DailyLevelSetsTest, ABrokenCachedCopyIsReplacedAndABrokenServerDocumentIsNotCached) {
    const std::string cached = CacheFile("daily_challenges", 2026, 5);
    std::filesystem::create_directories(std::filesystem::path(cached).parent_path());
    // The file stream is a temporary, closed at the end of this statement, so the cut-off text is
    // on disk before the month is requested.
    std::ofstream(cached) << R"({"Days":[{"day":)";
    Serve(kMay, kMayDoc);
    testsupport::LogCapture log;
    dc::DailyMonthSets& sets = dc::LevelSettingsDC::Sets();
    dc::DailyMonthSets::SetPtr may = Get(sets, 2026, 5);
    ASSERT_TRUE(may) << "fetched again instead of blocking the month";
    EXPECT_TRUE(log.Contains("[LevelsSettingsDC::CreateFromJSON] Wrong json format!!!"));
    // The cache holds the server's text exactly as sent, duplicate day included, not a rewritten
    // form of the parsed set.
    EXPECT_EQ(engine::FileSystem::ReadAllText(cached).value_or(""), kMayDoc);

    Serve("daily_challenges/2026/6/2026_6.json", "not json");
    EXPECT_EQ(Get(sets, 2026, 6), nullptr);
    EXPECT_FALSE(engine::FileSystem::FileExists(CacheFile("daily_challenges", 2026, 6)));
    EXPECT_EQ(Get(sets, 2026, 6), nullptr) << "answered from memory for the rest of the process";
    // Two requests for June cost one fetch: a document that arrives but does not parse is not
    // retried, unlike a failed download with its three tries.
    EXPECT_EQ(m_server.RequestCount(std::string(kBundles) + "daily_challenges/2026/6/2026_6.json"), 1u);
    // An empty day list is still a valid set, so the answer is non-null even though no day has a
    // scene.
    Serve("daily_challenges/2026/6/2026_6.json", R"({"Days":[]})");
    sets.ResetForTests();
    EXPECT_NE(Get(sets, 2026, 6), nullptr) << "the next process fetches it again";
}

TEST_F(DailyLevelSetsTest, OutsideBaseModeADayTakesTheSceneItsMonthSetNames) {
    Serve(kMay, R"({"Days":[{"day":6,"scene":"Dc_Pic_7"},{"day":7,"scene":"../../etc/passwd"}]})");
    std::shared_ptr<dc::DCLevelDataProvider> provider = DcProvider();
    EXPECT_FALSE(provider->IsActive());
    const dc::DailyLevelData day6 = Picture(*provider, 2026, 5, 6);
    EXPECT_EQ(day6.SceneName, "Dc_Pic_7");
    // The path uses the name in lower case, while SceneName keeps the spelling of the month set.
    EXPECT_EQ(day6.ScenePath, "daily_challenges/2026/5/scenes/dc_pic_7");
    EXPECT_EQ(day6.Index, -1);
    EXPECT_TRUE(Picture(*provider, 2026, 5, 7).Empty())
        << "a name that is no plain segment never reaches a path";
    EXPECT_TRUE(Picture(*provider, 2026, 5, 8).Empty());
    // Taking a scene from the month set stores no link, so the saved index stays -1 even for a day
    // that had a picture.
    EXPECT_EQ(provider->GetSavedLinkedIndex(2026, 5, 6), -1);
}

TEST_F(DailyLevelSetsTest, InBaseModeEachNewDateTakesTheNextUnusedBasePictureAndKeepsIt) {
    Config().DailyChallengesBaseConfigsActive = 1;
    Serve("daily_challenges/base_config.json", kBaseList);
    Serve(kMay, kMayDoc);
    std::shared_ptr<dc::DCLevelDataProvider> provider = DcProvider();
    ASSERT_TRUE(provider->IsActive());
    EXPECT_EQ(m_store->GetInt("savedata_dc_base_configs_active"), 1);

    // Pictures go out in the order dates are asked for, not in calendar order: 3 May comes first
    // and gets index 0, then 1 May gets index 1.
    const dc::DailyLevelData may3 = Picture(*provider, 2026, 5, 3);
    EXPECT_EQ(may3.SceneName, "base_a");
    EXPECT_EQ(may3.ScenePath, "daily_challenges/base_scenes/base_a");
    EXPECT_EQ(may3.SortLayers, 2);
    EXPECT_EQ(may3.Index, 0);
    EXPECT_EQ(Picture(*provider, 2026, 5, 1).SceneName, "base_b");
    EXPECT_EQ(provider->GetSavedLinkedIndex(2026, 5, 1), 1);
    // The exact text matters because a later start restores the links from it; renaming a field
    // would lose the pictures already tied to dates.
    EXPECT_EQ(
        StoredText("savedata_dc_base_configs_link_data"),
        R"({"LinkInfos":[{"SceneName":"base_a","SortLayers":2,"Year":2026,"Month":5,"Day":3,"LinkIndex":0},)"
        R"({"SceneName":"base_b","SortLayers":3,"Year":2026,"Month":5,"Day":1,"LinkIndex":1}]})");

    // The finish analytics of gameplay learn the linked index through the installed contract.
    dc::DailyChallengesDataManager::Init();
    ASSERT_NE(IDailyLevelsFinishInfo::Current(), nullptr);
    EXPECT_EQ(IDailyLevelsFinishInfo::Current()->GetChallengeBaseLevelSavedLinkedIndex(2026, 5, 1), 1);
    // Asking for an index links nothing. 2 May uses up no picture, which is why base_c is still
    // free for 4 May further down.
    EXPECT_EQ(IDailyLevelsFinishInfo::Current()->GetChallengeBaseLevelSavedLinkedIndex(2026, 5, 2), -1);
    EXPECT_EQ(IDailyLevelsFinishInfo::Current()->GetQuestBaseLevelSavedLinkedIndex(2026, 5, 1), -1);
    // Starting from -1 shows that both values were really written, as 0 completed days is a valid
    // result.
    int completed = -1, all = -1;
    IDailyLevelsFinishInfo::Current()->GetCompletedDaysInMonth(2026, 5, completed, all);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(all, 31);

    // The earlier fetch of the base list is wiped from the record, so the count of 0 below covers
    // only the later start.
    m_server.ClearRequests();
    LaterSession();
    provider = DcProvider(); // a later start: the stored links, no list needed for a linked date
    EXPECT_EQ(Picture(*provider, 2026, 5, 3).SceneName, "base_a");
    EXPECT_EQ(m_server.RequestCount(std::string(kBundles) + "daily_challenges/base_config.json"), 0u);
    // The third new date takes the last base picture. 6 May then finds the list exhausted and
    // falls back to its month set, with index -1.
    EXPECT_EQ(Picture(*provider, 2026, 5, 4).SceneName, "base_c");
    const dc::DailyLevelData fromSet = Picture(*provider, 2026, 5, 6);
    EXPECT_EQ(fromSet.SceneName, "dc_pic_7") << "the base list is used up";
    EXPECT_EQ(fromSet.Index, -1);

    // The quests' provider keeps links of its own, and flushes its mode key without a cloud upload.
    Config().DailyQuestsBaseConfigsActive = 1;
    auto quests = std::make_shared<dq::DQLevelDataProvider>();
    quests->Init();
    EXPECT_FALSE(quests->IsActive()) << "its first session ran while the switch was off";
}

TEST_F(DailyLevelSetsTest, BaseModeWithoutAReadableListAnswersNoPictureAndLinksNothing) {
    Config().DailyChallengesBaseConfigsActive = 1;
    Serve(kMay, kMayDoc);
    std::shared_ptr<dc::DCLevelDataProvider> provider = DcProvider();
    EXPECT_TRUE(Picture(*provider, 2026, 5, 6).Empty()) << "no fall-back to the month set";
    // Since nothing was linked, 6 May stays free to take a base picture once a list can be read.
    EXPECT_TRUE(StoredText("savedata_dc_base_configs_link_data").empty());

    Serve(
        "daily_challenges/base_config.json",
        R"({"Scenes":[{"name":"a/../b","sort_layers":1},{"name":"","sort_layers":1},{"name":"base_c","sort_layers":4}]})");
    // The same provider is asked again without a restart, so the missing list must not have been
    // remembered. Positions 0 and 1 hold unusable names, which leaves base_c at index 2.
    const dc::DailyLevelData day = Picture(*provider, 2026, 5, 6);
    EXPECT_EQ(day.SceneName, "base_c") << "unusable names are skipped";
    EXPECT_EQ(day.Index, 2) << "the list keeps the server's positions";

    // A restored link whose name cannot be a path is dropped; that date links anew.
    m_store->SetString(
        "savedata_dc_base_configs_link_data",
        R"({"LinkInfos":[{"SceneName":"../x","SortLayers":1,"Year":2026,"Month":5,"Day":9,"LinkIndex":0}]})");
    // The stored text was replaced as a whole, so the new provider no longer knows the link of 6
    // May either, and base_c is free again for 9 May.
    provider = DcProvider();
    EXPECT_EQ(provider->GetSavedLinkedIndex(2026, 5, 9), -1);
    EXPECT_EQ(Picture(*provider, 2026, 5, 9).SceneName, "base_c");
}

TEST_F(DailyLevelSetsTest, BaseModeStaysOffForAnInstallationThatStartedWithoutIt) {
    std::shared_ptr<dc::DCLevelDataProvider> provider = DcProvider(); // first session, switch off
    EXPECT_FALSE(provider->IsActive());
    LaterSession();
    Config().DailyChallengesBaseConfigsActive = 1;
    // The switch is on now, but the mode was settled in the first session. Turning it on later
    // must not change the pictures of an existing installation.
    provider = DcProvider();
    EXPECT_FALSE(provider->IsActive());
    EXPECT_EQ(m_store->GetInt("savedata_dc_base_configs_active", 0), 0);
}

} // namespace
