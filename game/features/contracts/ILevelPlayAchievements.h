#pragma once
// The achievement facts of one level as the gameplay controller reports them when a level ends: the items
// found, whether it went without a wrong drop, and the hints used. Achievements sit above gameplay, so the
// controller reaches them through this interface, which the start-up wiring installs. The calls come in this
// order: TriggerPuzzlePieces and, when no wrong drop was recorded, TriggerAnyLevelsWithoutMistakes when the
// last item is found; then, when the level is won, TriggerUseNHintsInOneLevel followed by
// TriggerLevelsWithHints, or TriggerLevelsWithoutHints. The level-total trigger of a first completion
// follows.

class ILevelPlayAchievements {
public:
    virtual ~ILevelPlayAchievements() = default;
    virtual void TriggerPuzzlePieces(int foundPieces) = 0;
    virtual void TriggerAnyLevelsWithoutMistakes() = 0;
    virtual void TriggerUseNHintsInOneLevel(int usedHints) = 0;
    virtual void TriggerLevelsWithHints() = 0;
    virtual void TriggerLevelsWithoutHints() = 0;

    // Not owned; null uninstalls. Main thread only.
    static void Install(ILevelPlayAchievements* achievements) { s_installed = achievements; }
    static ILevelPlayAchievements* Current() { return s_installed; }

private:
    static inline ILevelPlayAchievements* s_installed = nullptr;
};
