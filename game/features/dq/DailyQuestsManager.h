#pragma once
// Daily quests as the main loop and gameplay call them.
//
// STAND-IN until the daily quests exist: there is no quest set, so a session ends at once and no date has a
// stored base-scene link.
#include <functional>

namespace quillmoor::gameplay {
class GamePlayController;
}

namespace quillmoor::modules::dq {

class DailyQuestsManager {
public:
    // The main-scene start: keeps the gameplay controller the quest sessions will use.
    static void Init(gameplay::GamePlayController* gamePlayController);
    // Today's quest-level session; `complete` (may be empty) exactly once when it ends: at once here.
    static void Play(std::function<void()> complete);
    // The base-scene link index stored for a quest date, or -1.
    static int GetBaseLevelSavedLinkedIndex(int year, int month, int day);

    static gameplay::GamePlayController* GamePlayController();
};

} // namespace quillmoor::modules::dq
