#pragma once
// The packaged daily-quest configuration "dailyquests/dailyquestsconfig": one quest set per day of the month,
// three quests each, a quest being an achievement kind (its number) and a target count.
//   {"Quests": [{"DayNum": 1, "TriggerAchieveType0": 9, "TriggerCounter0": 50, "TriggerAchieveType1": ...,
//                "TriggerCounter1": ..., "TriggerAchieveType2": ..., "TriggerCounter2": ...}, ...]}
#include <memory>
#include <string>
#include <vector>

#include "features/contracts/AchieveTypes.h"

namespace quillmoor::modules::dq {

class DailyQuestsConfig {
public:
    static constexpr const char* kResourcePath = "dailyquests/dailyquestsconfig";

    struct DailyQuestData {
        int DayNum = 0;
        int TriggerAchieveType0 = 0;
        int TriggerCounter0 = 0;
        int TriggerAchieveType1 = 0;
        int TriggerCounter1 = 0;
        int TriggerAchieveType2 = 0;
        int TriggerCounter2 = 0;

        // Quest i's kind and target; a quest number other than 0, 1 or 2 is (Any_Levels_Today, 0).
        achieves::AchieveTypes GetTriggerAchieveType(int i) const;
        int GetTriggerCounter(int i) const;
    };

    std::vector<DailyQuestData> Quests;

    // The configuration, loaded once; none while the resource is missing, empty or unreadable (a missing one
    // is looked for again at the next call).
    static std::shared_ptr<const DailyQuestsConfig> GetConfig();
    // The first set of that day of the month, or none.
    static const DailyQuestData* GetQuest(int day);
    // None (logged) when the text is no configuration.
    static std::shared_ptr<const DailyQuestsConfig> CreateFromJSON(const std::string& text);
    static void ResetForTests();
};

} // namespace quillmoor::modules::dq
