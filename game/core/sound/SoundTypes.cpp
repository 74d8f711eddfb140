/*
 * Maps each sound kind to its name and clip path through one table indexed by the enum's value;
 * both lookups go through Find, so a value outside the table gives an empty string.
 */
#include "core/sound/SoundTypes.h"

namespace {

struct SoundEntry {
    const char* name;
    const char* clip;
};

// Rows must stay in enum order, as nothing checks a row against its member: WinLevel is 7 and so
// takes the eighth row, "sounds/Win_MF". Surplus rows don't compile, but a missing one leaves null
// pointers in the last entry.
constexpr SoundEntry kSounds[kSoundTypesCount] = {
    {"ItemDrag", "sounds/take"},
    {"ItemReturnToList", "sounds/take_inventory_item_back"},
    {"Success", "sounds/right_move"},
    {"Nextlayer", "sounds/very_good_move"},
    {"ItemsListShow", "sounds/swisher_inventory_thing_2"},
    {"SketchShow", "sounds/pencil"},
    {"ShaderFade", "sounds/start_level_whooshes"},
    {"WinLevel", "sounds/Win_MF"},
    {"ClickUI", "sounds/tap"},
    {"UnlockLevel", "sounds/unlock_level"},
    {"GoalCountClick", "sounds/goal_counter"},
    {"GoalComplete", "sounds/goal_complete"},
    {"ProgressBar", "sounds/progress_bar"},
    {"GetRewardButton", "sounds/get_reward_button"},
    {"BoosterAchieve", "sounds/booster_achieve"},
    {"BoosterGet", "sounds/booster_get"},
    {"SecretLevelBar", "sounds/secret_level_bar"},
    {"StarGet", "sounds/star_get"},
    {"ProgressBarChestOpen", "sounds/chest_progress_bar_VW2"},
    {"ChestAppear", "sounds/chest_appear"},
    {"ChestOpen", "sounds/chest_open"},
    {"LockLevelClick", "sounds/level_lock_click"},
};

const SoundEntry* Find(SoundTypes type) {
    const auto i = static_cast<int>(type);
    return i >= 0 && i < kSoundTypesCount ? &kSounds[i] : nullptr;
}

} // namespace

const char* SoundTypeName(SoundTypes type) {
    const SoundEntry* e = Find(type);
    return e ? e->name : "";
}

const char* SoundClipPath(SoundTypes type) {
    const SoundEntry* e = Find(type);
    return e ? e->clip : "";
}
