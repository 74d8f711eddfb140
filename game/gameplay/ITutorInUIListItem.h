#pragma once
// An element of the item strip as the hint and the tutorial see it.
#include <string>

#include "engine/base/Math.h"

namespace quillmoor::gameplay {

class ITutorInUIListItem {
public:
    virtual ~ITutorInUIListItem() = default;
    // The element's picture in the main camera's world space.
    virtual engine::Vec3 WorldPos() const = 0;
    virtual const std::string& ItemName() const = 0;
    virtual bool IsNull() const = 0;
    virtual int ItemLayer() const = 0;
    // Its scene item exists and takes part in the current layer.
    virtual bool IsInGame() const = 0;
};

} // namespace quillmoor::gameplay
