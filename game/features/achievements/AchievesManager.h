#pragma once
// The achievement triggers as the main loop, the level status store and gameplay fire them.
//
// STAND-IN until the achievements exist: each trigger is only counted (by its name, e.g.
// "TriggerPuzzlePieces"), so that callers can be tested against the triggers they fire.
#include <string>
#include <string_view>
#include <vector>

namespace quillmoor::modules::achieves {

class AchievesManager {
public:
    static void Reset();
    static void TriggerCheckRetention();
    static void TriggerRegularLevelsTotal();
    static void TriggerRareLevelsTotal();
    static void TriggerVipLevelsTotal();
    static void TriggerPuzzlePieces(int foundPieces);
    static void TriggerAnyLevelsWithoutMistakes();
    static void TriggerLevelsWithoutHints();
    static void TriggerLevelsWithHints();
    static void TriggerUseNHintsInOneLevel(int usedHints);

    // The triggers fired since the last ClearFiredForTests, in order (Reset is recorded too).
    static const std::vector<std::string>& Fired();
    static int FiredCount(std::string_view name);
    static void ClearFiredForTests();
};

} // namespace quillmoor::modules::achieves
