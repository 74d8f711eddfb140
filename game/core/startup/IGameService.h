#pragma once
// The start contract of the game services, awaited one after another before the scene "main" loads (each for
// a bounded time: see GameServices).
#include "engine/core/Task.h"

class IGameService {
public:
    virtual ~IGameService() = default;
    virtual engine::Task<void> Init(engine::CancellationToken cancelToken) = 0;
};
