#pragma once
// One achievement at run time (its stages from the configuration, its progress from the stored keys) and the
// model that holds every record in configuration order.
//
// Progress C counts over all stages (never above the sum of the sizes); R is the progress at the last reward
// taken. With the stage ends E1 = s1, E2 = E1 + s2, ... a stage whose end is reached stays current, full,
// until its reward is taken (R becomes its end); only then does the next non-empty stage become current.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "features/achievements/AchievesConfig.h"

namespace quillmoor::modules::achieves {

class AchievementsData {
public:
    AchieveTypes AchieveType = AchieveTypes::Regular_Levels_Total;
    std::string AchieveDescription;
    int StagesTotal = 0;
    std::array<int, kMaxStages> StageCount{}; // s1 ... s5
    std::array<int, kMaxStages> RewardHintStage{};

    int mCurrentStage = 1;
    int mCurrentStageVal = 0;
    int mCompletedCount = 0;
    int mRewardedCount = 0;

    int CurrentStage() const { return mCurrentStage; }
    int CurrentStageVal() const { return mCurrentStageVal; }
    int CurrentStageValMax() const;
    int CurrentStageRewardHint() const;
    int GetCurrentStageAbsoluteStartValue() const;
    int GetCurrentStageAbsoluteEndValue() const;
    bool IsCompletedStage() const;
    bool NeedReward() const;
    int CompletedStages() const;

    // The size and hints of stage `stage` (1-based); 0 outside 1 ... 5.
    int StageSize(int stage) const;
    int StageReward(int stage) const;
    // E(k): the sum of the sizes of stages 1 ... k (0 for k <= 0).
    int StageEnd(int k) const;

    void InitCompletedCount(int completedVal, int rewardedVal);
    void UpdateCompletedCount(int completedVal, int rewardedVal);
    void CalculateAll();

private:
    void CalculateCurrentStage();
    void CalculateCurrentStageVal();
};

class AchievementsModel {
public:
    std::vector<AchievementsData> Achieves;

    // One record per configuration entry, in its order, with the stored progress and rewarded values.
    void Init(const AchievesConfig& config, const std::map<AchieveTypes, int>& progressDict,
              const std::map<AchieveTypes, int>& rewardDict);

    AchievementsData* Find(AchieveTypes type);
    const AchievementsData* Find(AchieveTypes type) const;
};

} // namespace quillmoor::modules::achieves
