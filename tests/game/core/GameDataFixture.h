/*
 * Points the engine's static store, clock and data root at objects owned by the test, and clears
 * the game's static state before and after it, so that saves and settings do not pass from one
 * test to the next. A test typically writes a configuration, starts a manager or installs a fake,
 * then reads the outcome through GlobalGameData or Saves. NewProcess() followed by
 * StartConfigsManager() plays a relaunch on the same store. The fakes are not installed by the
 * constructor; a test that needs one sets it up itself.
 */
#pragma once
// Shared set-up of the game-data tests: an in-memory preference store, a manual clock, a temporary data
// folder for the analytics stand-in, fresh statics, and small fakes of the configuration manager, the level
// catalogue and the cloud provider.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "content/contracts/ILevelSettingsSource.h"
#include "content/contracts/LevelSettingsSource.h"
#include "core/saves/ISavesProvider.h"
#include "core/saves/Saves.h"
#include "core/state/ConfigsManager.h"
#include "core/state/GameConfig.h"
#include "core/state/GlobalGameData.h"
#include "core/state/IConfigsManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/MainThread.h"
#include "engine/core/GameObject.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PreferenceStore.h"
#include "features/crosspromo/CrossPromoConfig.h"
#include "services/GameEventData.h"
#include "services/GameEventsAnalyticsManager.h"

namespace gamedatatest {

// Every key of a store with its kind and value ("i:7", "f:0.5", "s:text"), for comparing whole stores.
inline std::map<std::string, std::string> StoreDump(const engine::PreferenceStore& store) {
    // The map sorts by key, so two dumps compare equal whatever order the stores list their keys
    // in. The kind prefix keeps an integer 7 apart from the text "7".
    std::map<std::string, std::string> out;
    for (const std::string& key : store.Keys()) {
        switch (store.TypeOf(key)) {
        case engine::PrefType::Int:
            out[key] = "i:" + engine::ToText(store.GetInt(key));
            break;
        case engine::PrefType::Float:
            out[key] = "f:" + engine::ToText(store.GetFloat(key));
            break;
        default:
            out[key] = "s:" + store.GetString(key);
        }
    }
    return out;
}

// Without a time of day this gives noon; seconds and smaller parts are zero.
inline engine::DateTime Utc(int y, int mo, int d, int h = 12, int mi = 0) {
    return engine::DateTime::FromParts(y, mo, d, h, mi, 0, 0, engine::DateTimeKind::Utc);
}

// A configuration manager whose record the test edits directly.
class FakeConfigs final : public IConfigsManager {
public:
    ::GameConfig config;
    bool needUpdateCohort = false;
    std::vector<LevelDiffPtr> regular;

    // Answers true once for a flag set by the test and clears it in the same call, so asking a
    // second time gives false.
    bool NeedUpdateCohort() override { return std::exchange(needUpdateCohort, false); }
    const std::vector<LevelDiffPtr>& RegularLevelsDiffs() const override { return regular; }
    ::GameConfig* GameConfig() override { return &config; }
    void InitConfigs() override {}
    void InitLevels() override {}
    // The level comes from whatever source is current and not from `regular`, so filling that list
    // does not affect this lookup.
    LevelDiffPtr GetLevelDiffConfig(LevelTypes type, int level) override {
        return LevelSettingsSource::Current().GetLevelStandard(type, level);
    }
    std::string GetSceneNameByLevel(LevelTypes, int) override { return {}; }
    int GetLevelBySceneName(const std::string&, LevelTypes) override { return 0; }
};

// A cloud provider that records what reaches it; saves answer at once with `saveResult` unless held.
class FakeSavesProvider final : public ISavesProvider {
public:
    // Kept outside the provider and shared with the test, which can thus still read it after the
    // provider has been handed over or destroyed.
    struct State {
        std::vector<std::string> ops; // "int key=1", "float key=2.5", "string key=x", "delete key", "save"
        std::map<std::string, int> ints;
        std::map<std::string, float> floats;
        std::map<std::string, std::string> strings;
        int saves = 0;
        bool saveResult = true;
        // While this is set, completions pile up in `held` and the test decides when, and with
        // what result, to call them.
        bool holdSaves = false;
        std::vector<std::function<void(bool)>> held;
        bool failInit = false;
    };
    explicit FakeSavesProvider(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    engine::Task<void> Init(engine::CancellationToken) override {
        // The co_return below makes this a coroutine, so the exception ends up in the task and
        // reaches whoever awaits it, instead of leaving the call directly.
        if (m_state->failInit) {
            throw std::runtime_error("sign-in failed");
        }
        co_return;
    }
    void SetInt(const std::string& key, int value) override {
        // The map holds the latest value while `ops` keeps the full sequence: setting a key to 1
        // and then 2 leaves 2 in the map and two entries in `ops`.
        m_state->ints[key] = value;
        m_state->ops.push_back("int " + key + "=" + std::to_string(value));
    }
    void SetString(const std::string& key, const std::string& value) override {
        m_state->strings[key] = value;
        m_state->ops.push_back("string " + key + "=" + value);
    }
    void SetFloat(const std::string& key, float value) override {
        m_state->floats[key] = value;
        m_state->ops.push_back("float " + key + "=" + engine::ToText(value));
    }
    void Save(engine::CancellationToken, std::function<void(bool)> completion) override {
        // The save is counted and recorded before the completion runs, so anything the completion
        // triggers comes later in `ops`.
        ++m_state->saves;
        m_state->ops.push_back("save");
        if (m_state->holdSaves) {
            m_state->held.push_back(std::move(completion));
        } else if (completion) {
            completion(m_state->saveResult);
        }
    }
    void DeleteKey(const std::string& key) override {
        // The caller does not say which kind the key has, so it is removed from all three maps.
        // Erasing an absent key does nothing, yet the call is still recorded.
        m_state->ints.erase(key);
        m_state->floats.erase(key);
        m_state->strings.erase(key);
        m_state->ops.push_back("delete " + key);
    }
    engine::Task<bool> Restore(engine::CancellationToken, SaveInfo) override { co_return true; }
    engine::Task<std::vector<SaveInfo>> GetSaves(engine::CancellationToken) override {
        co_return std::vector<SaveInfo>{SaveInfo{42, 7, {}, nullptr}};
    }

private:
    std::shared_ptr<State> m_state;
};

// A level catalogue with per-test section settings and optional overrides.
class FakeLevelSource final : public ILevelSettingsSource {
public:
    std::map<LevelTypes, LevelTypeSetInfo> sets;
    std::map<std::pair<LevelTypes, int>, LevelDiffPtr> levels;

    std::shared_ptr<const ILevelSettings> GetLevelSettings(LevelTypes, int, int) override { return nullptr; }
    LevelDiffPtr GetLevelStandard(LevelTypes type, int num) override {
        auto it = levels.find({type, num});
        // A level the test did not enter is answered with null, not with a default.
        return it == levels.end() ? nullptr : it->second;
    }
    std::optional<LevelTypeSetInfo> GetLevelSets(LevelTypes type) override {
        auto it = sets.find(type);
        if (it == sets.end()) {
            return std::nullopt;
        }
        return it->second;
    }
};

class GameDataTest : public testsupport::EngineTest {
protected:
    GameDataTest() {
        m_store = engine::PreferenceStore::OpenInMemory();
        // The engine gets a plain pointer while the fixture keeps ownership, so the destructor has
        // to detach it before m_store is destroyed.
        engine::PreferenceStore::SetCurrent(m_store.get());
        m_clock = std::make_shared<engine::ManualClockSource>(Utc(2026, 3, 15));
        engine::Clock::SetSource(m_clock);
        engine::FileSystem::SetDataRoot(m_data.Path());
        ResetStatics();
    }
    // This body runs before the members are destroyed, so the store, clock and folder still exist
    // while pending work is drained and the statics are reset. The engine's pointers are cleared
    // last.
    ~GameDataTest() override {
        engine::MainThread::Drain(); // the analytics stand-in's file writes, while the data folder exists
        ResetStatics();
        LevelSettingsSource::SetCurrent(nullptr);
        engine::Clock::SetSource(nullptr);
        engine::PreferenceStore::SetCurrent(nullptr);
    }

    // Shared by the constructor, the destructor and NewProcess(). A game class that gains static
    // state needs its reset added here, or its values survive the simulated restart.
    static void ResetStatics() {
        GlobalGameData::ResetForTests();
        GameConfig::ResetForTests();
        Saves::ResetForTests();
        ConfigsManager::ResetForTests();
        quillmoor::modules::crosspromo::CrossPromoConfig::ResetForTests();
        quillmoor::services::GameEventsAnalyticsManager::ResetForTests();
    }

    // Forgets what lives only in memory, keeping the preference store: the next start of the game.
    void NewProcess() {
        // The statics go first, while the manager handed to GlobalGameData still exists.
        ResetStatics();
        if (m_services) {
            // Immediate destruction means that no old manager is left when the next
            // StartConfigsManager() creates its own.
            engine::Object::DestroyImmediate(m_services);
            m_services = nullptr;
        }
    }

    void WriteConfig(const std::string& json) { WriteResource("platforms/android/GameConfig.json", json); }

    // A configuration manager on a services object, loaded and handed to the global state, as start-up does.
    ConfigsManager* StartConfigsManager() {
        // m_services remembers just the latest object, so call NewProcess() before starting a
        // second manager. The configuration must be written beforehand, as it is loaded right
        // here.
        m_services = engine::GameObject::Create("Services");
        auto* manager = m_services->AddComponent<ConfigsManager>();
        manager->InitConfigs();
        GlobalGameData::SetConfigManager(manager);
        return manager;
    }

    // A cloud provider installed through the store's own start.
    std::shared_ptr<FakeSavesProvider::State> InstallProvider() {
        auto state = std::make_shared<FakeSavesProvider::State>();
        // The factory holds its own reference to the state, so a provider created later records
        // into the same object the test is reading.
        Saves::SetProviderFactory([state] { return std::make_unique<FakeSavesProvider>(state); });
        bool done = false;
        // The callback ignores its exception argument, so `done` means finished, not successful.
        // It also refers to a local variable, so the start has to complete within the single step
        // below.
        Saves::Init({}).Forget([&done](std::exception_ptr) { done = true; });
        Step();
        EXPECT_TRUE(done);
        // The state is handed out after the start has run, so setting failInit on it affects a
        // later start and not this one.
        return state;
    }

    static std::vector<quillmoor::services::GameEventsAnalyticsManager::RecordedEvent> AbGroupEvents() {
        std::vector<quillmoor::services::GameEventsAnalyticsManager::RecordedEvent> out;
        // The matching events are copied in recorded order, so the result stays usable after the
        // recording is reset.
        for (auto& e : quillmoor::services::GameEventsAnalyticsManager::Recorded()) {
            if (e.name == "ab_group_main") {
                out.push_back(e);
            }
        }
        return out;
    }

    // Declared first and therefore destroyed last of these members, so the folder outlives the
    // store and the clock.
    testsupport::TempDir m_data;
    std::unique_ptr<engine::PreferenceStore> m_store;
    std::shared_ptr<engine::ManualClockSource> m_clock;
    engine::GameObject* m_services = nullptr;
};

} // namespace gamedatatest
