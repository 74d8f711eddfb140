/*
 * Maps a level type to its member name; LevelDiff::GetLvlType lower-cases that name to match
 * records, so a changed spelling here breaks the match.
 */
#include "content/contracts/LevelTypes.h"

std::string ToString(LevelTypes type) {
    switch (type) {
    case LevelTypes::Regular:
        return "Regular";
    case LevelTypes::Rare:
        return "Rare";
    case LevelTypes::Vip:
        return "Vip";
    case LevelTypes::Fantasy:
        return "Fantasy";
    case LevelTypes::Mistery:
        return "Mistery";
    case LevelTypes::DailyQuests:
        return "DailyQuests";
    case LevelTypes::DailyChallenges:
        return "DailyChallenges";
    }
    // A value cast from outside the enumeration lands here: 7 gives "7".
    return std::to_string(static_cast<int>(type));
}
