/*
 * Supplies the shared provider and month-set classes with the daily quests' own keys, folder and
 * log texts; the loading and linking logic is all inherited.
 */
#include "features/dq/DQLevelDataProvider.h"

#include "core/state/GlobalGameData.h"

namespace quillmoor {

modules::dc::DailyMonthSets& LevelSettingsDQ::Sets() {
    static modules::dc::DailyMonthSets sets(
        {"daily_quests", "LevelSettingsDQ", "[LevelsSettingsDQ::CreateFromJSON] Wrong json format!!!"});
    return sets;
}

} // namespace quillmoor

namespace quillmoor::modules::dq {

// A static apart from the daily challenges' one; sharing it would let one feature link the other's
// pictures.
std::shared_ptr<const dc::DailyBaseScenesSettings>& DQLevelDataProvider::s_settings() {
    static std::shared_ptr<const dc::DailyBaseScenesSettings> settings;
    return settings;
}

// LevelSettingsDQ::Sets is passed as a function, so the month sets are not built until first
// needed.
DQLevelDataProvider::DQLevelDataProvider()
    : dc::DailyLevelDataProvider(
          {&GlobalGameData::IsDailyQuestsBaseConfigsActive, "savedata_dq_base_configs_active", false,
           "savedata_dq_base_configs_link_data", "daily_quests",
           "[DQLevelDataProvider::Init] wrong json format", "[DQBaseSceneSettings] json format error!",
           &LevelSettingsDQ::Sets, &DQLevelDataProvider::s_settings()}) {}

} // namespace quillmoor::modules::dq
