#pragma once
// Plays the daily-quest secret level of one date: the twin of the daily-challenge flow, which always plays
// (no finished-picture preview), numbers the picture by its date, records the day's secret level as won, and
// reports its end to its caller instead of showing a screen. The fader stays shown when it reports; the
// caller takes it away.
//
// The picture's level number is the whole number of days from 1 January 2023 to the local date the flow was
// started for, so that saved in-level progress of the day is found again at any hour of it.
#include <functional>

#include "engine/core/Routine.h"

namespace quillmoor::gameplay {
class IDailyGamePlayController;
}

namespace quillmoor::modules::dq {

class DailyQuestsGameController {
public:
    static constexpr const char* kNoConfigTitleKey = "key_dailyquests_no_config_title";
    static constexpr const char* kNoConfigDescrKey = "key_dailyquests_no_config_descr";

    static inline gameplay::IDailyGamePlayController* s_gamePlayController = nullptr;
    static void Init(gameplay::IDailyGamePlayController* gamePlayController);
    // Starts the flow on a host of its own; `complete` (may be empty) exactly once when it ends.
    static void StartPlay(int year, int month, int day, std::function<void()> complete);
    static engine::Routine PlayRoutine(int year, int month, int day, std::function<void()> complete);

    // The secret level's number for that local date.
    static int LevelNumber(int year, int month, int day);
};

} // namespace quillmoor::modules::dq
