/*
 * Keeps each level type's statuses in memory, loading them from the saves store on first use.
 * Reads and changes both reach a type through GetLevelsStatus, which loads it when it is not yet
 * in the shared list. The manager's SetNewStatusForLevel fires achievements, lets LevelsStatus
 * change the entry and raise the global count, then saves. Reading can also write, because a
 * Locked Regular level within reach is promoted to Active.
 */
#include "content/LevelStatusManager.h"

#include <nlohmann/json.hpp>

#include "content/LevelSettings.h"
#include "content/contracts/ILevelStatusStore.h"
#include "core/saves/Saves.h"
#include "core/state/GlobalGameData.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "features/contracts/ILevelCompletionAchievements.h"

namespace quillmoor::content {

namespace {

// The loaded types in the order they were first used.
std::vector<std::pair<LevelTypes, LevelStatusManager::LevelsStatus>> s_LevelTypes_Status_Dict;

// The key holds the type's number, for example savedata_levels_status_2 for the value 2, so
// renumbering LevelTypes would detach progress already stored.
std::string KeyOf(LevelTypes type) {
    return engine::Format(LevelStatusManager::kKeyFormat, static_cast<int>(type));
}

std::string ToJson(const LevelStatusManager::LevelsStatus& status) {
    // Starts as an array so that a type with no entries is written as []; a null value here would
    // be rejected by LoadFromJson.
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const auto& e : status.Levels) {
        levels.push_back({{"LevelNum", e.LevelNum}, {"Status", e.Status}});
    }
    nlohmann::ordered_json doc;
    doc["Levels"] = std::move(levels);
    return doc.dump();
}

// Holds no state and forwards to the static methods, so calls through the interface and direct
// calls see the same statuses.
class StoreForCore final : public ILevelStatusStore {
public:
    Status GetStatusForLevel(LevelTypes levelType, int levelNum) override {
        return LevelStatusManager::GetStatusForLevel(levelType, levelNum);
    }
    void SetNewStatusForLevel(LevelTypes levelType, int levelNum, Status newStatus) override {
        LevelStatusManager::SetNewStatusForLevel(levelType, levelNum, newStatus);
    }
    int CompletedRegularLevelsCount() override { return LevelStatusManager::CompletedRegularLevelsCount(); }
    void Reset() override { LevelStatusManager::Reset(); }
};

} // namespace

LevelStatusManager::Status LevelStatusManager::LevelsStatus::GetStatusForLevel(int lvlNum) const {
    for (const LevelStatus& e : Levels) {
        if (e.LevelNum == lvlNum) {
            return static_cast<Status>(e.Status);
        }
    }
    return Status::Locked;
}

void LevelStatusManager::LevelsStatus::SetNewStatusForLevel(int lvlNum, Status newStatus) {
    const int value = static_cast<int>(newStatus);
    for (LevelStatus& e : Levels) {
        if (e.LevelNum != lvlNum) {
            continue;
        }
        // Counted only on the change into Completed, so completing a level twice in a row raises
        // the count once. The old status must be checked before it is overwritten below.
        if (newStatus == Status::Completed && e.Status != static_cast<int>(Status::Completed)) {
            GlobalGameData::IncrementCompletedLevelsCount();
        }
        e.Status = value;
        return;
    }
    Levels.push_back({lvlNum, value});
    if (newStatus == Status::Completed) {
        GlobalGameData::IncrementCompletedLevelsCount();
    }
}

LevelStatusManager::Status LevelStatusManager::GetStatusForLevel(LevelTypes levelType, int levelNum) {
    Status status = GetLevelsStatus(levelType).GetStatusForLevel(levelNum);
    // With an achieved level of 7, level 5 without an entry is stored as Active, while level 8
    // stays Locked.
    if (levelType == LevelTypes::Regular && status == Status::Locked &&
        levelNum <= GlobalGameData::AchievedLevel()) {
        SetNewStatusForLevel(levelType, levelNum, Status::Active);
        status = Status::Active;
    }
    return status;
}

void LevelStatusManager::SetNewStatusForLevel(LevelTypes levelType, int lvlNum, Status newStatus) {
    LevelsStatus& statuses = GetLevelsStatus(levelType);
    // A level without an entry reads as Locked, so setting it to Locked adds no entry.
    if (statuses.GetStatusForLevel(lvlNum) == newStatus) {
        return;
    }
    // Triggered before the status is stored, so a status read during the trigger is still the old
    // one. A trigger must not load another type or call Reset, which would invalidate the
    // reference held above.
    if (newStatus == Status::Completed) {
        if (ILevelCompletionAchievements* achievements = ILevelCompletionAchievements::Current()) {
            if (levelType == LevelTypes::Vip) {
                achievements->TriggerVipLevelsTotal();
            } else if (levelType == LevelTypes::Rare) {
                achievements->TriggerRareLevelsTotal();
            }
        }
    }
    statuses.SetNewStatusForLevel(lvlNum, newStatus);
    SaveLevelsStatus();
}

int LevelStatusManager::CompletedRegularLevelsCount() {
    int count = 0;
    for (const auto& e : GetLevelsStatus(LevelTypes::Regular).Levels) {
        count += e.Status == static_cast<int>(Status::Completed) ? 1 : 0;
    }
    return count;
}

// Clears memory only; the stored strings stay. References from GetLevelsStatus are invalid
// afterwards.
void LevelStatusManager::Reset() {
    s_LevelTypes_Status_Dict.clear();
}

void LevelStatusManager::UnlockNonRegularLevels() {
    for (LevelTypes type : kAllLevelTypes) {
        if (type == LevelTypes::Regular || !IsCatalogueLevelType(type)) {
            continue;
        }
        int max = 0;
        switch (type) {
        case LevelTypes::Rare:
            max = LevelSettingsRare::MaxLevel();
            break;
        case LevelTypes::Vip:
            max = LevelSettingsVip::MaxLevel();
            break;
        case LevelTypes::Fantasy:
            max = LevelSettingsFantasy::MaxLevel();
            break;
        case LevelTypes::Mistery:
            max = LevelSettingsMistery::MaxLevel();
            break;
        default:
            break;
        }
        LevelsStatus& statuses = GetLevelsStatus(type);
        for (int level = 1; level <= max; ++level) {
            // Goes straight to LevelsStatus to skip the trigger and the save per level; one save
            // follows the loops. Levels already Completed are not counted again.
            statuses.SetNewStatusForLevel(level, Status::Completed);
            Saves::SetInt(engine::Format(kAdditionalCompleteAnimKeyFormat, ToString(type), level), 1);
        }
    }
    SaveLevelsStatus();
}

ILevelStatusStore& LevelStatusManager::Store() {
    static StoreForCore store;
    return store;
}

// The reference points into a vector: it holds until another type is first used or Reset runs, so
// it must not be kept across such calls.
LevelStatusManager::LevelsStatus& LevelStatusManager::GetLevelsStatus(LevelTypes levelType) {
    for (auto& [type, statuses] : s_LevelTypes_Status_Dict) {
        if (type == levelType) {
            return statuses;
        }
    }
    s_LevelTypes_Status_Dict.emplace_back(levelType, LoadLevelsStatus(levelType));
    return s_LevelTypes_Status_Dict.back().second;
}

LevelStatusManager::LevelsStatus LevelStatusManager::LoadLevelsStatus(LevelTypes levelType) {
    LevelsStatus statuses;
    const std::string stored = Saves::GetString(KeyOf(levelType), "");
    if (!stored.empty() && !LoadFromJson(stored, statuses)) {
        engine::Log::Error("LevelStatusManager::LoadLevelsStatus");
        // Entries read before the failure are dropped, so a type is either loaded whole or starts
        // empty.
        statuses = LevelsStatus{};
    }
    return statuses;
}

bool LevelStatusManager::LoadFromJson(const std::string& json, LevelsStatus& out) {
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return false;
    }
    auto levels = doc.find("Levels");
    if (levels == doc.end()) {
        return true;
    }
    if (!levels->is_array()) {
        return false;
    }
    for (const auto& e : *levels) {
        if (!e.is_object()) {
            return false;
        }
        LevelsStatus::LevelStatus entry;
        auto num = e.find("LevelNum");
        auto status = e.find("Status");
        // A missing field counts as 0, but one that is present and not an integer, such as 3.0 or
        // "3", rejects the whole string.
        if ((num != e.end() && !num->is_number_integer()) ||
            (status != e.end() && !status->is_number_integer())) {
            return false;
        }
        entry.LevelNum = num != e.end() ? num->get<int>() : 0;
        entry.Status = status != e.end() ? status->get<int>() : 0;
        out.Levels.push_back(entry);
    }
    return true;
}

// Types not used since the start or the last Reset are not in the list, so their stored strings
// stay as they are.
void LevelStatusManager::SaveLevelsStatus() {
    for (const auto& [type, statuses] : s_LevelTypes_Status_Dict) {
        std::string json = ToJson(statuses);
        if (!json.empty()) {
            Saves::SetString(KeyOf(type), json);
        }
    }
    Saves::Save();
}

} // namespace quillmoor::content
