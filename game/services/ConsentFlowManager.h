#pragma once
// The consent flow that the start-up awaits before any other service starts: the game's own notice, then
// the consent-management platform, then the tracking-permission step.
//
// STAND-IN until the consent flow exists: there is no notice and no platform to ask, so Init completes at
// once, as the real flow does when the notice was accepted before and the platform has nothing to collect.
// Tests may put a flow of their own in its place.
#include <functional>

#include "engine/core/Task.h"

namespace quillmoor::services {

class ConsentFlowManager {
public:
    using Flow = std::function<engine::Task<void>(engine::CancellationToken)>;

    // The flow; called once by the services root with its destruction token.
    static engine::Task<void> Init(engine::CancellationToken token);
    // Whether the notice step was passed in this process (the ad mediation takes it as the user's consent).
    static bool ConsentAccepted() { return s_gdprAccepted; }

    // Runs `flow` in place of the stand-in's (tests: a flow that waits, fails or never ends); empty restores.
    static void SetFlowForTests(Flow flow);
    static void ResetForTests();

private:
    static inline bool s_gdprAccepted = false;
};

} // namespace quillmoor::services
