#pragma once
// The cross-promotion service under the services root, awaited by the game-services start.
//
// STAND-IN until cross-promotion exists: its start has nothing to wait for and completes at once (the real
// start waits for the cross-promotion configuration, which may never answer).
#include "core/startup/IGameService.h"
#include "engine/core/Component.h"

namespace quillmoor::modules::crosspromo {

class CrossPromoManager : public engine::Component, public IGameService {
public:
    engine::Task<void> Init(engine::CancellationToken cancelToken) override;
};

} // namespace quillmoor::modules::crosspromo
