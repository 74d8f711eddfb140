#pragma once
// What the tutorial hears of the player's actions on the item strip.
#include "engine/base/Event.h"

namespace quillmoor::gameplay {

class ITutorInUIListItem;

class ITutorItemListUIActionChecker {
public:
    virtual ~ITutorItemListUIActionChecker() = default;
    virtual engine::Event<>& OnActionStartedEvent() = 0;
    virtual engine::Event<>& OnActionFinishedEvent() = 0;
    virtual engine::Event<>& OnActionWrongItemDragEvent() = 0;
    virtual engine::Event<ITutorInUIListItem*>& OnActionCorrectItemDragEvent() = 0;
};

} // namespace quillmoor::gameplay
