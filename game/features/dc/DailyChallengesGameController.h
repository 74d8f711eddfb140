#pragma once
// Plays one challenge day, from the press of play on the daily-challenges screen or the today card until the
// daily-challenges screen is shown again: it finds the day's picture, downloads its scene, hands it to the
// gameplay controller as a new or resumed game or, for a day already completed, as its finished picture,
// shows the start and next-level advertisements, counts the daily-challenge achievements, shows the
// level-complete screen, hands over to the daily-quest secret level when the player asks for it, and comes
// back to the daily-challenges screen. One session at a time; it runs by itself on a host of its own.
//
// Early ends (no picture while online: an info popup; Close on the need-to-download popup) hide the fader
// and leave the daily-challenges screen as it was.
#include "engine/core/Routine.h"

namespace quillmoor::gameplay {
class IDailyGamePlayController;
}

namespace quillmoor::modules::dc {

class DailyChallengesGameController {
public:
    static constexpr const char* kNoConfigTitleKey = "key_dailychallenge_no_config_title";
    static constexpr const char* kNoConfigDescrKey = "key_dailychallenge_no_config_descr";
    static constexpr float kFaderSeconds = 0.2f;
    static constexpr float kExitFaderSeconds = 0.15f;
    static constexpr float kPreloaderDelaySeconds = 1.0f;
    static constexpr double kAfterWinSeconds = 3.0;
    static constexpr float kExitSceneSeconds = 0.6f;

    // The gameplay controller of the main scene; null: the stand-in (nothing to play).
    static inline gameplay::IDailyGamePlayController* s_gamePlayController = nullptr;
    static void Init(gameplay::IDailyGamePlayController* gamePlayController);
    // Does nothing while a session runs.
    static void StartPlay(int year, int month, int day);
    static bool IsRunning();

private:
    static engine::Routine PlayRoutine(int year, int month, int day);
};

} // namespace quillmoor::modules::dc
