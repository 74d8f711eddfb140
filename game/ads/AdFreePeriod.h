#pragma once
// The ad-free period that rewarded ads can earn, as the ads manager sees it: whether one runs now, and the
// event raised when one begins (the banner goes then). The offer that runs the period installs its check and
// raises the event; until it does, no period ever runs.
#include "engine/base/Event.h"

namespace quillmoor::ads {

class AdFreePeriod {
public:
    using Check = bool (*)();
    // Null uninstalls. Main thread only.
    static void InstallCheck(Check check) { s_check = check; }
    static bool IsInTimerNow() { return s_check && s_check(); }
    static inline engine::Event<> OnTimerStartedEvent;

private:
    static inline Check s_check = nullptr;
};

} // namespace quillmoor::ads
