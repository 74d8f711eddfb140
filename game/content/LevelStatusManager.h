#pragma once
// The stored status (Completed, Active, Locked) of every level of every level type: one JSON string per
// type in the saves store, "savedata_levels_status_{0}" with the type's number, read the first time the type
// is asked for and written back whole, with every other loaded type, after each change. A level without an
// entry is Locked. Completing a Rare or Vip level counts towards its achievement, and completing any level
// raises the global count of completed levels. Main thread only.
#include <string>
#include <utility>
#include <vector>

#include "content/contracts/ChooseLevelScreenLevelPreviewStatuses.h"
#include "content/contracts/LevelTypes.h"

class ILevelStatusStore;

namespace quillmoor::content {

class LevelStatusManager {
public:
    using Status = quillmoor::ui::ChooseLevelScreenLevelPreviewStatuses;
    static constexpr const char* kKeyFormat = "savedata_levels_status_{0}";
    static constexpr const char* kAdditionalCompleteAnimKeyFormat =
        "savedata_preview_additional_complete_anim_showed_{0}_{1}";

    // The statuses of one level type, in the order they were first set. Stored as
    // {"Levels":[{"LevelNum":n,"Status":s},...]}; a stored status outside 0..2 is kept as it is.
    class LevelsStatus {
    public:
        struct LevelStatus {
            int LevelNum = 0;
            int Status = 0;
        };
        std::vector<LevelStatus> Levels;

        // The first entry's status, Locked when there is none.
        LevelStatusManager::Status GetStatusForLevel(int lvlNum) const;
        // Updates the first entry or appends one; a level newly Completed raises the completed-levels count.
        void SetNewStatusForLevel(int lvlNum, LevelStatusManager::Status newStatus);
    };

    // The entry's status, Locked when none; a Locked Regular level at or below the achieved level is stored
    // as Active first (which saves) and Active is returned.
    static Status GetStatusForLevel(LevelTypes levelType, int levelNum);
    // Stores the status and saves; the status a level already has changes nothing (no save, no trigger).
    static void SetNewStatusForLevel(LevelTypes levelType, int lvlNum, Status newStatus);
    // Regular entries whose status is Completed.
    static int CompletedRegularLevelsCount();
    // Forgets every loaded type, so the next use reads it from the saves store again.
    static void Reset();
    // Debug: every level of the other catalogue types Completed (counted, not triggered), saved once.
    static void UnlockNonRegularLevels();

    // The store as the app core reaches it (installed by the start-up wiring).
    static ILevelStatusStore& Store();

private:
    static LevelsStatus& GetLevelsStatus(LevelTypes levelType);
    static LevelsStatus LoadLevelsStatus(LevelTypes levelType);
    static bool LoadFromJson(const std::string& json, LevelsStatus& out);
    static void SaveLevelsStatus();
};

} // namespace quillmoor::content
