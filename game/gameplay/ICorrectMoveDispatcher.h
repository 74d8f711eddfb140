#pragma once
// A level scene as its in-level interstitials module sees it.
#include "engine/base/Event.h"

namespace quillmoor::gameplay {

class ICorrectMoveDispatcher {
public:
    virtual ~ICorrectMoveDispatcher() = default;
    // Raised after each found item's find animation has ended.
    virtual engine::Event<>& OnGameCorrectMoveEvent() = 0;
    // Game items not found yet.
    virtual int CurrentActiveGameItemsCnt() const = 0;
    // Every Game item of the level.
    virtual int GameItemsCntOnStart() const = 0;
};

} // namespace quillmoor::gameplay
