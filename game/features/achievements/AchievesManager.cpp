#include "features/achievements/AchievesManager.h"

#include <algorithm>

#include "core/state/GlobalGameData.h"

namespace quillmoor::modules::achieves {

namespace {
std::vector<std::string>& FiredList() {
    static std::vector<std::string> fired;
    return fired;
}
void Fire(const char* name) {
    FiredList().emplace_back(name);
}
bool s_hintsUsed = false; // the last won level used a hint

void RaiseAnyLevelsToday() {
    if (GlobalGameData::AchievementsActive()) {
        AchievesManager::OnTriggerAnyLevelsTodayEvent.Raise();
    }
}
} // namespace

void AchievesManager::Reset() {
    Fire("Reset");
    s_hintsUsed = false;
    for (engine::Event<>* e :
         {&OnTriggerRegularLevelsTotalEvent, &OnTriggerAnyLevelsTodayEvent, &OnTriggerRareLevelsTotalEvent,
          &OnTriggerVipLevelsTotalEvent, &OnTriggerDCLevelsTotalEvent, &OnTriggerLevelsWithoutHintsEvent,
          &OnTriggerRareLevelsWithoutHintsEvent, &OnTriggerLevelsWithHintsEvent, &OnTriggerDCGoldCupsEvent,
          &OnTriggerAnyLevelsWithoutMistakesEvent}) {
        e->Clear();
    }
    OnTriggerUseNHintsInOneLevelEvent.Clear();
    OnTriggerPuzzlePiecesEvent.Clear();
}
void AchievesManager::TriggerCheckRetention() {
    Fire("TriggerCheckRetention");
}
void AchievesManager::TriggerRegularLevelsTotal() {
    Fire("TriggerRegularLevelsTotal");
    OnTriggerRegularLevelsTotalEvent.Raise();
    RaiseAnyLevelsToday();
}
void AchievesManager::TriggerRareLevelsTotal() {
    Fire("TriggerRareLevelsTotal");
    OnTriggerRareLevelsTotalEvent.Raise();
    if (!s_hintsUsed) {
        OnTriggerRareLevelsWithoutHintsEvent.Raise();
    }
    RaiseAnyLevelsToday();
}
void AchievesManager::TriggerVipLevelsTotal() {
    Fire("TriggerVipLevelsTotal");
    OnTriggerVipLevelsTotalEvent.Raise();
    RaiseAnyLevelsToday();
}
void AchievesManager::TriggerDCLevelsTotal() {
    Fire("TriggerDCLevelsTotal");
    OnTriggerDCLevelsTotalEvent.Raise();
    RaiseAnyLevelsToday();
}
void AchievesManager::TriggerDCGoldCups() {
    Fire("TriggerDCGoldCups");
    OnTriggerDCGoldCupsEvent.Raise();
}
void AchievesManager::TriggerPuzzlePieces(int foundPieces) {
    Fire("TriggerPuzzlePieces");
    OnTriggerPuzzlePiecesEvent.Raise(foundPieces);
}
void AchievesManager::TriggerAnyLevelsWithoutMistakes() {
    Fire("TriggerAnyLevelsWithoutMistakes");
    OnTriggerAnyLevelsWithoutMistakesEvent.Raise();
}
void AchievesManager::TriggerLevelsWithoutHints() {
    Fire("TriggerLevelsWithoutHints");
    s_hintsUsed = false;
    OnTriggerLevelsWithoutHintsEvent.Raise();
}
void AchievesManager::TriggerLevelsWithHints() {
    Fire("TriggerLevelsWithHints");
    s_hintsUsed = true;
    OnTriggerLevelsWithHintsEvent.Raise();
}
void AchievesManager::TriggerUseNHintsInOneLevel(int usedHints) {
    Fire("TriggerUseNHintsInOneLevel");
    OnTriggerUseNHintsInOneLevelEvent.Raise(usedHints);
}

const std::vector<std::string>& AchievesManager::Fired() {
    return FiredList();
}

int AchievesManager::FiredCount(std::string_view name) {
    return static_cast<int>(std::count(FiredList().begin(), FiredList().end(), name));
}

void AchievesManager::ClearFiredForTests() {
    FiredList().clear();
}

} // namespace quillmoor::modules::achieves
