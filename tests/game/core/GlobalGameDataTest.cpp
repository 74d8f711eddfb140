/*
 * Checks GlobalGameData against a stored record and a configuration: install data, cohort groups,
 * setters, counters, level lists and what the finish screen writes. Launch imitates a start of the
 * game by clearing the state in memory, loading the configuration and initialising once or twice,
 * while m_store carries its values from one launch to the next. Tests that need no real
 * configuration load pass a FakeConfigs to SetConfigManager instead. Most of the state is static,
 * so the order of NewProcess, configuration and initialisation matters. Results are read back
 * through the getters, the stored keys, the raised events and the recorded analytics.
 */
#include <algorithm>
#include <climits>

#include <nlohmann/json.hpp>

#include "GameDataFixture.h"
#include "core/state/AppVersion.h"
#include "core/state/CohortAssignment.h"
#include "features/dc/DailyChallengesDataManager.h"

using namespace gamedatatest;
using PG = GameConfig::ParamGroupTypes;

namespace {

// A percentage of 100 lets no draw keep the player out of the cohort roll, and only one parameter
// has _B and _C variants, so the rolled group is known in advance. The version must stay the first
// "5" in this text, because the version test replaces that character.
constexpr const char* kDoc = R"({"ConfigVersion": 5, "MaxLoopLevel": 100,
    "CohortAllTypes_UsersPercentage": 100, "CohortMainParamsCount": 3,
    "RatePopupShowAfterWinCntForSession": 3, "RatePopupShowAfterWinCntForSession_B": 2,
    "RatePopupShowAfterWinCntForSession_C": 5, "ParamsOnStart": {"hintCount": 3}})";

class GlobalGameDataTest : public GameDataTest {
protected:
    GlobalGameDataTest() { WriteConfig(kDoc); }

    // One start of the game: the configuration load and the start-up initialisation, then the main loop's.
    void Launch(bool mainLoop = true) {
        // Drops the values held in memory and the recorded analytics events, but keeps m_store, so
        // a second Launch behaves like a restart on the same device.
        NewProcess();
        StartConfigsManager();
        GlobalGameData::IsInstallSession(); // start-up asks before the first initialisation
        GlobalGameData::Initialize();
        // Passing false stops between the two initialisations, where a pending re-roll can still
        // be seen.
        if (mainLoop) {
            GlobalGameData::Initialize();
        }
    }

    static std::vector<std::string> AbGroupActions() {
        std::vector<std::string> out;
        for (auto& e : AbGroupEvents()) {
            // Gives entries such as "add levelsconfig_group:a"; the group name arrives in lower
            // case, so the tests lower the expected text before comparing.
            out.push_back(e.parameters["action"].get<std::string>() + " " +
                          e.parameters["ab_group_main_name"].get<std::string>());
        }
        return out;
    }

    // The marker tells a missing key from one that holds an empty text.
    std::string StoredString(const char* key) { return m_store->GetString(key, "<absent>"); }
};

TEST_F(GlobalGameDataTest, FirstLaunchWritesInstallDateVersionsAndCohortKeys) {
    // Taken before the launch and later compared for equality, which works because the test clock
    // does not move during Launch.
    engine::DateTime firstStart = engine::Clock::UtcNow();
    Launch();
    EXPECT_TRUE(GlobalGameData::IsInstallSession());
    EXPECT_EQ(StoredString("savedata_install_date"),
              engine::ToText(static_cast<long long>(firstStart.Ticks())));
    EXPECT_EQ(GlobalGameData::GetInstallDate(), firstStart);
    EXPECT_EQ(StoredString("quillmoor_briskloom_app_ver"), kAppVersion);
    EXPECT_EQ(m_store->GetInt("quillmoor_briskloom_ver", -1), 5);
    EXPECT_EQ(StoredString(CohortAssignment::kAvailableGroupsKey), "14");
    EXPECT_EQ(m_store->GetInt(CohortAssignment::kSelectedGroupKey, -1), 14);
    // A count of 3 main parameters allows the types 0, 1 and 2; the default of -1 makes a missing
    // key fail the lower bound.
    int type = m_store->GetInt(CohortAssignment::kCohortTypeKey, -1);
    EXPECT_GE(type, 0);
    EXPECT_LE(type, 2);
    EXPECT_EQ(GlobalGameData::AchievedLevel(), 1);
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 3) << "the start count, not written by the initialisation";
    EXPECT_FALSE(m_store->HasKey("quillmoor_briskloom_booster_hint"));
    EXPECT_TRUE(GlobalGameData::Initialized);

    // Moves the clock so that an install date written again by the second launch would differ from
    // the first.
    m_clock->Advance(engine::TimeSpan::FromDays(3));
    Launch();
    EXPECT_FALSE(GlobalGameData::IsInstallSession());
    EXPECT_EQ(GlobalGameData::GetInstallDate(), firstStart) << "written once per installation";
}

TEST_F(GlobalGameDataTest, FreshInstallRollsTwiceAndKeepsTheSecondRoll) {
    Launch(false);
    auto afterFirst = AbGroupActions();
    ASSERT_EQ(afterFirst.size(), 1u);
    // rfind with position 0 is a starts-with test. The letter after the colon depends on the roll,
    // so only the part before it is fixed.
    EXPECT_EQ(afterFirst[0].rfind("add ratepopupshowafterwincntforsession_group:", 0), 0u) << afterFirst[0];

    GlobalGameData::Initialize(); // the main loop's
    auto all = AbGroupActions();
    ASSERT_EQ(all.size(), 3u);
    // substr(3) cuts off "add", so the removal must name exactly the group that the first roll
    // added. The removal comes before the new group is announced.
    EXPECT_EQ(all[1], "remove" + afterFirst[0].substr(3));
    EXPECT_EQ(all[2].rfind("add ratepopupshowafterwincntforsession_group:", 0), 0u);
    EXPECT_EQ("add " + engine::ToLower(GlobalGameData::AvailableCohortGroupString()), all[2]);

    GlobalGameData::Initialize();
    EXPECT_EQ(AbGroupActions().size(), 3u) << "the re-roll request is answered once";
}

TEST_F(GlobalGameDataTest, UnchangedRelaunchSendsNoAbGroupEventsAndRebuildsTheSameText) {
    Launch();
    std::string text = GlobalGameData::AvailableCohortGroupString();
    CohortTypes cohort = GlobalGameData::CurrentCohortType();
    ASSERT_FALSE(text.empty());

    // NewProcess has cleared the first launch's events, so the empty list below speaks for this
    // launch alone. The text and type must therefore come from the stored keys, not from a new
    // roll.
    Launch();
    EXPECT_TRUE(AbGroupEvents().empty());
    EXPECT_EQ(GlobalGameData::AvailableCohortGroupString(), text);
    EXPECT_EQ(GlobalGameData::CurrentCohortType(), cohort);
    EXPECT_EQ(GameConfig::SelectedGroupForCohort(), PG::RatePopupShowAfterWinCntForSession_group);
}

TEST_F(GlobalGameDataTest, ConfigurationVersionBumpSendsRemoveThenAdd) {
    Launch();
    // Read before the relaunch, because the new roll replaces this text.
    std::string old = engine::ToLower(GlobalGameData::AvailableCohortGroupString());

    // Turns "ConfigVersion": 5 into 6 and leaves the rest as it was, so the version is the only
    // reason for the new roll.
    WriteConfig(std::string(kDoc).replace(std::string(kDoc).find("5"), 1, "6"));
    Launch(false);
    auto actions = AbGroupActions();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0], "remove " + old);
    EXPECT_EQ(actions[1], "add " + engine::ToLower(GlobalGameData::AvailableCohortGroupString()));
    EXPECT_EQ(m_store->GetInt("quillmoor_briskloom_ver", -1), 6);

    GlobalGameData::Initialize();
    EXPECT_EQ(AbGroupActions().size(), 2u) << "no pending re-roll request after an update";
}

TEST_F(GlobalGameDataTest, NewCountryCodeRerollsAtTheNextUnchangedInitialisation) {
    Launch();
    // Clears the events of the launch, so the counts below start at zero: one removal and one
    // addition make 2.
    quillmoor::services::GameEventsAnalyticsManager::ResetForTests();
    // The cast holds only because Launch installed a real ConfigsManager; with a FakeConfigs in
    // its place it would be invalid.
    auto* manager = static_cast<ConfigsManager*>(GlobalGameData::ConfigManager());
    manager->SetCountryCode("DE");
    GlobalGameData::Initialize();
    EXPECT_EQ(AbGroupActions().size(), 2u);
    // The first initialisation used up the re-roll request, so the count stays at 2.
    GlobalGameData::Initialize();
    EXPECT_EQ(AbGroupActions().size(), 2u);
}

TEST_F(GlobalGameDataTest, CohortRollOutcomesByPercentage) {
    // Finds a seed whose first percentage draw is above `limit`.
    auto seedDrawingAbove = [](int limit) {
        // The search has no upper bound and relies on a limit that draws can exceed, such as the
        // 50 used below.
        for (uint64_t seed = 1;; ++seed) {
            engine::Random::Seed(seed);
            if (engine::Random::Range(1, 101) > limit) {
                return seed;
            }
        }
    };
    struct Case {
        const char* doc;
        uint64_t seed;
        const char* text;
        bool typeStored;
    };
    // At 0 percent nothing is listed, even with a _B variant present. At 50 percent with a failing
    // draw the groups are listed as A and no type is stored. At 100 percent with no variants the
    // player gets not_in_cohort_group; a count of 1 leaves only type 0, which reads as B.
    const Case cases[] = {
        {R"({"CohortAllTypes_UsersPercentage": 0, "SavesDisabled_B": 1})", 7, "", false},
        {R"({"CohortAllTypes_UsersPercentage": 50, "SavesDisabled_B": 1, "LevelsConfig_B": 0})",
         seedDrawingAbove(50), "LevelsConfig_group:A/SavesDisabled_group:A", false},
        {R"({"CohortAllTypes_UsersPercentage": 100, "CohortMainParamsCount": 1})", 7, "not_in_cohort_group:B",
         true},
    };
    for (const Case& c : cases) {
        // Without this the next case would find the previous one's groups and count as a relaunch
        // rather than a fresh install.
        m_store->DeleteAll();
        WriteConfig(c.doc);
        NewProcess();
        StartConfigsManager();
        // Seeded right before the initialisation, so that its percentage draw is the first one
        // after the seed, as in the search above. A random draw placed between these two lines
        // would spoil the chosen seed.
        engine::Random::Seed(c.seed);
        GlobalGameData::Initialize();
        EXPECT_EQ(GlobalGameData::AvailableCohortGroupString(), c.text) << c.doc;
        EXPECT_EQ(m_store->HasKey(CohortAssignment::kCohortTypeKey), c.typeStored) << c.doc;
        std::string text = c.text;
        // Groups are separated by '/', so two groups hold one slash: 1 + 1 = 2 events. An empty
        // text needs its own branch, or it would count as one group.
        size_t entries =
            text.empty() ? 0 : static_cast<size_t>(std::count(text.begin(), text.end(), '/')) + 1;
        EXPECT_EQ(AbGroupEvents().size(), entries) << "one Add per group: " << c.doc;
        // With no stored type the getters fall back to A and to not_in_cohort_group, even when the
        // text lists other groups.
        if (!c.typeStored) {
            EXPECT_EQ(GlobalGameData::CurrentCohortType(), CohortTypes::A) << c.doc;
            EXPECT_EQ(GameConfig::SelectedGroupForCohort(), PG::not_in_cohort_group) << c.doc;
        }
    }
}

TEST_F(GlobalGameDataTest, GroupTableTextFromStoredValues) {
    struct Case {
        const char* list;
        // -1 could not serve as the marker, because it appears in an expected text as the number
        // of a selection that was not stored.
        int selectedGroup; // -2: not stored
        int cohort;        // -2: not stored
        const char* text;
    };
    // The selected group takes the cohort's letter and the others take A. Stored 0, 1 and 2 read
    // as B, C and D, a missing type as A, and 4 stays a number: "2;13" with group 13 and type 1
    // gives A for 2 and C for 13. Repeats keep their first place, and "x" and 300 are skipped. A
    // selection outside the list is appended, unless no valid entry is left, which gives an empty
    // text.
    const Case cases[] = {
        {"2;13", 13, 1, "ADStartShowOnLevelParams_group:A/SavesDisabled_group:C"},
        {"13;2;13", 13, 0, "SavesDisabled_group:B/ADStartShowOnLevelParams_group:A"},
        {"13", -2, 0, "SavesDisabled_group:A/-1:B"},
        {"13", 13, 4, "SavesDisabled_group:4"},
        {"8", 8, -2, "LevelsConfig_group:A"},
        {"1;x;300;15", 15, 2, "ParamsOnStart_group:A/HintForInAppOrAdsLogic_group:D"},
        {"", 13, 1, ""},
        {"x", 13, 1, ""},
    };
    for (const Case& c : cases) {
        m_store->DeleteAll();
        m_store->SetString(CohortAssignment::kAvailableGroupsKey, c.list);
        if (c.selectedGroup != -2) {
            m_store->SetInt(CohortAssignment::kSelectedGroupKey, c.selectedGroup);
        }
        if (c.cohort != -2) {
            m_store->SetInt(CohortAssignment::kCohortTypeKey, c.cohort);
        }
        // Rebuilds the text from the three stored keys alone, with no initialisation and no roll
        // in between.
        GlobalGameData::CheckAvailableCohortGroups();
        EXPECT_EQ(GlobalGameData::AvailableCohortGroupString(), c.text) << c.list;
    }
}

TEST_F(GlobalGameDataTest, SettersWriteTheirKeySaveAtOnceThenRaise) {
    StartConfigsManager();
    struct Setter {
        const char* key;
        // The switches write and raise on each call, while level, hints and theme do so only when
        // the value changes.
        bool raisesEveryCall;
        std::function<void()> set;
    };
    int raised = 0;
    bool savedBeforeRaise = true;
    // onRaise reads this by reference, so the loop has to assign it before calling the setter.
    std::string key;
    auto onRaise = [&] {
        ++raised;
        // Checked inside the handler, at the moment of the event: the key must already exist and
        // nothing may wait to be saved. The && keeps an earlier false, so a later good raise
        // cannot hide it.
        savedBeforeRaise = savedBeforeRaise && m_store->HasKey(key) && !m_store->HasPendingChanges();
    };
    // All four events feed one counter, so a count of 1 also shows that a setter does not raise a
    // second one of them.
    GlobalGameData::OnLevelChangedEvent.Add([&](int) { onRaise(); });
    GlobalGameData::OnBoosterHintCountChangedEvent.Add([&](int) { onRaise(); });
    GlobalGameData::OnThemeUpdatedEvent.Add([&](ThemeTypes) { onRaise(); });
    GlobalGameData::OnSettingsChangedEvent.Add([&] { onRaise(); });

    const Setter setters[] = {
        {"qnuillmoor_briskloom_level", false, [] { GlobalGameData::SetAchievedLevel(5); }},
        {"quillmoor_briskloom_booster_hint", false, [] { GlobalGameData::SetBoosterHintCount(9); }},
        {"SAVEDATA_THEME", false, [] { GlobalGameData::SetCurrentTheme(ThemeTypes::Dark); }},
        {"quillmoor_music_on", true, [] { GlobalGameData::SetMusicEnabled(false); }},
        {"quillmoor_sounds_on", true, [] { GlobalGameData::SetSoundsEnabled(true); }},
        {"quillmoor_vibro_on", true, [] { GlobalGameData::SetVibrationEnabled(true); }},
    };
    for (const Setter& s : setters) {
        key = s.key;
        raised = 0;
        s.set();
        EXPECT_EQ(raised, 1) << s.key;
        EXPECT_TRUE(savedBeforeRaise) << s.key;
        // With the key gone, HasKey after the second call tells whether that call wrote anything,
        // which an equal value left in place could not show.
        m_store->DeleteKey(s.key);
        m_store->Save();
        s.set(); // the same value again
        EXPECT_EQ(raised, s.raisesEveryCall ? 2 : 1) << s.key;
        EXPECT_EQ(m_store->HasKey(s.key), s.raisesEveryCall) << s.key;
    }
    // The level in memory is still 5, so setting 5 again was no change and left the record empty.
    EXPECT_EQ(m_store->GetInt("qnuillmoor_briskloom_level", 0), 0) << "deleted above, not written again";
    EXPECT_FALSE(GlobalGameData::MusicEnabled());
    EXPECT_EQ(GlobalGameData::CurrentTheme(), ThemeTypes::Dark);
}

TEST_F(GlobalGameDataTest, AchievedLevelOfZeroStoresOne) {
    GlobalGameData::SetAchievedLevel(4);
    std::vector<int> seen;
    GlobalGameData::OnLevelChangedEvent.Add([&](int level) { seen.push_back(level); });
    GlobalGameData::SetAchievedLevel(0);
    GlobalGameData::SetAchievedLevel(1);
    GlobalGameData::SetAchievedLevel(0);
    // Three calls give two events, and both carry 1; the 0 that was passed in reaches neither the
    // handlers nor the store.
    EXPECT_EQ(seen, (std::vector<int>{1, 1}));
    EXPECT_EQ(m_store->GetInt("qnuillmoor_briskloom_level", -1), 1);
}

TEST_F(GlobalGameDataTest, SettingsReadOnFirstUseWithTheirDefaults) {
    FakeConfigs configs;
    GlobalGameData::SetConfigManager(&configs);
    // Vibration and theme take their defaults from the configuration, while music and sounds start
    // switched on.
    configs.config.VibroActive = 0;
    configs.config.DefaultTheme = 1;
    EXPECT_TRUE(GlobalGameData::MusicEnabled());
    EXPECT_TRUE(GlobalGameData::SoundsEnabled());
    EXPECT_FALSE(GlobalGameData::VibrationEnabled());
    EXPECT_EQ(GlobalGameData::CurrentTheme(), ThemeTypes::Dark);
    // Changed behind the getter's back: the value already read stays in use until the next
    // NewProcess.
    m_store->SetInt("quillmoor_music_on", 0);
    EXPECT_TRUE(GlobalGameData::MusicEnabled()) << "kept after the first read";

    NewProcess();
    GlobalGameData::SetConfigManager(&configs);
    configs.config.VibroActive = 1;
    EXPECT_FALSE(GlobalGameData::MusicEnabled());
    // Still follows the configuration, now 1. The earlier read returned false but did not store
    // it, or that stored value would be found here.
    EXPECT_TRUE(GlobalGameData::VibrationEnabled());
}

TEST_F(GlobalGameDataTest, StoredLevelOfZeroKeepsTheStoredHints) {
    // A level of 0 is not valid, so it loads as 1 and the saved game state is not resumed,
    // although the 1 stored next to it would ask for that. The hint count is a separate record and
    // survives.
    m_store->SetInt("qnuillmoor_briskloom_level", 0);
    m_store->SetInt("qnuillmoor_briskloom_game_state", 1);
    m_store->SetInt("quillmoor_briskloom_booster_hint", 7);
    testsupport::LogCapture log;
    Launch(false);
    EXPECT_TRUE(log.Contains("[GlobalGameData::getSavedData] saved level:0!!!"));
    EXPECT_EQ(GlobalGameData::AchievedLevel(), 1);
    EXPECT_FALSE(GlobalGameData::RestoreGameMode);
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 7);
    // Writes the loaded values back, so a hint count that was never properly read would overwrite
    // the 7 in the store.
    GlobalGameData::SaveData();
    EXPECT_EQ(m_store->GetInt("quillmoor_briskloom_booster_hint", 0), 7) << "never -1 written back";

    // A negative level is handled like 0, but with no stored hints the count falls back to the 3
    // in ParamsOnStart.
    m_store->SetInt("qnuillmoor_briskloom_level", -4);
    m_store->DeleteKey("quillmoor_briskloom_booster_hint");
    Launch(false);
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 3) << "the start count";
}

TEST_F(GlobalGameDataTest, SavedLevelAndGameStateAreRestored) {
    m_store->SetInt("qnuillmoor_briskloom_level", 12);
    m_store->SetInt("qnuillmoor_briskloom_game_state", 1);
    // A stored 0 is a real count and must not be taken for a missing one, which would give the 3
    // start hints.
    m_store->SetInt("quillmoor_briskloom_booster_hint", 0);
    std::vector<int> levels;
    Launch(false);
    // Subscribed after the first initialisation, so the single 12 can come only from the second.
    GlobalGameData::OnLevelChangedEvent.Add([&](int level) { levels.push_back(level); });
    GlobalGameData::Initialize();
    EXPECT_EQ(levels, std::vector<int>{12}) << "the second initialisation announces the level again";
    EXPECT_TRUE(GlobalGameData::RestoreGameMode);
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 0);
    // The selection is not moved to the restored level 12.
    EXPECT_EQ(GlobalGameData::SelectedLevel(), 1);
}

TEST_F(GlobalGameDataTest, DamagedInstallDateFallsBackToNowAndIsRepaired) {
    // In turn: no number, a negative one, one too large for 64 bits, and digits with a space
    // between them.
    for (const char* stored : {"abc", "-5", "99999999999999999999", "12 34"}) {
        NewProcess();
        m_store->SetString("savedata_install_date", stored);
        testsupport::LogCapture log;
        EXPECT_EQ(GlobalGameData::GetInstallDate(), engine::Clock::UtcNow()) << stored;
        EXPECT_TRUE(log.Contains("[GlobalGameData::GetInstallDate]")) << stored;
        StartConfigsManager();
        // The getter already answered with the present time; the initialisation must also put that
        // time into the store in place of the damaged text.
        GlobalGameData::Initialize();
        EXPECT_EQ(StoredString("savedata_install_date"),
                  engine::ToText(static_cast<long long>(engine::Clock::UtcNow().Ticks())))
            << stored;
    }
}

TEST_F(GlobalGameDataTest, HintsAndCounters) {
    FakeConfigs configs;
    GlobalGameData::SetConfigManager(&configs);
    GlobalGameData::SetBoosterHintCount(0);
    // The count stays at 0 instead of going negative, yet the use is still reported to analytics.
    GlobalGameData::DecreaseBoosterHint();
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 0);
    ASSERT_EQ(quillmoor::services::GameEventsAnalyticsManager::CountOf("booster_action"), 1);
    auto ev = quillmoor::services::GameEventsAnalyticsManager::Recorded().back();
    // Comparing the dump also fixes the order of the keys. It is not alphabetical, so the
    // parameters have to keep the order in which they were added.
    EXPECT_EQ(ev.parameters.dump(), R"({"action":"use","reason":"use","value":1,"booster_name":"hint"})");
    GlobalGameData::IncreaseBoosterHint(3);
    GlobalGameData::IncreaseBoosterHint();
    GlobalGameData::DecreaseBoosterHint();
    // 0 + 3 + 1 - 1 = 3, and the store holds the same number.
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 3);
    EXPECT_EQ(m_store->GetInt("quillmoor_briskloom_booster_hint", -1), 3);

    GlobalGameData::IncrementPlayedLevelsCount();
    GlobalGameData::IncrementPlayedLevelsCount();
    GlobalGameData::IncrementCompletedLevelsCount();
    EXPECT_EQ(GlobalGameData::PlayedLevelsCount(), 2);
    EXPECT_EQ(GlobalGameData::PlayedLevelsCountForSession, 2);
    EXPECT_EQ(GlobalGameData::CompletedLevelsCount(), 1);
    // The counters are saved by the increments themselves; no separate save is called here.
    EXPECT_FALSE(m_store->HasPendingChanges());

    std::vector<int> timers;
    GlobalGameData::OnTimerUpdateEvent.Add([&](int t) { timers.push_back(t); });
    GlobalGameData::SetTimer(5);
    GlobalGameData::SetTimer(5);
    GlobalGameData::SetTimer(-3);
    // The repeated 5 is silent and -3 is held at 0, so three calls raise two events.
    EXPECT_EQ(timers, (std::vector<int>{5, 0}));
}

// The timer and the in-gameplay flag are heard by the HUD, the ads and the features at once: each handler
// gets every change, in the order they subscribed, until it unsubscribes.
TEST_F(GlobalGameDataTest, TimerAndInGameplayChangesReachEverySubscriber) {
    // One list for both events, so the final comparison checks the order across them as well as
    // within each.
    std::vector<std::string> heard;
    auto hud =
        GlobalGameData::OnTimerUpdateEvent.Add([&](int t) { heard.push_back("hud " + std::to_string(t)); });
    GlobalGameData::OnTimerUpdateEvent.Add([&](int t) { heard.push_back("ads " + std::to_string(t)); });
    GlobalGameData::OnInGamePlayNowChangedEvent.Add(
        [&](bool on) { heard.push_back(std::string("music ") + (on ? "on" : "off")); });
    GlobalGameData::OnInGamePlayNowChangedEvent.Add(
        [&](bool on) { heard.push_back(std::string("banner ") + (on ? "on" : "off")); });

    GlobalGameData::SetTimer(7);
    GlobalGameData::SetIsInGamePlayNow(true);
    GlobalGameData::SetIsInGamePlayNow(true); // no change, no raise
    // Takes the handle that Add returned and detaches that handler only: the timer value 8 reaches
    // "ads" but no longer "hud".
    GlobalGameData::OnTimerUpdateEvent.Remove(hud);
    GlobalGameData::SetTimer(8);
    EXPECT_EQ(heard, (std::vector<std::string>{"hud 7", "ads 7", "music on", "banner on", "ads 8"}));
}

TEST_F(GlobalGameDataTest, AdditionalLockedLevelIsTheFirstRareOrVipLevelNotCompleted) {
    FakeLevelSource levels;
    // The second number is the count of levels: Rare ends at 4 and Vip at 3, which decides when a
    // search runs out and gives -1.
    levels.sets[LevelTypes::Rare] = LevelTypeSetInfo{1, 4, 1, 1};
    levels.sets[LevelTypes::Vip] = LevelTypeSetInfo{2, 3, 1, 1};
    // Fantasy has levels too, so its -1 below comes from the type and not from an empty set.
    levels.sets[LevelTypes::Fantasy] = LevelTypeSetInfo{3, 5, 1, 1};
    LevelSettingsSource::SetCurrent(&levels);
    auto statuses = [](std::vector<std::pair<int, int>> entries) {
        nlohmann::json list = nlohmann::json::array();
        for (auto [num, status] : entries) {
            list.push_back({{"LevelNum", num}, {"Status", status}});
        }
        return nlohmann::json{{"Levels", list}}.dump();
    };
    constexpr int C = 0, A = 1, L = 2; // Completed, Active, Locked
    struct Case {
        const char* name;
        LevelTypes type;
        std::string stored; // "savedata_levels_status_{type}", "" for none
        int expected;
    };
    // The search goes up from level 1, and a level without an entry counts as locked. With status
    // 7 for level 1 and levels 2 and 3 completed, it passes 1, 2 and 3 and stops at 4. For the
    // repeated level 1 the completed entry comes first and wins, so all three Vip levels count as
    // completed and the result is -1.
    const Case cases[] = {
        {"no statuses yet: level 1 is locked", LevelTypes::Rare, "", 1},
        {"first two completed", LevelTypes::Rare, statuses({{1, C}, {2, C}}), 3},
        {"an active one counts", LevelTypes::Rare, statuses({{1, C}, {2, A}, {3, C}}), 2},
        {"an explicit locked one counts", LevelTypes::Vip, statuses({{1, C}, {2, L}}), 2},
        {"every level completed", LevelTypes::Vip, statuses({{3, C}, {1, C}, {2, C}}), -1},
        {"the first entry of a level counts", LevelTypes::Vip, statuses({{1, C}, {1, A}, {2, C}, {3, C}}),
         -1},
        {"an unknown status is neither", LevelTypes::Rare, statuses({{1, 7}, {2, C}, {3, C}}), 4},
        {"levels past the type's count are not looked at", LevelTypes::Vip,
         statuses({{1, C}, {2, C}, {3, C}, {4, A}}), -1},
        {"unreadable statuses: all locked", LevelTypes::Rare, "{\"Levels\": 3", 1},
        {"any other type", LevelTypes::Fantasy, "", -1},
        {"the regular levels", LevelTypes::Regular, "", -1},
        {"a daily type", LevelTypes::DailyQuests, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string key = "savedata_levels_status_" + std::to_string(static_cast<int>(c.type));
        // The cases share one store, so an empty text must delete the key, or a record from an
        // earlier case of the same type would still be read.
        if (c.stored.empty()) {
            m_store->DeleteKey(key);
        } else {
            m_store->SetString(key, c.stored);
        }
        EXPECT_EQ(GlobalGameData::GetAdditionalLockedLevel(c.type), c.expected);
    }
}

// Values a restored record or a long life of the game can bring must never carry a step past an int.
TEST_F(GlobalGameDataTest, LevelHintsAndCountersStayInTheirRangesAtTheirEdges) {
    FakeConfigs configs;
    GlobalGameData::SetConfigManager(&configs);
    // Held at the maximum when set, so the following increase starts from the limit and has to
    // stay there.
    GlobalGameData::SetAchievedLevel(INT_MAX);
    EXPECT_EQ(GlobalGameData::AchievedLevel(), GlobalGameData::kMaxAchievedLevel);
    GlobalGameData::LevelIncrease();
    EXPECT_EQ(GlobalGameData::AchievedLevel(), GlobalGameData::kMaxAchievedLevel);
    EXPECT_EQ(m_store->GetInt("qnuillmoor_briskloom_level", -1), GlobalGameData::kMaxAchievedLevel);

    GlobalGameData::SetBoosterHintCount(-5);
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 0);
    // The count is 0 here, so the sum itself still fits; the step after it checks that adding one
    // at the maximum changes nothing.
    GlobalGameData::IncreaseBoosterHint(INT_MAX);
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), GlobalGameData::kMaxBoosterHintCount);
    GlobalGameData::IncreaseBoosterHint();
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), GlobalGameData::kMaxBoosterHintCount);
    // A negative amount takes hints away, and even the lowest int ends at 0.
    GlobalGameData::IncreaseBoosterHint(INT_MIN);
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 0);

    m_store->SetInt("savedata_played_levels_count", INT_MAX);
    m_store->SetInt("savedata_completed_levels_count", INT_MAX);
    // The session count lives in memory rather than in the store, so it is brought to its edge
    // separately from the two stored totals.
    GlobalGameData::PlayedLevelsCountForSession = INT_MAX;
    GlobalGameData::IncrementPlayedLevelsCount();
    GlobalGameData::IncrementCompletedLevelsCount();
    EXPECT_EQ(GlobalGameData::PlayedLevelsCount(), INT_MAX);
    EXPECT_EQ(GlobalGameData::PlayedLevelsCountForSession, INT_MAX);
    EXPECT_EQ(GlobalGameData::CompletedLevelsCount(), INT_MAX);
}

TEST_F(GlobalGameDataTest, StoredTimesAreTickCountsOfARepresentableDate) {
    struct Case {
        const char* text;
        bool ok;
    };
    // 3155378975999999999 is the last count accepted, and one more is refused. The text must be
    // digits only: a plus sign or a leading space fails too, though common library parsers would
    // take both.
    for (Case c : {Case{"0", true}, Case{"638000000000000000", true}, Case{"3155378975999999999", true},
                   Case{"3155378976000000000", false}, Case{"99999999999999999999", false}, Case{"-5", false},
                   Case{"+5", false}, Case{"", false}, Case{" 5", false}, Case{"5x", false},
                   Case{"yesterday", false}}) {
        int64_t ticks = -1;
        EXPECT_EQ(GlobalGameData::ParseTicks(c.text, ticks), c.ok) << c.text;
    }
}

TEST_F(GlobalGameDataTest, SelectionAndLevelLists) {
    StartConfigsManager();
    GlobalGameData::Initialize();
    GlobalGameData::SelectedLevelType = LevelTypes::Rare;
    GlobalGameData::SetSelectedLevel(-3);
    EXPECT_EQ(GlobalGameData::SelectedLevel(), 1);
    // An ASSERT rather than an EXPECT, because the next line dereferences the result. The selected
    // type applies here as well: level 1 of Rare gives "rare_1".
    ASSERT_TRUE(GlobalGameData::LevelDifficulty());
    EXPECT_EQ(GlobalGameData::LevelDifficulty()->scene, "rare_1");

    // Takes an index from 0, so index 0 is level 1, and an index outside the list gives null.
    EXPECT_EQ(GlobalGameData::GetRegularLevelDiff(0)->lvl, 1);
    EXPECT_EQ(GlobalGameData::GetRegularLevelDiff(100), nullptr);
    EXPECT_EQ(GlobalGameData::GetRegularLevelDiff(-1), nullptr);
    // The reverse lookup takes a level number, so level 40 is at index 39. An unknown level gives
    // 0, which is also the index of level 1, so callers cannot tell the two apart.
    EXPECT_EQ(GlobalGameData::GetRegularLevelDiffIndex(40), 39);
    EXPECT_EQ(GlobalGameData::GetRegularLevelDiffIndex(400), 0);
    EXPECT_EQ(GlobalGameData::GetSceneNameByLevel(7, LevelTypes::Vip), "vip_7");
    EXPECT_EQ(GlobalGameData::GetLevelBySceneName("vip_7", LevelTypes::Vip), 7);

    ASSERT_TRUE(GlobalGameData::IntervalInterstitialsByPlayTimeData());
    EXPECT_EQ(GlobalGameData::IntervalInterstitialsByPlayTimeData()->GetData().size(), 3u);
}

TEST_F(GlobalGameDataTest, FinishScreenWritesOnlyForTheAchievedRegularLevel) {
    FakeConfigs configs;
    GlobalGameData::SetConfigManager(&configs);
    GlobalGameData::SetAchievedLevel(6);
    GlobalGameData::SetBoosterHintCount(2);
    // Starts at 1 so that a write of 0 is visible. Level 3 is not the achieved level and level 6
    // as Rare is not regular, so both leave the 1; only regular level 6 clears it.
    m_store->SetInt("qnuillmoor_briskloom_game_state", 1);

    GlobalGameData::SetSelectedLevel(3);
    GlobalGameData::SaveDataFinishScreen();
    EXPECT_EQ(m_store->GetInt("qnuillmoor_briskloom_game_state", -1), 1);
    GlobalGameData::SetSelectedLevel(6);
    GlobalGameData::SelectedLevelType = LevelTypes::Rare;
    GlobalGameData::SaveDataFinishScreen();
    EXPECT_EQ(m_store->GetInt("qnuillmoor_briskloom_game_state", -1), 1);
    GlobalGameData::SelectedLevelType = LevelTypes::Regular;
    GlobalGameData::SaveDataFinishScreen();
    EXPECT_EQ(m_store->GetInt("qnuillmoor_briskloom_game_state", -1), 0);
}

TEST_F(GlobalGameDataTest, FinishScreenOfAChallengeDayRecordsTheDayAsCompleted) {
    using quillmoor::modules::dc::DailyChallengesDataManager;
    FakeConfigs configs;
    GlobalGameData::SetConfigManager(&configs);
    // The day records are shared static state, so they are cleared before the test and again at
    // its end.
    DailyChallengesDataManager::Reset();
    GlobalGameData::SetAchievedLevel(6);
    m_store->SetInt("qnuillmoor_briskloom_game_state", 1);
    GlobalGameData::SelectedLevelType = LevelTypes::DailyChallenges;
    // Equal to the achieved level on purpose: only the level type is then left to keep the game
    // state from being written.
    GlobalGameData::SetSelectedLevel(6);
    GlobalGameData::SelectedDCYear = 2026;
    GlobalGameData::SelectedDCMonth = 3;
    GlobalGameData::SelectedDCDay = 14;
    GlobalGameData::SaveDataFinishScreen();
    EXPECT_FLOAT_EQ(DailyChallengesDataManager::GetDayProgress(2026, 3, 14), 1.0f);
    EXPECT_EQ(GlobalGameData::CompletedLevelsCount(), 1);
    EXPECT_EQ(m_store->GetInt("qnuillmoor_briskloom_game_state", -1), 1)
        << "a challenge day writes no game state";
    DailyChallengesDataManager::Reset();
}

TEST_F(GlobalGameDataTest, DebugSetNewLevelClearsTheHintsAndMarksPreviews) {
    FakeConfigs configs;
    GlobalGameData::SetConfigManager(&configs);
    // Both records are put in place first, so that their absence afterwards shows they were
    // deleted.
    m_store->SetInt("quillmoor_briskloom_booster_hint", 4);
    m_store->SetString("quillmoor_briskloom_curgame_scenename", "level_3");
    GlobalGameData::DebugSetNewLevel(3);
    EXPECT_EQ(GlobalGameData::AchievedLevel(), 3);
    EXPECT_EQ(m_store->GetInt("qnuillmoor_briskloom_game_state", -1), 1);
    EXPECT_FALSE(m_store->HasKey("quillmoor_briskloom_booster_hint"));
    EXPECT_FALSE(m_store->HasKey("quillmoor_briskloom_curgame_scenename"));
    // Jumping to level 3 marks the completion animation as shown for level 2 and the active one
    // for level 3; level 3 itself is not yet completed, so its completion mark stays absent.
    EXPECT_EQ(m_store->GetInt("savedata_preview_complete_anim_showed_2", 0), 1);
    EXPECT_FALSE(m_store->HasKey("savedata_preview_complete_anim_showed_3"));
    EXPECT_EQ(m_store->GetInt("savedata_preview_active_anim_showed_3", 0), 1);
}

} // namespace
