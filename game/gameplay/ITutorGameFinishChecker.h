#pragma once
// What the tutorial watches to end its run with the level: raised when a level session ends (won, left or
// restarted). The gameplay controller implements it.
#include "engine/base/Event.h"

namespace quillmoor::gameplay {

class ITutorGameFinishChecker {
public:
    virtual ~ITutorGameFinishChecker() = default;
    virtual engine::Event<>& OnGameFinishEvent() = 0;
};

} // namespace quillmoor::gameplay
