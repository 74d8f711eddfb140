#pragma once
// The consent flow that the start-up awaits before any other service starts: the game's own GDPR notice
// (one accept button), then the consent-management platform, then the tracking-permission step (nothing to
// show on this platform). Nothing is handed to an analytics, attribution or social service before the flow
// has finished (FlowFinished). The flow waits for the player as long as the notice or the platform's dialog
// is on screen; only the platform's own initialisation is bounded (8 s). Main thread only.
#include <functional>

#include "engine/core/Task.h"

namespace quillmoor::services {

class ConsentFlowManager {
public:
    using Flow = std::function<engine::Task<void>(engine::CancellationToken)>;

    // The flow; called once by the services root with its destruction token. A cancelled token ends it at
    // the next step or frame without effect.
    static engine::Task<void> Init(engine::CancellationToken token);
    // The GDPR notice was passed in this process (the ad mediation takes it as the user's consent).
    static bool ConsentAccepted() { return s_gdprAccepted; }
    // The flow has run to its end in this process.
    static bool FlowFinished() { return s_flowFinished; }

    // The settings popup's privacy button: shown only when this is true.
    static bool CanShowUsercentricCMPPrivacyOptionsForm();
    // Shows the consent platform's first layer again (from the settings popup, while online).
    static engine::Task<void> ShowUserCentricCMPPrivacyOptionsForm(engine::CancellationToken token);
    // The platform step was skipped because the user's country is not listed: the analytics start-up grants
    // the suite's consents itself.
    static bool ForceSetFirebaseConsents();

    // Runs `flow` in place of the three steps (tests: a flow that waits, fails or never ends); empty
    // restores.
    static void SetFlowForTests(Flow flow);
    // Marks the flow finished (or not) without running it (tests of the services behind it).
    static void SetFinishedForTests(bool finished) { s_flowFinished = finished; }
    static void ResetForTests();

private:
    static engine::Task<void> TryGDPR(engine::CancellationToken token);
    static engine::Task<void> TryUserCentricCMP(engine::CancellationToken token);
    static engine::Task<void> TryATT(engine::CancellationToken token);

    static inline bool s_gdprAccepted = false;
    static inline bool s_flowFinished = false;
};

} // namespace quillmoor::services
