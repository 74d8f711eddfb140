#pragma once
// The social network SDK's start-up, one of the ordered start-up services. Starts the SDK once on a host of
// its own (a start already running only queues its caller), sends the app-activation event when it started,
// and answers every caller with the result; a later call after a failure tries again. While the SDK shows a
// screen of its own over the game, game time is paused.
#include <functional>
#include <vector>

#include "core/startup/IInitOrderService.h"
#include "engine/core/Component.h"

namespace quillmoor::services {

class FBSDKInitializer : public engine::Component, public IInitOrderService {
public:
    engine::Task<void> InitService(engine::CancellationToken token) override;
    static void InitFBSDK(std::function<void(bool)> callback);
    static bool InitInProcess() { return initInProcess; }
    static void ResetForTests();

private:
    static engine::Routine initFBSDK();
    static inline bool initInProcess = false;
    static inline std::vector<std::function<void(bool)>> callbacks;
};

} // namespace quillmoor::services
