/*
 * Covers the configs manager: loading the game record, keeping device-local values in the
 * preference store, and building level lists and scene names from the current level source. A
 * record is written before the manager is started, since starting it loads the record. The config
 * type, the country code and the scene table are read through static calls, and the level source
 * is set globally, so tests that need a clean start call NewProcess.
 */
#include "GameDataFixture.h"
#include "ads/contracts/IAdsManager.h"
#include "content/contracts/FixtureLevelSettingsSource.h"
#include "core/state/CoreDataComponents.h"
#include "engine/core/Template.h"

using namespace gamedatatest;

namespace {

// The least the manager can be set up with: one consent event, which the test raises by hand to
// deliver a country code.
class FakeAdsManager final : public quillmoor::ads::IAdsManager {
public:
    engine::Event<std::string>& OnConsentInitedEvent() override { return m_event; }

private:
    engine::Event<std::string> m_event;
};

class ConfigsManagerTest : public GameDataTest {
protected:
    // Runs before the test body, so a test that writes no record of its own gets a MaxLoopLevel of
    // 120.
    ConfigsManagerTest() { WriteConfig(R"({"MaxLoopLevel": 120, "ConfigVersion": 3})"); }
};

TEST_F(ConfigsManagerTest, FirstLoadAsksForExactlyOneReroll) {
    testsupport::LogCapture log;
    ConfigsManager* manager = StartConfigsManager();
    ASSERT_NE(manager->GameConfig(), nullptr);
    EXPECT_EQ(manager->GameConfig()->MaxLoopLevel, 120);
    EXPECT_EQ(ConfigsManager::ConfigType(), ConfigsManager::ConfigTypes::Base);
    EXPECT_TRUE(log.Contains("[ConfigsManager::InitConfigs] result: Base; geo: none"));
    // The fallback of -1 would come back if the type had not been stored.
    EXPECT_EQ(m_store->GetInt("savedata_geo_config_last_loaded_config_type", -1), 2);
    // Asking uses the flag up: the first call answers true, the second already false.
    EXPECT_TRUE(manager->NeedUpdateCohort());
    EXPECT_FALSE(manager->NeedUpdateCohort());
    // Nothing may be left pending here, because a value not yet saved would be lost if the process
    // ended now.
    EXPECT_FALSE(m_store->HasPendingChanges());

    NewProcess();
    manager = StartConfigsManager();
    EXPECT_FALSE(manager->NeedUpdateCohort()) << "the device has loaded this kind before";
}

TEST_F(ConfigsManagerTest, TheRecordIsLoadedOncePerProcess) {
    ConfigsManager* manager = StartConfigsManager();
    GameConfig* first = manager->GameConfig();
    // The stored record changes, yet a second InitConfigs keeps the object already loaded: the
    // same pointer, and still 120 rather than 10.
    WriteConfig(R"({"MaxLoopLevel": 10})");
    manager->InitConfigs();
    EXPECT_EQ(manager->GameConfig(), first);
    EXPECT_EQ(manager->GameConfig()->MaxLoopLevel, 120);
}

TEST_F(ConfigsManagerTest, WithoutARecordTheDefaultsStandInUntilOneLoads) {
    // Text that does not parse leaves the defaults in place. The failed load does not count as the
    // one load per process, so the later InitConfigs still picks up the new record.
    WriteConfig("not json");
    ConfigsManager* manager = StartConfigsManager();
    ASSERT_NE(manager->GameConfig(), nullptr);
    EXPECT_EQ(manager->GameConfig()->AdShowIntervalInterstitialByRewarded, 90);
    WriteConfig(R"({"MaxLoopLevel": 10})");
    manager->InitConfigs();
    EXPECT_EQ(manager->GameConfig()->MaxLoopLevel, 10);
}

// The device-local values go to the preference store only; a cloud provider never sees them.
TEST_F(ConfigsManagerTest, CountryCodeRulesAndDeviceLocalKeys) {
    // Installed before the manager starts, so that its list of operations covers the start as
    // well.
    auto cloud = InstallProvider();
    ConfigsManager* manager = StartConfigsManager();
    // Uses up the reroll asked for by the first load; otherwise the first step, which expects no
    // flag, would see it.
    manager->NeedUpdateCohort();
    FakeAdsManager ads;
    manager->SetupDI(&ads);
    manager->SetupDI(&ads);
    EXPECT_EQ(ads.OnConsentInitedEvent().Count(), 1u) << "set up twice, subscribed once";
    // Planted here so that the check after the loop can tell that the key has been removed.
    m_store->SetInt("savedata_geo_config_version", 4);

    struct Step {
        const char* code;
        const char* stored;
        bool flagged;
    };
    // Codes are stored in lower case and only a change raises the flag: DE stores de and flags, de
    // and DE after it do not, FR does. An empty code changes nothing, so none stays at the start
    // and fr at the end.
    const Step steps[] = {{"", "none", false}, {"DE", "de", true}, {"de", "de", false},
                          {"DE", "de", false}, {"FR", "fr", true}, {"", "fr", false}};
    for (const Step& s : steps) {
        ads.OnConsentInitedEvent().Raise(s.code);
        EXPECT_EQ(ConfigsManager::CountryCode(), s.stored) << s.code;
        // Reading the flag also clears it, so each step sees only what its own code caused.
        EXPECT_EQ(manager->NeedUpdateCohort(), s.flagged) << s.code;
    }
    EXPECT_FALSE(m_store->HasKey("savedata_geo_config_version"));
    for (const std::string& op : cloud->ops) {
        EXPECT_EQ(op.find("savedata_geo_config"), std::string::npos) << op;
        EXPECT_EQ(op.find("savedata_countrycode"), std::string::npos) << op;
    }
}

TEST_F(ConfigsManagerTest, RegularListHoldsEveryChunkStartingAtOrBelowMaxLoopLevel) {
    struct Case {
        int levelsInCatalogue;
        size_t expected;
    };
    // MaxLoopLevel is 120 and a chunk spans 50 levels, so the chunks starting at 1, 51 and 101 are
    // taken whole: a catalogue of 200 gives 150 levels, not 120. Catalogues of 100 and 130 run out
    // before that and give all they have.
    for (Case c : {Case{200, 150}, Case{100, 100}, Case{130, 130}}) {
        FixtureLevelSettingsSource source(c.levelsInCatalogue, 5);
        // The global refers to a local of this iteration, so the source has to stay alive for as
        // long as the manager may ask it for levels.
        LevelSettingsSource::SetCurrent(&source);
        NewProcess();
        ConfigsManager* manager = StartConfigsManager();
        manager->InitLevels();
        const auto& list = manager->RegularLevelsDiffs();
        ASSERT_EQ(list.size(), c.expected) << c.levelsInCatalogue;
        EXPECT_EQ(list.front()->lvl, 1);
        EXPECT_EQ(list.back()->lvl, static_cast<int>(c.expected));
        LevelSettingsSource::SetCurrent(nullptr);
    }
}

TEST_F(ConfigsManagerTest, SceneNameTableByTypeInInsertionOrder) {
    FakeLevelSource source;
    source.sets[LevelTypes::Rare] = {1, 3, 1, 1};
    auto level = [](int n, const char* scene) {
        auto d = std::make_shared<LevelDiff>();
        d->lvl = n;
        d->scene = scene;
        return LevelDiffPtr(d);
    };
    // One scene name occurs twice in Regular and once in Rare, and Rare has no record for level 2.
    // The lookups below rest on these repeats and on that gap.
    source.levels[{LevelTypes::Regular, 1}] = level(1, "level_1");
    source.levels[{LevelTypes::Regular, 2}] = level(2, "shared");
    source.levels[{LevelTypes::Regular, 3}] = level(3, "shared");
    source.levels[{LevelTypes::Rare, 1}] = level(1, "shared");
    source.levels[{LevelTypes::Rare, 3}] = level(3, "rare_3");
    LevelSettingsSource::SetCurrent(&source);
    WriteConfig(R"({"MaxLoopLevel": 3})");
    testsupport::LogCapture log;
    ConfigsManager* manager = StartConfigsManager();
    manager->InitLevels();

    EXPECT_EQ(manager->GetLevelBySceneName("shared", LevelTypes::Regular), 2) << "the first entry answers";
    EXPECT_EQ(manager->GetLevelBySceneName("shared", LevelTypes::Rare), 1);
    EXPECT_EQ(manager->GetLevelBySceneName("rare_3", LevelTypes::Rare), 3);
    // 0 means not found; it cannot be mistaken for a level here, since numbering starts at 1.
    EXPECT_EQ(manager->GetLevelBySceneName("rare_3", LevelTypes::Regular), 0) << "another type";
    EXPECT_EQ(manager->GetLevelBySceneName("Rare_3", LevelTypes::Rare), 0) << "case-sensitive";
    EXPECT_TRUE(log.Contains("GlobalGameData::GetSceneNameByLevel not found for type: Rare; lvl: 2"));
    EXPECT_EQ(manager->GetSceneNameByLevel(LevelTypes::Rare, 2), "");
    EXPECT_EQ(manager->GetLevelBySceneName("", LevelTypes::Rare), 2)
        << "a missing record keeps an empty name";
    // Entries are counted per level, not per name: the shared scene fills three of the six and the
    // missing Rare level one.
    EXPECT_EQ(ConfigsManager::SceneNameLevelDict().size(), 6u)
        << "3 regular and 3 rare; other types have none";
}

TEST_F(ConfigsManagerTest, RegisteredUnderItsClassNameAndStartsAtOnce) {
    RegisterCoreDataComponents();
    // The second call shows that registering twice is harmless.
    RegisterCoreDataComponents();
    EXPECT_TRUE(engine::ComponentRegistry::IsRegistered("ConfigsManager"));
    auto component = engine::ComponentRegistry::Create("ConfigsManager");
    ASSERT_NE(dynamic_cast<ConfigsManager*>(component.get()), nullptr);

    ConfigsManager* manager = StartConfigsManager();
    auto task = manager->InitService({});
    bool done = false;
    // No frame is stepped before done is checked, so the task must finish, and its callback run,
    // inside this call.
    std::move(task).Forget([&done](std::exception_ptr) { done = true; });
    EXPECT_TRUE(done);
}

} // namespace
