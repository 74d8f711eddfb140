#pragma once
// What a sprite of a level scene is to the game; stored as an int in the scene bundle.
#include <string_view>

namespace quillmoor::gameplay {

enum class ItemTypes : int {
    BG = 0,        // the full-colour background, revealed at the finish
    BG_Sketch = 1, // the background's pencil sketch
    Game = 2,      // an item to find
    Sketch = 3,    // a Game item's pencil sketch, with the item's name
    Animation = 4, // a sprite of the finish animation (the default)
    WrongType = 255,
};

// One of the five kinds above (WrongType and any other number are not).
bool IsKnownItemType(ItemTypes type);
// BG_Sketch and Sketch.
inline bool IsSketchType(ItemTypes type) {
    return type == ItemTypes::BG_Sketch || type == ItemTypes::Sketch;
}
// "BG", "Game", ...; "WrongType" for anything else.
std::string_view ItemTypeName(ItemTypes type);

} // namespace quillmoor::gameplay
