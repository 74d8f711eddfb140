#pragma once
// What the hint and the tutorial ask of a level scene (and of the gameplay controller, which forwards it).
#include <string>

namespace quillmoor::gameplay {

class ITutorInGameItem;

class ITutorItemsInGame {
public:
    virtual ~ITutorItemsInGame() = default;
    // The first Game item, in list order, not found yet and on the current layer; null when none.
    virtual ITutorInGameItem* GetActiveItem() = 0;
    // The first Game item of that name, found or not; null when absent.
    virtual ITutorInGameItem* GetActiveItemByName(const std::string& name) = 0;
};

} // namespace quillmoor::gameplay
