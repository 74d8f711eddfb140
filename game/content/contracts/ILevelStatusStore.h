#pragma once
// What the app core asks of the level status store (the stored Completed / Active / Locked of every level):
// the global game state marks levels as the player moves on. The store itself belongs to content delivery,
// above the core; the start-up wiring installs it.
#include "content/contracts/ChooseLevelScreenLevelPreviewStatuses.h"
#include "content/contracts/LevelTypes.h"

class ILevelStatusStore {
public:
    using Status = quillmoor::ui::ChooseLevelScreenLevelPreviewStatuses;

    virtual ~ILevelStatusStore() = default;
    // The stored status, Locked when none; a Locked Regular level at or below the achieved one is stored as
    // Active first and read as Active.
    virtual Status GetStatusForLevel(LevelTypes levelType, int levelNum) = 0;
    // Stores the status and saves; setting the status a level already has changes nothing.
    virtual void SetNewStatusForLevel(LevelTypes levelType, int levelNum, Status newStatus) = 0;
    // Regular levels stored as Completed.
    virtual int CompletedRegularLevelsCount() = 0;
    // Forgets what is in memory, so that every type is read from the saves store again.
    virtual void Reset() = 0;

    // Not owned; null uninstalls. Main thread only.
    static void Install(ILevelStatusStore* store) { s_installed = store; }
    static ILevelStatusStore* Current() { return s_installed; }

private:
    static inline ILevelStatusStore* s_installed = nullptr;
};
