#pragma once
// The places that ask for ads; the member names are sent as the "placement" of the ad events.
#include <cstdint>

namespace quillmoor::ads {
enum class PlacementId : uint8_t {
    banner = 0,
    start_level_start = 1,
    game_restart = 2,
    game_next_level_before = 3,
    game_next_level = 4,
    pause_restart = 5,
    pause_resume = 6,
    Add_Time = 7,
    Hint = 8,
    InGameInter = 9,
    UnlockLevelRare = 10,
    UnlockLevelFantasy = 11,
    UnlockLevelMistery = 12,
    RemoveAdPopup = 13,
    HintForAd = 14,
    HintX3ForAd = 15,
    GameplayHint = 16,
    UnlockRegularLevel = 17,
    AchievesChestDouble = 18,
    DCChestDouble = 19,
    SkipLevel = 20,
    old_dc_level = 21,
};
// The member name; "" for a value outside the enumeration.
const char* ToString(PlacementId placement);
} // namespace quillmoor::ads
