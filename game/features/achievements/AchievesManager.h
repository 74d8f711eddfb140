#pragma once
// The entry point of the achievements: other areas tell it what happened (a level completed for the first
// time, a level won with or without hints, the last item placed, a challenge day or month completed, the game
// started); it turns those facts into progress on the records, stores it at once, pays stage rewards in hints
// and raises one trigger event per fact, which the daily quests count whether or not achievements are active.
//
// Stored keys ({0} is the kind's name): "savedata_v2_{0}" (progress) with "_dt" (ticks of its last write),
// "savedata_rewarded_{0}" (progress at the last reward) with "_dt", "savedata_showed_completed_achieves_v2"
// (the completed stages already presented, JSON) and "savedata_achievescreen_v3_{0}" (the row snapshot the
// screen takes when it closes). Main thread only.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "features/achievements/AchievementsData.h"

namespace quillmoor::modules::achieves {

class AchievesManager {
public:
    struct SaveDataShowedCompletedAchieves {
        struct Achieve {
            int AchieveType = 0;
            int Stage = 0;
            bool operator==(const Achieve&) const = default;
        };
        std::vector<Achieve> AchievesList;
    };

    // A row as the screen last showed it: completed stages, value in the stage, the stage's size, its hints.
    struct RowSnapshot {
        int completedStages = 0;
        int value = 0;
        int size = 0;
        int hints = 0;
    };

    static constexpr const char* kProgressKey = "savedata_v2_{0}";
    static constexpr const char* kRewardedKey = "savedata_rewarded_{0}";
    static constexpr const char* kTimeSuffix = "_dt";
    static constexpr const char* kShowedKey = "savedata_showed_completed_achieves_v2";
    static constexpr const char* kScreenSnapshotKey = "savedata_achievescreen_v3_{0}";

    // [Triggers]
    static void TriggerRegularLevelsTotal();
    static void TriggerRareLevelsTotal();
    static void TriggerVipLevelsTotal();
    static void TriggerDCLevelsTotal();
    static void TriggerDCGoldCups();
    static void TriggerPuzzlePieces(int foundPieces);
    static void TriggerAnyLevelsWithoutMistakes();
    static void TriggerUseNHintsInOneLevel(int usedHints);
    static void TriggerLevelsWithHints();
    static void TriggerLevelsWithoutHints();
    // The day rules at the start of the main scene (after Reset).
    static void TriggerCheckRetention();

    // Drops the model (rebuilt on next use) and the per-level facts and removes every trigger-event handler;
    // OnGetRewardEvent and OnCompletedAchievesShowedEvent keep theirs.
    static void Reset();

    // [Model]
    // Built on first use from the configuration and the stored keys; null when no configuration loads.
    static AchievementsModel* AchievesModel();
    static AchievementsData* Find(AchieveTypes type);
    static int GetSaveDataProgress(AchieveTypes type);
    static int GetSaveDataRewarded(AchieveTypes type);
    // The local time of the last progress write; now minus one day when absent, unreadable or outside the
    // clock's range.
    static engine::DateTime GetSaveDataTime(AchieveTypes type);
    static void SaveData(const std::string& key, int val);

    // [Rewards]
    // Pays the current stage of the kind (doubled when asked): hints, analytics, the record moves on.
    static void GetReward(AchieveTypes achieveType, bool needDouble);
    static int AchievesNeedRewardedCounter();
    static int GetCompletedStages();
    static std::vector<const AchievementsData*> GetCompletedAchieves();

    // [Shown completions]
    static std::optional<SaveDataShowedCompletedAchieves> GetShowedCompletedAchieves();
    static void SetShowedCompletedAchieves(const std::vector<AchieveTypes>& achieves);
    static std::vector<AchieveTypes> getNotShowedCompletedAchieves();

    // The stored row snapshot of the kind; none when absent or not four whole numbers that fit together
    // (value within the size, counts not negative, at most five stages).
    static std::optional<RowSnapshot> GetRowSnapshot(AchieveTypes type);
    static std::string FormatRowSnapshot(const AchievementsData& data);

    // [Events]
    static inline engine::Event<> OnTriggerRegularLevelsTotalEvent;
    static inline engine::Event<> OnTriggerAnyLevelsTodayEvent;
    static inline engine::Event<> OnTriggerRareLevelsTotalEvent;
    static inline engine::Event<> OnTriggerVipLevelsTotalEvent;
    static inline engine::Event<> OnTriggerDCLevelsTotalEvent;
    static inline engine::Event<> OnTriggerLevelsWithoutHintsEvent;
    static inline engine::Event<> OnTriggerRareLevelsWithoutHintsEvent;
    static inline engine::Event<> OnTriggerLevelsWithHintsEvent;
    static inline engine::Event<int> OnTriggerUseNHintsInOneLevelEvent;
    static inline engine::Event<> OnTriggerDCGoldCupsEvent;
    static inline engine::Event<> OnTriggerAnyLevelsWithoutMistakesEvent;
    static inline engine::Event<int> OnTriggerPuzzlePiecesEvent;
    static inline engine::Event<AchieveTypes> OnGetRewardEvent;
    static inline engine::Event<> OnCompletedAchievesShowedEvent;

    // The trigger operations called since the last ClearFiredForTests, by name ("TriggerPuzzlePieces",
    // "Reset"), for tests of the callers.
    static const std::vector<std::string>& Fired();
    static int FiredCount(std::string_view name);
    static void ClearFiredForTests();
    // Drops the model and the per-level facts without touching any handler.
    static void ResetForTests();

private:
    static void IncrementSaveDataVal(AchieveTypes type, int addVal = 1);
    static void ResetStage(AchieveTypes type);
    static void SaveDataSetReward(AchieveTypes type);
    static void TriggerAnyLevelsToday();
    static void RunLevelEvaluators(bool rare);
};

} // namespace quillmoor::modules::achieves
