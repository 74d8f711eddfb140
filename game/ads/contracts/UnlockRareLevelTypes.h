#pragma once
// How a Rare level was opened, as stored under "savedata_unlocked_rare_level_{0}".
namespace quillmoor::ads {
enum class UnlockRareLevelTypes : int { ads = 0, none = 2 };
} // namespace quillmoor::ads
