#pragma once
// One item dropped without a match on one layer of a level scene, with how often. The gameplay controller
// keeps these records and hands the most-missed one of each layer to the level-finish events, which send one
// parameter per layer ("layer{Layer}_top_wrong_try" = ItemName).
#include <string>

namespace quillmoor::gameplay {

struct TopWrongItem {
    std::string ItemName; // the item dropped without a match
    int Layer = 0;        // the scene's current layer when the record was made
    int Count = 0;        // drops without a match of that item on that layer
};

} // namespace quillmoor::gameplay
