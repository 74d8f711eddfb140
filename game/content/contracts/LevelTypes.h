#pragma once
// The kinds of levels. The numbers are stored on the device (level statuses, saved progress) and the
// lower-case names name records and cache folders, so neither may change.
#include <array>
#include <string>

enum class LevelTypes : int {
    Regular = 0,
    Rare = 1,
    Vip = 2,
    Fantasy = 3,
    Mistery = 4,
    DailyQuests = 254,
    DailyChallenges = 255
};

// Every member in value order.
inline constexpr std::array<LevelTypes, 7> kAllLevelTypes{
    LevelTypes::Regular,        LevelTypes::Rare,    LevelTypes::Vip,
    LevelTypes::Fantasy,        LevelTypes::Mistery, LevelTypes::DailyQuests,
    LevelTypes::DailyChallenges};

// Types above this value are built by the daily features themselves; walks over the level catalogue skip
// them.
inline constexpr int kLastCatalogueLevelType = 200;

inline bool IsCatalogueLevelType(LevelTypes type) {
    return static_cast<int>(type) <= kLastCatalogueLevelType;
}

// The member name ("Rare"), or the decimal number for a value outside the enumeration.
std::string ToString(LevelTypes type);
