#pragma once
// The achievement kinds, which daily quests count too. The member names are part of stored keys and of the
// analytics events, so they are spelled exactly as they are and never renamed.
#include <array>
#include <cstdint>
#include <string>

namespace quillmoor::modules::achieves {

enum class AchieveTypes : int32_t {
    Regular_Levels_Total = 0,
    Rare_Levels_Total = 1,
    Vip_Levels_Total = 2,
    Levels_Without_Hints = 3,
    Rare_Levels_Without_Hints = 4,
    Use_N_Hints_In_One_Level = 5,
    Levels_With_Hints = 6,
    Retention = 7,
    Any_Levels_Today = 8,
    Puzzle_Pieces = 9,
    DC_Levels_Total = 10,
    DC_Gold_Cups = 11,
    Any_Levels_Without_Mistakes = 12
};

inline constexpr int kAchieveTypesCount = 13;

// Member names in value order.
inline constexpr std::array<const char*, kAchieveTypesCount> kAchieveTypeNames{"Regular_Levels_Total",
                                                                               "Rare_Levels_Total",
                                                                               "Vip_Levels_Total",
                                                                               "Levels_Without_Hints",
                                                                               "Rare_Levels_Without_Hints",
                                                                               "Use_N_Hints_In_One_Level",
                                                                               "Levels_With_Hints",
                                                                               "Retention",
                                                                               "Any_Levels_Today",
                                                                               "Puzzle_Pieces",
                                                                               "DC_Levels_Total",
                                                                               "DC_Gold_Cups",
                                                                               "Any_Levels_Without_Mistakes"};

// The member name, or the decimal number for a value outside the enumeration.
inline std::string ToString(AchieveTypes type) {
    int v = static_cast<int>(type);
    return v >= 0 && v < kAchieveTypesCount ? std::string(kAchieveTypeNames[static_cast<size_t>(v)])
                                            : std::to_string(v);
}

} // namespace quillmoor::modules::achieves
