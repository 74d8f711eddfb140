#pragma once
// The new-install milestone events (levels completed, play time, ads watched in the first day and week).
// A component under the services root and one of the ordered start-up services; the services root hands it
// the ads manager as its ad-watch dispatcher before the services start.
//
// STAND-IN until the milestone events exist: it keeps the dispatcher it is given and its ordered start
// completes at once; no milestone is collected or sent.
#include "core/startup/IInitOrderService.h"
#include "engine/core/Component.h"

namespace quillmoor::ads {
class IAdsWatchDispatcher;
}

namespace quillmoor::services {

class CustomEventsHandlerManager : public engine::Component, public IInitOrderService {
public:
    ads::IAdsWatchDispatcher* mAdsWatchDispatcher = nullptr; // set by the services root or SetupDI

    void SetupDI(ads::IAdsWatchDispatcher* adsWatchDispatcher) { mAdsWatchDispatcher = adsWatchDispatcher; }
    engine::Task<void> InitService(engine::CancellationToken token) override;
};

} // namespace quillmoor::services
