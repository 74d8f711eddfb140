#pragma once
// The stored unlock kinds of Rare levels. Only the read that the level events need exists so far; the
// unlock popups that write it come with the offers.
#include "ads/contracts/UnlockRareLevelTypes.h"

namespace quillmoor::ads {

class UnlockedRareLevelsManager {
public:
    static constexpr const char* kKeyFormat = "savedata_unlocked_rare_level_{0}";
    // The stored kind read raw from the saves store; `none` by default.
    static UnlockRareLevelTypes GetUnlockType(int lvl);
};

} // namespace quillmoor::ads
