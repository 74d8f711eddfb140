#pragma once
// The achievement triggers as the main loop, the level status store and gameplay fire them.
//
// STAND-IN until the achievements exist: each trigger is only counted (by its name, e.g.
// "TriggerPuzzlePieces"), so that callers can be tested against the triggers they fire, and raises its
// trigger event, which the daily quests count whether or not achievements are active.
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Event.h"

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
    static void TriggerDCLevelsTotal();
    static void TriggerDCGoldCups();

    // The trigger events, one per fact; Reset removes every handler. The any-levels-today event comes with
    // every level-total trigger but the gold cups, only while achievements are active; the rare-without-hints
    // one with the rare total when the last won level used no hint.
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

    // The triggers fired since the last ClearFiredForTests, in order (Reset is recorded too).
    static const std::vector<std::string>& Fired();
    static int FiredCount(std::string_view name);
    static void ClearFiredForTests();
};

} // namespace quillmoor::modules::achieves
