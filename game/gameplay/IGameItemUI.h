#pragma once
// A scene item as the item strip sees it (GameItem implements it).
#include <memory>
#include <string>

#include "engine/base/Math.h"

namespace engine {
class Sprite;
}

namespace quillmoor::gameplay {

class IGameItemUI {
public:
    virtual ~IGameItemUI() = default;
    virtual const std::string& ItemName() const = 0;
    virtual int ItemLayer() const = 0;
    virtual std::shared_ptr<engine::Sprite> CurrentSprite() const = 0;
    // The item's world position projected into screen pixels by the game camera of the scene prepared
    // last (only meaningful once a scene has been prepared for play).
    virtual engine::Vec2 CenteredScreenPos() const = 0;
    virtual bool IsInGame() const = 0;
};

} // namespace quillmoor::gameplay
