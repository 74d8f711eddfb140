#pragma once
// A scene item as the hint and the first-level tutorial see it (GameItem implements it).
#include <string>

#include "engine/base/Math.h"

namespace quillmoor::gameplay {

class ITutorInGameItem {
public:
    virtual ~ITutorInGameItem() = default;
    virtual const std::string& ItemName() const = 0;
    virtual engine::Vec3 WorldPos() const = 0;
    // True once the item's scene object no longer exists.
    virtual bool IsNull() const = 0;
};

} // namespace quillmoor::gameplay
