#pragma once
// The pointing hand as the tutorial drives it. Positions are world positions in the UI's space.
#include <functional>

#include "engine/base/Math.h"

namespace quillmoor::gameplay {

class ITutorArrow {
public:
    virtual ~ITutorArrow() = default;
    virtual void StartAnimMoveLoop(engine::Vec3 start, engine::Vec3 finish) = 0;
    virtual void StartAnimMoveOnce(engine::Vec3 start, engine::Vec3 finish,
                                   std::function<void()> complete) = 0;
    virtual void Hide() = 0;
    virtual void Deactivate() = 0;
};

} // namespace quillmoor::gameplay
