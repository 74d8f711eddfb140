#pragma once
// Daily-challenge progress as the global game state records a won challenge day. The daily challenges sit
// above the app core, so the core reaches them through this interface, which the start-up wiring installs.

class IDailyChallengesProgress {
public:
    virtual ~IDailyChallengesProgress() = default;
    // Progress 0..1 (1 = completed) of the challenge day.
    virtual void SaveDay(int year, int month, int day, float progress) = 0;

    // Not owned; null uninstalls. Main thread only.
    static void Install(IDailyChallengesProgress* progress) { s_installed = progress; }
    static IDailyChallengesProgress* Current() { return s_installed; }

private:
    static inline IDailyChallengesProgress* s_installed = nullptr;
};
