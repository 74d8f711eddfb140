/*
 * Turns short lists of stages into a configuration resource and gives the static achievement
 * classes a known start for each test. Data runs from Entry through ConfigJson and UseConfig into
 * the resource, which AchievesManager reads on a later call. Tests then fire triggers and compare
 * the record in memory, through Rec, with the saved number, through Stored.
 */
#pragma once
// Shared set-up of the achievement tests: the game-data fixture (in-memory store, manual clock at local =
// UTC, recorded analytics), a configuration manager with achievements on, and a small achievements
// configuration written as the packaged resource.
#include <string>
#include <vector>

#include "../core/GameDataFixture.h"
#include "features/achievements/AchievesConfig.h"
#include "features/achievements/AchievesManager.h"

namespace achievestest {

namespace ach = quillmoor::modules::achieves;
using ach::AchievesManager;
using ach::AchieveTypes;

// Both lists are indexed by stage, with room for five. A shorter list is filled up with zeros when
// the JSON is written, and entries past the fifth are ignored.
struct Entry {
    AchieveTypes type;
    std::vector<int> sizes;
    std::vector<int> hints;
};

inline std::string ConfigJson(const std::vector<Entry>& entries) {
    nlohmann::json list = nlohmann::json::array();
    for (const Entry& e : entries) {
        nlohmann::json j{{"AchieveTypeEnum", static_cast<int>(e.type)},
                         {"AchieveType", ach::ToString(e.type)},
                         {"LocaDescrKey", "key_achieve_descr_" + std::to_string(static_cast<int>(e.type))}};
        int count = 0;
        for (size_t i = 0; i < 5; ++i) {
            const int size = i < e.sizes.size() ? e.sizes[i] : 0;
            // Sizes above 0 are counted even behind a gap: {3, 0, 5} gives StagesCount 2.
            count += size > 0 ? 1 : 0;
            j["StageCount" + std::to_string(i + 1)] = size;
            j["RewardHintStage" + std::to_string(i + 1)] = i < e.hints.size() ? e.hints[i] : 0;
        }
        j["StagesCount"] = count;
        list.push_back(j);
    }
    return nlohmann::json{{"Achievements", list}}.dump();
}

// Every kind with stages (3, 5, 10) paying (2, 3, 5), unless replaced.
inline std::vector<Entry> AllKinds(std::vector<Entry> overrides = {}) {
    std::vector<Entry> out;
    // The kinds must be numbered from 0 without gaps, as the index is cast straight to the enum.
    // The output follows that order, whatever order the overrides have.
    for (int i = 0; i < ach::kAchieveTypesCount; ++i) {
        const auto type = static_cast<AchieveTypes>(i);
        Entry e{type, {3, 5, 10}, {2, 3, 5}};
        for (const Entry& o : overrides) {
            if (o.type == type) {
                // An override replaces the whole entry, rewards included, and the last one given
                // for a kind wins.
                e = o;
            }
        }
        out.push_back(e);
    }
    return out;
}

class AchievesTest : public gamedatatest::GameDataTest {
protected:
    AchievesTest() {
        m_configs.config.AchievementsActive = 1;
        // Only the address is handed over, so the destructor has to withdraw it before m_configs
        // is destroyed.
        GlobalGameData::SetConfigManager(&m_configs);
        ach::AchievesConfig::ResetForTests();
        AchievesManager::ResetForTests();
        AchievesManager::OnGetRewardEvent.Clear();
        AchievesManager::OnCompletedAchievesShowedEvent.Clear();
    }
    ~AchievesTest() override {
        AchievesManager::Reset();
        AchievesManager::ClearFiredForTests();
        // Handlers added by a test hold references to its local variables. The events are static,
        // so a handler left behind would write to variables that no longer exist.
        AchievesManager::OnGetRewardEvent.Clear();
        AchievesManager::OnCompletedAchievesShowedEvent.Clear();
        ach::AchievesConfig::ResetForTests();
        GlobalGameData::SetConfigManager(nullptr);
    }

    void UseConfig(const std::vector<Entry>& entries) {
        WriteResource("achieves/achievesconfig.json", ConfigJson(entries));
        // Both resets are needed, because the parsed configuration and the records built from it
        // are kept separately. The store is untouched, so a test can prepare saved values before
        // its first call to the manager.
        ach::AchievesConfig::ResetForTests();
        AchievesManager::ResetForTests();
    }

    // The next start of the main scene: what lived in memory is gone, the store stays.
    void Restart() { AchievesManager::ResetForTests(); }

    void SetNow(const engine::DateTime& t) { m_clock->Set(t); }

    static const ach::AchievementsData& Rec(AchieveTypes type) {
        const ach::AchievementsData* d = AchievesManager::Find(type);
        EXPECT_NE(d, nullptr) << ach::ToString(type);
        // After a failed lookup the caller still gets a valid reference, so the test reports the
        // missing kind and does not crash.
        static ach::AchievementsData none;
        return d ? *d : none;
    }
    int Stored(AchieveTypes type) const { return m_store->GetInt("savedata_v2_" + ach::ToString(type)); }

    // A first completion of a regular level: the per-level calls in their order, then the total.
    static void WinRegular(int hints = 0, int items = 10, bool mistakes = true) {
        AchievesManager::TriggerPuzzlePieces(items);
        if (!mistakes) {
            AchievesManager::TriggerAnyLevelsWithoutMistakes();
        }
        if (hints > 0) {
            AchievesManager::TriggerUseNHintsInOneLevel(hints);
            AchievesManager::TriggerLevelsWithHints();
        } else {
            AchievesManager::TriggerLevelsWithoutHints();
        }
        // The total comes last and also counts the level for Any_Levels_Today.
        AchievesManager::TriggerRegularLevelsTotal();
    }

    gamedatatest::FakeConfigs m_configs;
};

} // namespace achievestest
