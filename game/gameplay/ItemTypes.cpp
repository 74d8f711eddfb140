/*
 * Checks and names item types with two switches that have to list the same kinds.
 */
#include "gameplay/ItemTypes.h"

namespace quillmoor::gameplay {

bool IsKnownItemType(ItemTypes type) {
    switch (type) {
    case ItemTypes::BG:
    case ItemTypes::BG_Sketch:
    case ItemTypes::Game:
    case ItemTypes::Sketch:
    case ItemTypes::Animation:
        return true;
    // An int cast to the enum can hold a number without an enumerator, so 7 lands here just as 255
    // does.
    default:
        return false;
    }
}

std::string_view ItemTypeName(ItemTypes type) {
    switch (type) {
    case ItemTypes::BG:
        return "BG";
    case ItemTypes::BG_Sketch:
        return "BG_Sketch";
    case ItemTypes::Game:
        return "Game";
    case ItemTypes::Sketch:
        return "Sketch";
    case ItemTypes::Animation:
        return "Animation";
    default:
        return "WrongType";
    }
}

} // namespace quillmoor::gameplay
