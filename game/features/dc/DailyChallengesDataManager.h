#pragma once
// Daily-challenge progress as the main loop and gameplay call it.
//
// STAND-IN until the daily challenges exist: the days' progress is kept in memory only (the month record's
// stored form and the chest rewards belong to the challenges themselves); a newly completed day still
// counts as a completed level in the global state, as callers rely on.
#include "features/contracts/IDailyChallengesProgress.h"

namespace quillmoor::modules::dc {

class DailyChallengesDataManager {
public:
    // Drops the level-data provider and the month cache.
    static void Reset();
    static void Init();
    // Marks the chests the completed days already reach, once per installation: none here.
    static void CheckColdStart();
    // Progress 0..1 (1 = completed). A first completion increments the completed-levels count.
    static void SaveDay(int year, int month, int day, float progress);
    // The base-scene link index stored for a challenge date, or -1.
    static int GetBaseLevelSavedLinkedIndex(int year, int month, int day);
    // completed: days of the month with progress 1; all: the days in the month, never 0.
    static void GetCompletedDaysInMonth(int year, int month, int& completed, int& all);

    static float GetDayProgress(int year, int month, int day);

    // SaveDay as the global game state reaches it; the start-up wiring installs it.
    static IDailyChallengesProgress& Progress();
};

} // namespace quillmoor::modules::dc
