#pragma once
// Opens Rare levels by a watched ad and remembers it: "savedata_unlocked_rare_level_{0}" holds `ads` for a
// level the unlock popup opened; the level events read it back.
#include "ads/contracts/UnlockRareLevelTypes.h"

namespace quillmoor::ads {

class UnlockedRareLevelsManager {
public:
    static constexpr const char* kKeyFormat = "savedata_unlocked_rare_level_{0}";
    // Whether locked rare cards offer their popup (the configuration's switch).
    static bool FeatureActive();
    // The rare level Active in the level status store, `ads` stored under its key, the store saved.
    static void UnlockLevelByAds(int lvl);
    // The stored kind read raw from the preferences; `none` by default.
    static UnlockRareLevelTypes GetUnlockType(int lvl);
};

} // namespace quillmoor::ads
