#pragma once
// The game's one-shot sound effects, each with its clip resource under "sounds/".
#include <array>
#include <cstddef>
#include <cstdint>

enum class SoundTypes : uint8_t {
    ItemDrag = 0,
    ItemReturnToList = 1,
    Success = 2,
    Nextlayer = 3,
    ItemsListShow = 4,
    SketchShow = 5,
    ShaderFade = 6,
    WinLevel = 7, // ducks the music while it plays
    ClickUI = 8,
    UnlockLevel = 9,
    GoalCountClick = 10,
    GoalComplete = 11,
    ProgressBar = 12, // looped
    GetRewardButton = 13,
    BoosterAchieve = 14,
    BoosterGet = 15,
    SecretLevelBar = 16,
    StarGet = 17,
    ProgressBarChestOpen = 18,
    ChestAppear = 19,
    ChestOpen = 20,
    LockLevelClick = 21,
};

inline constexpr int kSoundTypesCount = 22;

// Every member in value order.
inline constexpr std::array<SoundTypes, kSoundTypesCount> kAllSoundTypes = [] {
    std::array<SoundTypes, kSoundTypesCount> all{};
    for (int i = 0; i < kSoundTypesCount; ++i) {
        all[static_cast<std::size_t>(i)] = static_cast<SoundTypes>(i);
    }
    return all;
}();

// The member's name ("ItemDrag"); "" for a value outside the list.
const char* SoundTypeName(SoundTypes type);
// The clip's resource path ("sounds/take"); "" for a value outside the list.
const char* SoundClipPath(SoundTypes type);
