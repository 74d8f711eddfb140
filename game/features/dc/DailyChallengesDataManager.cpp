#include "features/dc/DailyChallengesDataManager.h"

#include <map>
#include <tuple>

#include "core/state/GlobalGameData.h"
#include "engine/base/DateTime.h"

namespace quillmoor::modules::dc {

namespace {
constexpr float kCompleted = 1.0f;

std::map<std::tuple<int, int, int>, float>& Days() {
    static std::map<std::tuple<int, int, int>, float> days;
    return days;
}
} // namespace

void DailyChallengesDataManager::Reset() {
    Days().clear();
}

void DailyChallengesDataManager::Init() {}

void DailyChallengesDataManager::CheckColdStart() {}

void DailyChallengesDataManager::SaveDay(int year, int month, int day, float progress) {
    float& stored = Days()[{year, month, day}];
    float previous = stored;
    stored = progress;
    if (progress == kCompleted && previous != kCompleted) {
        GlobalGameData::IncrementCompletedLevelsCount();
    }
}

int DailyChallengesDataManager::GetBaseLevelSavedLinkedIndex(int /*year*/, int /*month*/, int /*day*/) {
    return -1;
}

void DailyChallengesDataManager::GetCompletedDaysInMonth(int year, int month, int& completed, int& all) {
    completed = 0;
    for (const auto& [date, progress] : Days()) {
        if (std::get<0>(date) == year && std::get<1>(date) == month && progress == kCompleted) {
            ++completed;
        }
    }
    all = month >= 1 && month <= 12 ? engine::DateTime::DaysInMonth(year, month) : 0;
    if (all <= 0) {
        all = 31; // a month that does not exist still has a denominator
    }
}

float DailyChallengesDataManager::GetDayProgress(int year, int month, int day) {
    auto it = Days().find({year, month, day});
    return it == Days().end() ? 0.0f : it->second;
}

IDailyChallengesProgress& DailyChallengesDataManager::Progress() {
    struct Forward final : IDailyChallengesProgress {
        void SaveDay(int year, int month, int day, float progress) override {
            DailyChallengesDataManager::SaveDay(year, month, day, progress);
        }
    };
    static Forward forward;
    return forward;
}

} // namespace quillmoor::modules::dc
