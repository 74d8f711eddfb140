#pragma once
// The start contract of the game services, awaited without a time limit before the scene "main" loads.
#include "engine/core/Task.h"

class IGameService {
public:
    virtual ~IGameService() = default;
    virtual engine::Task<void> Init(engine::CancellationToken cancelToken) = 0;
};
