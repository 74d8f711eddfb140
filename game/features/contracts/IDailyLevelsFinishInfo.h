#pragma once
// What the level-finish analytics of a daily-challenge or daily-quest level send beside the level's own
// figures: the month's completed challenge days (the month progress) and the base-picture index linked to
// the date (the onboarding level number, -1 for a picture of a month set). The daily features sit above
// gameplay, so the gameplay controller asks through this interface, which the start-up wiring installs.
class IDailyLevelsFinishInfo {
public:
    virtual ~IDailyLevelsFinishInfo() = default;
    // completed: days of the month with progress 1; all: the days in the month, never 0.
    virtual void GetCompletedDaysInMonth(int year, int month, int& completed, int& all) = 0;
    virtual int GetChallengeBaseLevelSavedLinkedIndex(int year, int month, int day) = 0;
    virtual int GetQuestBaseLevelSavedLinkedIndex(int year, int month, int day) = 0;

    // Not owned; null uninstalls. Main thread only.
    static void Install(IDailyLevelsFinishInfo* info) { s_installed = info; }
    static IDailyLevelsFinishInfo* Current() { return s_installed; }

private:
    static inline IDailyLevelsFinishInfo* s_installed = nullptr;
};
