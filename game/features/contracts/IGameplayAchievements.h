#pragma once
// The achievement triggers a level session raises: the last item found (with the level's item count, and
// whether no wrong try was made) and the hints of a won level. Achievements sit above gameplay, so the
// gameplay controller reaches them through this interface, which the start-up wiring installs.

class IGameplayAchievements {
public:
    virtual ~IGameplayAchievements() = default;
    virtual void TriggerPuzzlePieces(int foundPieces) = 0;
    virtual void TriggerAnyLevelsWithoutMistakes() = 0;
    virtual void TriggerLevelsWithoutHints() = 0;
    virtual void TriggerLevelsWithHints() = 0;
    virtual void TriggerUseNHintsInOneLevel(int usedHints) = 0;

    // Not owned; null uninstalls. Main thread only.
    static void Install(IGameplayAchievements* achievements) { s_installed = achievements; }
    static IGameplayAchievements* Current() { return s_installed; }

private:
    static inline IGameplayAchievements* s_installed = nullptr;
};
