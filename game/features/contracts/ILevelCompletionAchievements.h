#pragma once
// The achievement counts that the level status store raises when a level of a counted type is completed for
// the first time. Achievements sit above content delivery, so the store reaches them through this interface,
// which the start-up wiring installs.

class ILevelCompletionAchievements {
public:
    virtual ~ILevelCompletionAchievements() = default;
    virtual void TriggerRareLevelsTotal() = 0;
    virtual void TriggerVipLevelsTotal() = 0;

    // Not owned; null uninstalls. Main thread only.
    static void Install(ILevelCompletionAchievements* achievements) { s_installed = achievements; }
    static ILevelCompletionAchievements* Current() { return s_installed; }

private:
    static inline ILevelCompletionAchievements* s_installed = nullptr;
};
