#include "features/achievements/AchievesManager.h"

#include <algorithm>

namespace quillmoor::modules::achieves {

namespace {
std::vector<std::string>& FiredList() {
    static std::vector<std::string> fired;
    return fired;
}
void Fire(const char* name) {
    FiredList().emplace_back(name);
}
} // namespace

void AchievesManager::Reset() {
    Fire("Reset");
}
void AchievesManager::TriggerCheckRetention() {
    Fire("TriggerCheckRetention");
}
void AchievesManager::TriggerRegularLevelsTotal() {
    Fire("TriggerRegularLevelsTotal");
}
void AchievesManager::TriggerRareLevelsTotal() {
    Fire("TriggerRareLevelsTotal");
}
void AchievesManager::TriggerVipLevelsTotal() {
    Fire("TriggerVipLevelsTotal");
}
void AchievesManager::TriggerPuzzlePieces(int /*foundPieces*/) {
    Fire("TriggerPuzzlePieces");
}
void AchievesManager::TriggerAnyLevelsWithoutMistakes() {
    Fire("TriggerAnyLevelsWithoutMistakes");
}
void AchievesManager::TriggerLevelsWithoutHints() {
    Fire("TriggerLevelsWithoutHints");
}
void AchievesManager::TriggerLevelsWithHints() {
    Fire("TriggerLevelsWithHints");
}
void AchievesManager::TriggerUseNHintsInOneLevel(int /*usedHints*/) {
    Fire("TriggerUseNHintsInOneLevel");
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
