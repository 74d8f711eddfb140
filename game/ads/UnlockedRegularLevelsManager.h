#pragma once
// Opens Regular levels outside their order and remembers how: the unlock-by-ad popup of a locked card and
// the exit-level screen's skip open a level by a watched ad. The kind is stored per level under
// "savedata_unlocked_regular_level_{0}"; the level events read it back.
#include "ads/contracts/UnlockRegularLevelTypes.h"

namespace quillmoor::ads {

class UnlockedRegularLevelsManager {
public:
    static constexpr const char* kKeyFormat = "savedata_unlocked_regular_level_{0}";
    // Whether locked regular cards offer their popup (the configuration's switch).
    static bool FeatureActive();
    // The level Active in the level status store, `type` stored under its key, the store saved.
    static void UnlockLevel(int lvl, UnlockRegularLevelTypes type);
    // The stored kind read raw from the preferences; `none` by default.
    static UnlockRegularLevelTypes GetUnlockType(int lvl);
};

} // namespace quillmoor::ads
