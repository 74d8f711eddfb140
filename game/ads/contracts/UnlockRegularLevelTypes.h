#pragma once
// How a Regular level was opened, as stored under "savedata_unlocked_regular_level_{0}".
namespace quillmoor::ads {
enum class UnlockRegularLevelTypes : int { ads = 0, none = 2 };
} // namespace quillmoor::ads
