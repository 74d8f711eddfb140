#pragma once
// The start contract of the services that the ordered service initializer starts, each awaited for a short
// while at most.
#include "engine/core/Task.h"

class IInitOrderService {
public:
    virtual ~IInitOrderService() = default;
    virtual engine::Task<void> InitService(engine::CancellationToken token) = 0;
};
