#pragma once
// The start of the game services (the level-content downloader, the cross-promotion manager) as the services
// root awaits it before the scene "main" loads.
#include "engine/core/Task.h"

class IGameServices {
public:
    virtual ~IGameServices() = default;
    virtual engine::Task<void> Init(engine::CancellationToken cancelToken) = 0;
};
