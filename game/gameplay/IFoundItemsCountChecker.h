#pragma once
// How many items the strip still holds, for the found counter.
#include "engine/base/Event.h"

namespace quillmoor::gameplay {

class IFoundItemsCountChecker {
public:
    virtual ~IFoundItemsCountChecker() = default;
    // (items left, all items): after the strip is built, after a restore and after every match.
    virtual engine::Event<int, int>& OnItemsCountChangedEvent() = 0;
    // Elements in the strip, plus one while an element is pressed.
    virtual int ItemsLeftCount() const = 0;
    virtual int ItemsAllCount() const = 0;
};

} // namespace quillmoor::gameplay
