/*
 * Derives the current stage of an achievement, and the progress inside it, from two running
 * totals: what was completed and what was completed at the last reward. The Init and Update
 * methods store the totals and recompute the derived fields, which the query methods then read.
 * AchievementsModel::Init builds the records from the configuration and the stored maps.
 */
#include "features/achievements/AchievementsData.h"

#include <algorithm>

namespace quillmoor::modules::achieves {

int AchievementsData::StageSize(int stage) const {
    return stage >= 1 && stage <= kMaxStages ? StageCount[static_cast<size_t>(stage - 1)] : 0;
}

int AchievementsData::StageReward(int stage) const {
    return stage >= 1 && stage <= kMaxStages ? RewardHintStage[static_cast<size_t>(stage - 1)] : 0;
}

// With sizes 5, 10, 20, 0, 0 the ends are 5, 15, 35, 35, 35: an empty stage repeats the end before
// it, and a k above the maximum gives the full sum.
int AchievementsData::StageEnd(int k) const {
    int end = 0;
    for (int i = 1; i <= std::min(k, kMaxStages); ++i) {
        end += StageSize(i);
    }
    return end;
}

int AchievementsData::CurrentStageValMax() const {
    return StageSize(mCurrentStage);
}

int AchievementsData::CurrentStageRewardHint() const {
    return StageReward(mCurrentStage);
}

int AchievementsData::GetCurrentStageAbsoluteStartValue() const {
    return StageEnd(mCurrentStage - 1);
}

int AchievementsData::GetCurrentStageAbsoluteEndValue() const {
    return StageEnd(mCurrentStage);
}

bool AchievementsData::IsCompletedStage() const {
    return mCurrentStageVal == CurrentStageValMax();
}

bool AchievementsData::NeedReward() const {
    return IsCompletedStage() && mCompletedCount != mRewardedCount;
}

// A full stage counts only once its reward is taken. With the third stage full this gives 2 before
// the reward and 3 after it.
int AchievementsData::CompletedStages() const {
    return IsCompletedStage() && mCompletedCount == mRewardedCount ? mCurrentStage : mCurrentStage - 1;
}

void AchievementsData::InitCompletedCount(int completedVal, int rewardedVal) {
    // Progress beyond the last stage is cut off: 40 becomes 35 for sizes 5, 10 and 20.
    mCompletedCount = std::min(completedVal, StageEnd(kMaxStages));
    mRewardedCount = rewardedVal;
    CalculateAll();
}

void AchievementsData::UpdateCompletedCount(int completedVal, int rewardedVal) {
    mCompletedCount = std::min(completedVal, StageEnd(kMaxStages));
    mRewardedCount = rewardedVal;
    // The test still sees the stage and value of the previous calculation, since only the totals
    // have changed so far. The new totals are kept, so NeedReward reacts to a reward taken now.
    if (mCurrentStage == StagesTotal && IsCompletedStage()) {
        return; // a finished achievement keeps its last stage
    }
    CalculateAll();
}

void AchievementsData::CalculateAll() {
    CalculateCurrentStage();
    CalculateCurrentStageVal();
}

void AchievementsData::CalculateCurrentStage() {
    const int c = mCompletedCount;
    const int r = mRewardedCount;
    // A reached stage end keeps that stage until its reward moves it to the next non-empty one.
    for (int k = 1; k <= kMaxStages - 1; ++k) {
        if (c == StageEnd(k)) {
            // With sizes 5, 10, 20 and progress 5, a rewarded total of 0 keeps stage 1 and a total
            // of 5 moves on to stage 2. At progress 35 the next stage is empty, so stage 3 stays.
            mCurrentStage = StageSize(k + 1) > 0 && r == StageEnd(k) ? k + 1 : k;
            return;
        }
    }
    if (c == StageEnd(kMaxStages)) {
        mCurrentStage = kMaxStages;
        return;
    }
    for (int k = 1; k <= kMaxStages; ++k) {
        // Reached when progress lies on no stage end; progress 7 is below 15, so stage 2 is
        // chosen.
        if (StageSize(k) > 0 && c < StageEnd(k)) {
            mCurrentStage = k;
            return;
        }
    }
}

void AchievementsData::CalculateCurrentStageVal() {
    const int k = mCurrentStage;
    if (k < 1 || k > kMaxStages) {
        return;
    }
    // Needs the stage chosen just before. Progress 7 in stage 2 gives 7 - 5 = 2; progress 5 held
    // in stage 1 is not below its end, so the value is the full size, 5.
    mCurrentStageVal = mCompletedCount < StageEnd(k) ? mCompletedCount - StageEnd(k - 1) : StageSize(k);
}

void AchievementsModel::Init(const AchievesConfig& config, const std::map<AchieveTypes, int>& progressDict,
                             const std::map<AchieveTypes, int>& rewardDict) {
    Achieves.clear();
    for (const AchievesConfig::Achieve& entry : config.Achievements) {
        AchievementsData data;
        data.AchieveType = entry.Type();
        data.AchieveDescription = entry.LocaDescrKey;
        data.StagesTotal = entry.StagesCount;
        data.StageCount = entry.StageCount;
        data.RewardHintStage = entry.RewardHintStage;
        auto progress = progressDict.find(data.AchieveType);
        auto rewarded = rewardDict.find(data.AchieveType);
        // Comes after the stage sizes are copied: with sizes still zero the cut-off would reduce
        // any progress to 0. A type without a stored entry starts from 0.
        data.InitCompletedCount(progress == progressDict.end() ? 0 : progress->second,
                                rewarded == rewardDict.end() ? 0 : rewarded->second);
        Achieves.push_back(std::move(data));
    }
}

// Returns the first match or null. The pointer leads into the vector, so the next Init invalidates
// it.
AchievementsData* AchievementsModel::Find(AchieveTypes type) {
    for (AchievementsData& data : Achieves) {
        if (data.AchieveType == type) {
            return &data;
        }
    }
    return nullptr;
}

const AchievementsData* AchievementsModel::Find(AchieveTypes type) const {
    return const_cast<AchievementsModel*>(this)->Find(type);
}

} // namespace quillmoor::modules::achieves
