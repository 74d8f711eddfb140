#pragma once
// Daily quests: three small goals a day (complete two rare levels, find 100 items, ...); when all three are
// done, that day's secret level opens. The manager takes the day's quest set from the packaged configuration
// when the main scene starts, keeps one counter per achievement kind that is valid for the current local day
// only, advances the counters from the achievement trigger events, reports each newly completed quest to
// analytics, records whether a day's secret level has been won, hands out the secret level's picture and
// starts its play flow. Main thread only.
//
//   "savedata_dq_counter_<kind name>"           the kind's counter of the day it was last written
//   "savedata_dq_last_date_save_<kind name>"     that write's local time, as decimal clock ticks
//   "savedata_dq_completed_day_{y}_{m}_{d}"      1 once that day's secret level was won
//
// Counters of every kind advance whatever today's set asks for; a counter written on an earlier day reads as
// 0, and the first addition of a new day starts again from 0. The set stays the one taken at Init until the
// next start of the main scene, also across midnight.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/contracts/AchieveTypes.h"
#include "features/contracts/IDailyLevelsFinishInfo.h"
#include "features/contracts/IDailyQuestsPlay.h"
#include "features/dq/DQLevelDataProvider.h"
#include "features/dq/DailyQuestsConfig.h"

namespace quillmoor::gameplay {
class IDailyGamePlayController;
}

namespace quillmoor::modules::dq {

class DailyQuestsManager {
public:
    static constexpr const char* kCounterKey = "savedata_dq_counter_{0}";
    static constexpr const char* kLastDateKey = "savedata_dq_last_date_save_{0}";
    static constexpr const char* kCompletedDayKey = "savedata_dq_completed_day_{0}_{1}_{2}";
    static constexpr int kQuestsPerDay = 3;

    // One quest as shown: done when CurCount equals MaxCount.
    struct QuestData {
        achieves::AchieveTypes AchieveType = achieves::AchieveTypes::Any_Levels_Today;
        std::string AchiveName; // "key_achievements_name_<kind number>", localized
        int MaxCount = 0;
        int CurCount = 0; // today's counter, at most MaxCount
        bool Done() const { return CurCount == MaxCount; }
    };

    // The main-scene start: a new level-data provider, the gameplay controller handed to the secret level's
    // flow, today's quest set, the snapshot of the quests, and the trigger handlers (once each).
    static void Init(gameplay::IDailyGamePlayController* gamePlayController);
    // The three quests of the set taken at Init with today's counters; empty when there is no set (no
    // configuration, or none for that day).
    static std::vector<QuestData> GetQuestsData();
    static const std::vector<QuestData>& GetStartQuestsData();
    static bool HasQuests();

    static int GetCounter(achieves::AchieveTypes kind);
    static void SetCounter(achieves::AchieveTypes kind, int addCnt);
    // Sends "dailyquest_receive" for each quest that the change completed, in quest order.
    static void CheckQuests(const std::vector<QuestData>& lastData, const std::vector<QuestData>& newData);
    static void AddAchievesListeners();

    static bool IsDayLevelCompleted(int year, int month, int day);
    // Records the day's secret level as won and counts a completed level; no reward.
    static void SetDayLevelCompleted(int year, int month, int day);
    // Today's secret level: open once all three quests are done and it is not won yet.
    static bool IsSecretLevelOpen();

    // Plays today's secret level; `complete` (may be empty) once when its flow has ended.
    static void Play(std::function<void()> complete);
    static void GetLevelData(int year, int month, int day, std::function<void(DqLevelData)> complete);
    static int GetBaseLevelSavedLinkedIndex(int year, int month, int day);

    static gameplay::IDailyGamePlayController* GamePlayController();
    // Play as the daily-challenge flow reaches it; the start-up wiring installs it.
    static IDailyQuestsPlay& PlayContract();
    // The daily figures of the level-finish analytics, of both daily features; the wiring installs it.
    static IDailyLevelsFinishInfo& FinishInfo();

    static void ResetForTests();

private:
    static void OnTriggerRegularLevelsTotal();
    static void OnTriggerRareLevelsTotal();
    static void OnTriggerVipLevelsTotal();
    static void OnTriggerLevelsWithoutHints();
    static void OnTriggerRareLevelsWithoutHints();
    static void OnTriggerUseNHintsInOneLevel(int count);
    static void OnTriggerLevelsWithHints();
    static void OnTriggerAnyLevelsToday();
    static void OnTriggerPuzzlePieces(int count);
    static void OnTriggerDCLevelsTotal();
    static void OnTriggerDCGoldCups();
    static void OnTriggerAnyLevelsWithoutMistakes();
};

} // namespace quillmoor::modules::dq
