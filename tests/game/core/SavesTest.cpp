/*
 * Exercises the static Saves calls against a device store and a fake cloud provider and checks
 * which keys and values end up on which side. Tests with a cloud get the provider's shared State
 * and read its operation log, typed maps and held upload callbacks from it. The sync tests first
 * seed m_store directly, so that a value found in the cloud can have come only from the sync, then
 * run it and step frames. Which key families are read depends on m_configs and on the date in
 * m_clock, so both are set before the run.
 */
#include <algorithm>

#include "GameDataFixture.h"

using namespace gamedatatest;

namespace {

class SavesTest : public GameDataTest {
protected:
    // The manager is handed over by address, so what a test later writes to m_configs.config, such
    // as MaxLoopLevel, takes effect in the next sync or wipe.
    SavesTest() { GlobalGameData::SetConfigManager(&m_configs); }

    // Runs the start-up sync until it ends or `frames` frames pass; whether its completion ran.
    bool Sync(engine::CancellationToken token = {}, int frames = 5) {
        bool completed = false;
        Saves::SynchronizeAllLocalData(std::move(token), [&completed] { completed = true; });
        // The flag is checked before each step, so a sync that ends inside the call costs no
        // frame, and one that doesn't end gives false after `frames` steps.
        for (int i = 0; i < frames && !completed; ++i) {
            Step();
        }
        return completed;
    }

    // Looks through all three typed maps, so a check for mere presence doesn't depend on the type
    // under which a value was uploaded.
    static bool Has(const std::shared_ptr<FakeSavesProvider::State>& cloud, const std::string& key) {
        return cloud->ints.count(key) || cloud->strings.count(key) || cloud->floats.count(key);
    }

    FakeConfigs m_configs;
};

TEST_F(SavesTest, WithoutAProviderEverythingStaysOnTheDevice) {
    Saves::SetInt("k", 3);
    Saves::SetString("s", "x");
    // With no provider a cloud-only write has nowhere to go, and it must not fall back to the
    // device store.
    Saves::SetCloudInt("cloud_only", 1);
    EXPECT_EQ(Saves::GetInt("k", 0), 3);
    EXPECT_EQ(Saves::GetString("s", ""), "x");
    EXPECT_FALSE(Saves::HasKey("cloud_only"));
    std::vector<bool> results;
    Saves::Save([&](bool ok) { results.push_back(ok); });
    Saves::SaveCloud([&](bool ok) { results.push_back(ok); });
    // Both callbacks have run by now, without a frame in between. False is the answer about the
    // cloud; the device part of the save still happened, as the next check shows.
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    EXPECT_FALSE(m_store->HasPendingChanges());

    // Both results start out as the opposite of what is expected, so a task that never writes its
    // answer fails the test.
    std::vector<SaveInfo> saves{SaveInfo{}};
    bool restored = true;
    // The target is a parameter and not a capture: parameters are copied into the coroutine's
    // frame, while captures live in the lambda object and would be lost with it if the coroutine
    // outlived it.
    auto list = [](std::vector<SaveInfo>* out) -> engine::Task<void> { *out = co_await Saves::GetSaves({}); };
    auto restore = [](bool* out) -> engine::Task<void> { *out = co_await Saves::Restore({}, SaveInfo{}); };
    list(&saves).Forget();
    restore(&restored).Forget();
    Step();
    EXPECT_TRUE(saves.empty());
    EXPECT_FALSE(restored);
}

TEST_F(SavesTest, WithAProviderWritesAndDeletesAreMirrored) {
    auto cloud = InstallProvider();
    Saves::SetInt("k", 3);
    Saves::SetString("s", "x");
    // Goes to the provider alone, while SetInt and SetString above write to the device and the
    // provider.
    Saves::SetCloudFloat("f", 1.5f);
    Saves::DeleteKey("s");
    bool result = false;
    Saves::Save([&](bool ok) { result = ok; });
    // The log is compared as a whole, so it proves the order as well: each call reaches the
    // provider at once, and the save comes after every change it has to cover.
    EXPECT_EQ(cloud->ops,
              (std::vector<std::string>{"int k=3", "string s=x", "float f=1.5", "delete s", "save"}));
    EXPECT_TRUE(result);
    EXPECT_FALSE(Saves::HasKey("f")) << "cloud-only writes never reach the device";
    EXPECT_FALSE(Saves::HasKey("s"));
}

TEST_F(SavesTest, FailedProviderStartEndsInitWithTheErrorAndKeepsTheProvider) {
    auto state = std::make_shared<FakeSavesProvider::State>();
    state->failInit = true;
    // The factory is set by hand so that the provider's failing start happens inside the Init call
    // below. The lambda holds its own reference to the state, which therefore lives as long as the
    // factory.
    Saves::SetProviderFactory([state] { return std::make_unique<FakeSavesProvider>(state); });
    std::exception_ptr error;
    // The handler is the only way the failure gets out of a forgotten task. `error` stays null
    // unless it ran with an exception.
    Saves::Init({}).Forget([&error](std::exception_ptr e) { error = e; });
    Step();
    EXPECT_TRUE(error);
    EXPECT_NE(Saves::CloudProvider(), nullptr);
}

TEST_F(SavesTest, FixedKeyListInOrder) {
    // Spelled as the stored data has them: a changed letter would strand that value on the old device.
    const std::vector<std::string> expected = {
        "savedata_generated_device_id",
        "quillmoor_sessions_counter",
        "SAVEDATA_THEME",
        "quillmoor_music_on",
        "quillmoor_sounds_on",
        "quillmoor_vibro_on",
        "savedata_average_time_per_level",
        "savedata_played_levels_count",
        "savedata_completed_levels_count",
        "savedata_install_date",
        "quillmoor_briskloom_app_ver",
        "quillmoor_briskloom_ver",
        "quillmoor_tessel2_cohortmain_availablegroups",
        "quillmoor_briskloom_cohortmain_type",
        "quillmoor_briskloom_cohortmain_selectedgroup",
        "savedata_gameplay_showed",
        "qnuillmoor_briskloom_game_state",
        "qnuillmoor_briskloom_level",
        "quillmoor_briskloom_stars",
        "quillmoor_briskloom_booster_hint",
        "quillmoor_briskloom_curgame_scenename",
        "quillmoor_briskloom_curgame_mode",
        "quillmoor_briskloom_curgame_diff",
        "quillmoor_briskloom_curgame_layout",
        "savedata_tutor_hint_showed",
        "savedata_tutor_hint_activated",
        "savedata_tutor_level1_showed",
        "savedata_showed_completed_achieves_v2",
        "savedata_limited_rewards_hints_count",
        "savedata_limited_rewards_hints_last_dt",
        "savedata_removeadspopup_watchcount",
        "savedata_removeadspopup_watchnextdt",
        "savedata_removeadspopup_watchstartdt",
        "savedata_daily_challenges_help_screen_showed",
        "quillmoor_rate_game_dontshow_again",
        "quillmoor_rate_game_24hours_check",
        "quillmoor_rate_game_show_count",
        "savedata_skip_level_screen_ad_show_dt",
    };
    // Guards the list above against an entry lost or added while editing, which a comparison of
    // two equally wrong lists would not show.
    ASSERT_EQ(expected.size(), 38u);
    const auto& keys = Saves::StandardFormatKeys();
    // Has to stop the test on a mismatch, because the loop indexes both lists by the same i.
    ASSERT_EQ(keys.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(keys[i], expected[i]) << "#" << i + 1;
    }
    // The wipe before a restore starts with the same keys in the same order.
    const std::vector<std::string> wiped = Saves::OldDataKeys();
    // The three-iterator std::equal reads expected.size() elements from the second range without
    // checking its end, so the length must be settled first.
    ASSERT_GE(wiped.size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), wiped.begin()));
}

TEST_F(SavesTest, SyncProbesTheStoredTypeOfFixedKeys) {
    auto cloud = InstallProvider();
    // A listed key may hold any of the three types, and the sync finds out which. The values -1,
    // "none" and -1.0f further down read as missing, whereas 0 is a real value: quillmoor_music_on
    // = 0 is uploaded, quillmoor_sounds_on = -1 is not.
    m_store->SetFloat("savedata_average_time_per_level", 12.5f);
    m_store->SetInt("quillmoor_music_on", 0);
    m_store->SetString("savedata_install_date", "638000000000000000");
    m_store->SetInt("quillmoor_sounds_on", -1);
    m_store->SetString("savedata_gameplay_showed", "none");
    m_store->SetFloat("quillmoor_vibro_on", -1.0f);
    m_store->SetString("unlisted_key", "x");
    EXPECT_TRUE(Sync());
    // Comparing whole maps also proves what is absent: the three values that read as missing, the
    // unlisted key, and any copy under a second type.
    EXPECT_EQ(cloud->floats, (std::map<std::string, float>{{"savedata_average_time_per_level", 12.5f}}));
    EXPECT_EQ(cloud->ints, (std::map<std::string, int>{{"quillmoor_music_on", 0}}));
    EXPECT_EQ(cloud->strings,
              (std::map<std::string, std::string>{{"savedata_install_date", "638000000000000000"}}));
}

TEST_F(SavesTest, SyncWithNothingStoredUploadsNothing) {
    auto cloud = InstallProvider();
    bool completed = false;
    Saves::SynchronizeAllLocalData({}, [&completed] { completed = true; });
    // No Step has run, so the completion was called from inside SynchronizeAllLocalData. Callers
    // must be ready for it before that call returns.
    EXPECT_TRUE(completed) << "nothing to wait for";
    EXPECT_EQ(cloud->saves, 0);
}

TEST_F(SavesTest, SyncUploadsTwiceAfterSuccessAndOnceAfterFailure) {
    auto cloud = InstallProvider();
    m_store->SetInt("quillmoor_sessions_counter", 4);
    // The provider now keeps each save callback in `held` rather than answering, so the test
    // decides when and how an upload ends.
    cloud->holdSaves = true;
    bool completed = false;
    Saves::SynchronizeAllLocalData({}, [&completed] { completed = true; });
    Step(3);
    ASSERT_EQ(cloud->held.size(), 1u);
    EXPECT_FALSE(completed) << "waits for the upload";
    // Success of the first upload brings a second one. The sync ends with that one whatever its
    // result, which is why it is answered with false here.
    cloud->held[0](true);
    Step(2);
    ASSERT_EQ(cloud->held.size(), 2u);
    cloud->held[1](false);
    Step(2);
    EXPECT_TRUE(completed);

    // Emptied so that the counts below cover the second run alone.
    cloud->held.clear();
    completed = false;
    Saves::SynchronizeAllLocalData({}, [&completed] { completed = true; });
    Step();
    ASSERT_EQ(cloud->held.size(), 1u);
    // A failed first upload also ends the sync as completed, so start-up isn't held back by a
    // cloud that can't be reached.
    cloud->held[0](false);
    Step(2);
    EXPECT_TRUE(completed);
    EXPECT_EQ(cloud->held.size(), 1u) << "no second upload after a failure";
}

TEST_F(SavesTest, CancelledSyncNeverCompletes) {
    auto cloud = InstallProvider();
    m_store->SetInt("quillmoor_sessions_counter", 4);
    cloud->holdSaves = true;
    engine::CancellationTokenSource cts;
    bool completed = false;
    Saves::SynchronizeAllLocalData(cts.Token(), [&completed] { completed = true; });
    Step();
    // Cancelled while the first upload is still unanswered. That upload stays pending, and its
    // later success must neither run the completion nor bring on the second upload.
    cts.Cancel();
    Step(3);
    ASSERT_EQ(cloud->held.size(), 1u);
    cloud->held[0](true);
    Step(3);
    EXPECT_FALSE(completed);
    EXPECT_EQ(cloud->held.size(), 1u);
}

TEST_F(SavesTest, SyncCopiesAchievementAndPerTypeFamilies) {
    auto cloud = InstallProvider();
    // The limit is inclusive: level 5 is uploaded and level 6 is not, though both are stored.
    // Their value 0 counts as stored, unlike the -1 under savedata_rewarded_Retention.
    m_configs.config.MaxLoopLevel = 5;
    m_store->SetInt("savedata_v2_Puzzle_Pieces", 120);
    m_store->SetInt("savedata_rewarded_Retention", -1);
    m_store->SetString("savedata_achievescreen_v3_DC_Gold_Cups", "row");
    m_store->SetString("savedata_dq_last_date_save_Any_Levels_Today", "2026_3_14");
    m_store->SetInt("savedata_dq_counter_Levels_With_Hints", 2);
    m_store->SetInt("savedata_unlocked_regular_level_5", 0);
    m_store->SetInt("savedata_unlocked_regular_level_6", 0);
    m_store->SetString("savedata_levels_status_254", "{}");
    m_store->SetInt("savedata_new_section_unlocked_1", 1);
    // Stored but expected in neither map below: the sync leaves this key on the device, although
    // the wipe before a restore does cover its family.
    m_store->SetString("savedata_gameplay_data_ver2_0", "{}");
    EXPECT_TRUE(Sync());
    EXPECT_EQ(cloud->ints, (std::map<std::string, int>{{"savedata_dq_counter_Levels_With_Hints", 2},
                                                       {"savedata_new_section_unlocked_1", 1},
                                                       {"savedata_unlocked_regular_level_5", 0},
                                                       {"savedata_v2_Puzzle_Pieces", 120}}));
    EXPECT_EQ(cloud->strings, (std::map<std::string, std::string>{
                                  {"savedata_achievescreen_v3_DC_Gold_Cups", "row"},
                                  {"savedata_dq_last_date_save_Any_Levels_Today", "2026_3_14"},
                                  {"savedata_levels_status_254", "{}"}}));
}

TEST_F(SavesTest, CrossPromotionKeysFollowItsSwitchAndConfiguration) {
    // The package id given here becomes the end of the cross-promotion keys, so the sync can find
    // them only by reading this resource.
    WriteResource("crosspromo/crosspromo.json",
                  R"({"Elements": [{"ElemName": "Other", "PackageIDAndroid": "com.example.other"}]})");
    auto cloud = InstallProvider();
    // The spelling of the key is part of the stored data and has to match letter for letter. The
    // second key holds -1, reads as missing and is therefore not expected even with the switch on.
    m_store->SetInt("savedata_crosspromo_reward_recieved_com.example.other", 1);
    m_store->SetInt("savedata_crosspromo_goes_to_store_com.example.other", -1);

    m_configs.config.CrossPromo_Active = 0;
    EXPECT_TRUE(Sync());
    EXPECT_TRUE(cloud->ints.empty()) << "switched off: the families are not read";

    // Same stored data, second run: only the switch differs, so the new upload is due to it alone.
    m_configs.config.CrossPromo_Active = 1;
    EXPECT_TRUE(Sync());
    EXPECT_EQ(cloud->ints,
              (std::map<std::string, int>{{"savedata_crosspromo_reward_recieved_com.example.other", 1}}));
}

TEST_F(SavesTest, UnreadableCrossPromotionConfigurationSkipsItsKeysOnly) {
    // The id is a number where a string is needed, so reading the configuration fails. The key
    // ending in 5 is stored to show that the number isn't quietly turned into text.
    WriteResource("crosspromo/crosspromo.json", R"({"Elements": [{"PackageIDAndroid": 5}]})");
    auto cloud = InstallProvider();
    m_configs.config.CrossPromo_Active = 1;
    m_store->SetInt("savedata_crosspromo_reward_recieved_5", 1);
    m_store->SetString("savedata_levels_status_0", "{}");
    testsupport::LogCapture log;
    EXPECT_TRUE(Sync());
    EXPECT_TRUE(log.Contains("[CrossPromoConfig::CreateFromJSON] Wrong json format!!!"));
    EXPECT_TRUE(cloud->ints.empty());
    EXPECT_TRUE(Has(cloud, "savedata_levels_status_0")) << "the sync goes on";
}

TEST_F(SavesTest, MissingCrossPromotionConfigurationAnswersAtOnceAndTheSyncGoesOn) {
    auto cloud = InstallProvider();
    m_configs.config.CrossPromo_Active = 1;
    m_store->SetInt("savedata_crosspromo_reward_recieved_com.example.other", 1);
    m_store->SetString("savedata_levels_status_0", "{}");
    int answers = 0;
    // No resource was written for this test. The callback still runs, once and before GetConfig
    // returns, with null for the missing configuration; a caller that waited for an answer that
    // never came would stall the sync.
    quillmoor::modules::crosspromo::CrossPromoConfig::GetConfig([&answers](auto config) {
        ++answers;
        EXPECT_EQ(config, nullptr);
    });
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(Sync());
    EXPECT_TRUE(cloud->ints.empty());
    EXPECT_TRUE(Has(cloud, "savedata_levels_status_0"));
}

// Daily-quest day keys: from one calendar month before tomorrow (clamped to the month's end) up to today.
TEST_F(SavesTest, DailyQuestDatesWindow) {
    struct Case {
        engine::DateTime utcNow;
        int64_t localOffsetHours;
        const char* firstIn;
        const char* lastIn;
        const char* beforeFirst;
        const char* afterLast;
    };
    // On 30 March tomorrow is the 31st, and a month back clamps to 28 February, or to the 29th in
    // the leap year 2028. On 31 March tomorrow is 1 April, so the window starts on 1 March. In the
    // last row 23:00 plus 2 hours is 01:00 on the 31st, which gives the same window as the third.
    const Case cases[] = {
        {Utc(2026, 3, 30), 0, "2026_2_28", "2026_3_30", "2026_2_27", "2026_3_31"},
        {Utc(2028, 3, 30), 0, "2028_2_29", "2028_3_30", "2028_2_28", "2028_3_31"},
        {Utc(2026, 3, 31), 0, "2026_3_1", "2026_3_31", "2026_2_28", "2026_4_1"},
        {Utc(2026, 3, 30, 23), 2, "2026_3_1", "2026_3_31", "2026_2_28", "2026_4_1"}, // local date is 31 March
    };
    auto cloud = InstallProvider();
    for (const Case& c : cases) {
        m_clock->Set(c.utcNow);
        m_clock->SetLocalOffset(c.localOffsetHours * engine::kTicksPerHour);
        // All four days are stored, so a day missing from the cloud was left out by the window and
        // not for want of data. Month and day carry no leading zero.
        for (const char* day : {c.firstIn, c.lastIn, c.beforeFirst, c.afterLast}) {
            m_store->SetInt(std::string("savedata_dq_completed_day_") + day, 1);
        }
        // The cloud state is shared by the rows. Left in place, 2026_2_28 from the first row would
        // break the third, where that day lies before the window.
        cloud->ints.clear();
        EXPECT_TRUE(Sync());
        EXPECT_TRUE(Has(cloud, std::string("savedata_dq_completed_day_") + c.firstIn)) << c.firstIn;
        EXPECT_TRUE(Has(cloud, std::string("savedata_dq_completed_day_") + c.lastIn)) << c.lastIn;
        EXPECT_FALSE(Has(cloud, std::string("savedata_dq_completed_day_") + c.beforeFirst)) << c.beforeFirst;
        EXPECT_FALSE(Has(cloud, std::string("savedata_dq_completed_day_") + c.afterLast)) << c.afterLast;
        m_store->DeleteAll();
    }
}

// Daily-challenge months: the 12 months before the month of tomorrow's date, with chest keys 0 .. n-1.
TEST_F(SavesTest, DailyChallengeMonthsWindow) {
    struct Case {
        engine::DateTime utcNow;
        const char* oldestIn;
        const char* newestIn;
        const char* beforeOldest;
        const char* afterNewest;
    };
    // 15 March: tomorrow is still in March, so the window is 2025_3 to 2026_2. 31 March: tomorrow
    // is in April, so it moves on to 2025_4 to 2026_3. 10 January: the window is the whole of the
    // previous year.
    const Case cases[] = {
        {Utc(2026, 3, 15), "2025_3", "2026_2", "2025_2", "2026_3"},
        {Utc(2026, 3, 31), "2025_4", "2026_3", "2025_3", "2026_4"},
        {Utc(2026, 1, 10), "2025_1", "2025_12", "2024_12", "2026_1"},
    };
    auto cloud = InstallProvider();
    // The number of entries sets n: three counts give the chest keys 0, 1 and 2.
    m_configs.config.DC_ChestDaysCounts = {2, 5, 9};
    for (const Case& c : cases) {
        m_clock->Set(c.utcNow);
        for (const char* month : {c.oldestIn, c.newestIn, c.beforeOldest, c.afterNewest}) {
            m_store->SetString(std::string("savedata_dc_month_data_") + month, "m");
            // Goes one past the last valid chest, so that the check for chest 3 tests the bound
            // and not a key that was never stored.
            for (int chest = 0; chest <= 3; ++chest) {
                m_store->SetString(engine::Format("savedata_dc_reward_data_{0}_{1}", month, chest), "r");
            }
        }
        cloud->strings.clear();
        EXPECT_TRUE(Sync());
        for (const char* month : {c.oldestIn, c.newestIn}) {
            EXPECT_TRUE(Has(cloud, std::string("savedata_dc_month_data_") + month)) << month;
            EXPECT_TRUE(Has(cloud, engine::Format("savedata_dc_reward_data_{0}_2", month))) << month;
            EXPECT_FALSE(Has(cloud, engine::Format("savedata_dc_reward_data_{0}_3", month)))
                << "only n chests";
        }
        for (const char* month : {c.beforeOldest, c.afterNewest}) {
            EXPECT_FALSE(Has(cloud, std::string("savedata_dc_month_data_") + month)) << month;
        }
        m_store->DeleteAll();
    }
}

TEST_F(SavesTest, DeleteOldDataWipesTheDeviceOnly) {
    auto cloud = InstallProvider();
    // Together with the clock this fixes the limits of the wipe: levels up to 10, and for 15 March
    // the months 2025_3 to 2026_2. Level 11 and month 2026_3 lie just outside and are in the kept
    // list.
    m_configs.config.MaxLoopLevel = 10;
    m_clock->Set(Utc(2026, 3, 15));
    const char* wiped[] = {"qnuillmoor_briskloom_level",
                           "savedata_skip_level_screen_ad_show_dt",
                           "savedata_v2_Retention",
                           "savedata_dq_counter_DC_Gold_Cups",
                           "savedata_dq_completed_day_2026_3_15",
                           "savedata_unlocked_regular_level_10",
                           "savedata_gameplay_data_ver2_255",
                           "savedata_levels_status_4",
                           "savedata_new_section_unlocked_2",
                           "savedata_dc_month_data_2025_3",
                           "savedata_dc_reward_data_2026_2_3"};
    const char* kept[] = {"savedata_crosspromo_reward_recieved_com.example.other",
                          "savedata_crosspromo_goes_to_store_com.example.other",
                          "savedata_unlocked_regular_level_11", "savedata_dc_month_data_2026_3",
                          "savedata_countrycode"};
    for (const char* key : wiped) {
        // An int is stored under every key, whatever type the game keeps there, since the wipe
        // goes by name. Writing through m_store also keeps the cloud's operation log empty for the
        // last check.
        m_store->SetInt(key, 1);
    }
    for (const char* key : kept) {
        m_store->SetInt(key, 1);
    }
    Saves::DeleteOldData();
    for (const char* key : wiped) {
        EXPECT_FALSE(m_store->HasKey(key)) << key;
    }
    for (const char* key : kept) {
        EXPECT_TRUE(m_store->HasKey(key)) << key;
    }
    // The wipe writes itself out; no separate Save call is needed to make it last.
    EXPECT_FALSE(m_store->HasPendingChanges());
    EXPECT_TRUE(cloud->ops.empty()) << "the cloud record is untouched";
}

TEST_F(SavesTest, DeviceSaveIdIsGeneratedOnceAndMinusOneReadsAsMissing) {
    // -1 stands for "no id yet", both as the answer here and as a stored value.
    EXPECT_EQ(Saves::GeneratedSaveID(), -1);
    engine::Random::Seed(11);
    int id = Saves::GenerateSaveID();
    EXPECT_EQ(Saves::GeneratedSaveID(), id);
    EXPECT_EQ(m_store->GetInt("savedata_generated_device_id", 0), id);
    EXPECT_FALSE(m_store->HasPendingChanges());

    // Drops what is held in memory but keeps the store, so the id read next has to come from the
    // device.
    NewProcess();
    EXPECT_EQ(Saves::GeneratedSaveID(), id);
    // Changed behind the cache: the id read above stays in force, and SaveGeneratedSaveId then
    // writes it back over the 77.
    m_store->SetInt("savedata_generated_device_id", 77);
    EXPECT_EQ(Saves::GeneratedSaveID(), id) << "cached";
    Saves::SaveGeneratedSaveId();
    EXPECT_EQ(m_store->GetInt("savedata_generated_device_id", 0), id);

    NewProcess();
    m_store->SetInt("savedata_generated_device_id", -1);
    EXPECT_EQ(Saves::GeneratedSaveID(), -1);
}

} // namespace
