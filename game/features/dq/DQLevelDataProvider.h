#pragma once
// The picture of a day's daily-quest secret level: the twin of the daily-challenge provider with links of its
// own ("savedata_dq_base_configs_active", "savedata_dq_base_configs_link_data"), the base list
// "daily_quests/base_config.json", base pictures under "daily_quests/base_scenes/" and the month sets of
// LevelSettingsDQ. Its mode key is flushed to the device on the first session without a cloud upload.
#include "features/dc/DailyLevelDataProvider.h"
#include "features/dc/DailyMonthSets.h"

namespace quillmoor {

// The daily-quest month sets ("daily_quests/<y>/<m>/<y>_<m>.json").
class LevelSettingsDQ {
public:
    static modules::dc::DailyMonthSets& Sets();
    static void GetConfig(int year, int month, modules::dc::DailyMonthSets::Callback complete) {
        Sets().GetConfig(year, month, std::move(complete));
    }
};

} // namespace quillmoor

namespace quillmoor::modules::dq {

using DqLevelData = dc::DailyLevelData;

class DQLevelDataProvider final : public dc::DailyLevelDataProvider {
public:
    DQLevelDataProvider();
    static std::shared_ptr<const dc::DailyBaseScenesSettings>& s_settings();
};

} // namespace quillmoor::modules::dq
