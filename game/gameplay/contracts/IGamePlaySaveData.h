#pragma once
// Saved in-level progress as the layers below gameplay reach it: whether a record exists for a level (the
// daily play flows ask before they prepare a level, to restore it) and the removal of a won level's record
// (the global game state's finish step). The saved-progress store of gameplay implements it and the start-up
// wiring installs it; with none installed nothing counts as saved, so every level starts new.
#include <string>

#include "content/contracts/LevelTypes.h"

namespace quillmoor::gameplay {

class IGamePlaySaveData {
public:
    virtual ~IGamePlaySaveData() = default;
    virtual bool ExistsSaveData(LevelTypes levelType, int levelNumber, const std::string& sceneName) = 0;
    // Removes that record; nothing is written when there is none.
    virtual void RemoveSaveData(LevelTypes levelType, int levelNumber, const std::string& sceneName) {
        (void)levelType;
        (void)levelNumber;
        (void)sceneName;
    }

    // Not owned; null uninstalls. Main thread only.
    static void Install(IGamePlaySaveData* store) { s_installed = store; }
    static IGamePlaySaveData* Current() { return s_installed; }

private:
    static inline IGamePlaySaveData* s_installed = nullptr;
};

} // namespace quillmoor::gameplay
