/*
 * Parses the daily-quest JSON into a shared, read-only configuration and answers lookups by day
 * number. A lookup goes from GetQuest through GetConfig, which fills the file-wide cache from the
 * resource text at the first successful parse; later calls reuse that object. Nothing here locks
 * the cache, so the calls must stay on one thread.
 */
#include "features/dq/DailyQuestsConfig.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/io/Resources.h"

namespace quillmoor::modules::dq {

namespace {
std::shared_ptr<const DailyQuestsConfig> sConfig;
} // namespace

achieves::AchieveTypes DailyQuestsConfig::DailyQuestData::GetTriggerAchieveType(int i) const {
    switch (i) {
    case 0:
        return static_cast<achieves::AchieveTypes>(TriggerAchieveType0);
    case 1:
        return static_cast<achieves::AchieveTypes>(TriggerAchieveType1);
    case 2:
        return static_cast<achieves::AchieveTypes>(TriggerAchieveType2);
    default:
        return achieves::AchieveTypes::Any_Levels_Today;
    }
}

int DailyQuestsConfig::DailyQuestData::GetTriggerCounter(int i) const {
    switch (i) {
    case 0:
        return TriggerCounter0;
    case 1:
        return TriggerCounter1;
    case 2:
        return TriggerCounter2;
    default:
        return 0;
    }
}

std::shared_ptr<const DailyQuestsConfig> DailyQuestsConfig::CreateFromJSON(const std::string& text) {
    // With exceptions turned off, bad text gives a discarded value, which is not an object and so
    // ends in the logged null return below.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    auto quests = doc.is_object() ? doc.find("Quests") : doc.end();
    if (!doc.is_object() || quests == doc.end() || !quests->is_array()) {
        engine::Log::Error("[DailyQuestsConfig::CreateFromJSON] Wrong json format!!!");
        return nullptr;
    }
    auto config = std::make_shared<DailyQuestsConfig>();
    for (const nlohmann::json& entry : *quests) {
        // One entry that is not an object rejects the whole configuration, including the entries
        // already read.
        if (!entry.is_object()) {
            engine::Log::Error("[DailyQuestsConfig::CreateFromJSON] Wrong json format!!!");
            return nullptr;
        }
        DailyQuestData data;
        // A key that is absent or not an integer leaves its field at 0: a counter of 50 is read as
        // 50, while 50.0 or a quoted "50" gives 0.
        auto read = [&entry](const char* key, int& field) {
            if (auto it = entry.find(key); it != entry.end() && it->is_number_integer()) {
                field = it->get<int>();
            }
        };
        read("DayNum", data.DayNum);
        read("TriggerAchieveType0", data.TriggerAchieveType0);
        read("TriggerCounter0", data.TriggerCounter0);
        read("TriggerAchieveType1", data.TriggerAchieveType1);
        read("TriggerCounter1", data.TriggerCounter1);
        read("TriggerAchieveType2", data.TriggerAchieveType2);
        read("TriggerCounter2", data.TriggerCounter2);
        config->Quests.push_back(data);
    }
    return config;
}

std::shared_ptr<const DailyQuestsConfig> DailyQuestsConfig::GetConfig() {
    if (sConfig) {
        return sConfig;
    }
    const std::string text = engine::Resources::LoadText(kResourcePath).value_or("");
    // Empty text skips the parse and leaves the cache null, so the next call loads again, as it
    // also does after a failed parse.
    if (!text.empty()) {
        sConfig = CreateFromJSON(text);
    }
    return sConfig;
}

const DailyQuestsConfig::DailyQuestData* DailyQuestsConfig::GetQuest(int day) {
    std::shared_ptr<const DailyQuestsConfig> config = GetConfig();
    if (!config) {
        return nullptr;
    }
    for (const DailyQuestData& data : config->Quests) {
        if (data.DayNum == day) {
            // The pointer outlives the local config because the cache owns the same object;
            // ResetForTests ends that, so copy whatever must be kept longer.
            return &data;
        }
    }
    return nullptr;
}

void DailyQuestsConfig::ResetForTests() {
    sConfig.reset();
}

} // namespace quillmoor::modules::dq
