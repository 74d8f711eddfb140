/*
 * Maps each placement to the text of its enumerator, letter for letter, which is the spelling the
 * ad events carry. The mapping holds no state and its results are string literals, so a caller may
 * keep the pointer for as long as the program runs.
 */
#include "ads/contracts/PlacementId.h"

namespace quillmoor::ads {

const char* ToString(PlacementId placement) {
    // There is no default case, so a compiler that checks switches over enumerations can point out
    // a placement added without its name here.
    switch (placement) {
    case PlacementId::banner:
        return "banner";
    case PlacementId::start_level_start:
        return "start_level_start";
    case PlacementId::game_restart:
        return "game_restart";
    case PlacementId::game_next_level_before:
        return "game_next_level_before";
    case PlacementId::game_next_level:
        return "game_next_level";
    case PlacementId::pause_restart:
        return "pause_restart";
    case PlacementId::pause_resume:
        return "pause_resume";
    case PlacementId::Add_Time:
        return "Add_Time";
    case PlacementId::Hint:
        return "Hint";
    case PlacementId::InGameInter:
        return "InGameInter";
    case PlacementId::UnlockLevelRare:
        return "UnlockLevelRare";
    case PlacementId::UnlockLevelFantasy:
        return "UnlockLevelFantasy";
    case PlacementId::UnlockLevelMistery:
        return "UnlockLevelMistery";
    case PlacementId::RemoveAdPopup:
        return "RemoveAdPopup";
    case PlacementId::HintForAd:
        return "HintForAd";
    case PlacementId::HintX3ForAd:
        return "HintX3ForAd";
    case PlacementId::GameplayHint:
        return "GameplayHint";
    case PlacementId::UnlockRegularLevel:
        return "UnlockRegularLevel";
    case PlacementId::AchievesChestDouble:
        return "AchievesChestDouble";
    case PlacementId::DCChestDouble:
        return "DCChestDouble";
    case PlacementId::SkipLevel:
        return "SkipLevel";
    case PlacementId::old_dc_level:
        return "old_dc_level";
    }
    // A number cast to the enumeration, such as 22, matches no case and ends here.
    return "";
}

} // namespace quillmoor::ads
