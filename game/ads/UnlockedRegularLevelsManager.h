#pragma once
// The stored unlock kinds of Regular levels. Only the read that the level events need exists so far; the
// unlock popups that write it come with the offers.
#include "ads/contracts/UnlockRegularLevelTypes.h"

namespace quillmoor::ads {

class UnlockedRegularLevelsManager {
public:
    static constexpr const char* kKeyFormat = "savedata_unlocked_regular_level_{0}";
    // The stored kind read raw from the saves store; `none` by default.
    static UnlockRegularLevelTypes GetUnlockType(int lvl);
};

} // namespace quillmoor::ads
