#pragma once
// The game events that the app core's own state raises (cohort changes, hint use, the cloud-save popups). The
// analytics catalogue sits above the core, so the core reports through this interface; the start-up wiring
// installs the catalogue's implementation. Until then (and in tests that install none) the events go nowhere.
#include <string>

#include "services/contracts/GameEventsTypes.h"

class IAppCoreEvents {
public:
    virtual ~IAppCoreEvents() = default;
    virtual void AbGroupMain(ABGroupActionTypes action, const std::string& abGroupMainName) = 0;
    virtual void BoosterAction(BoosterActionTypes action, BoosterActionReasonTypes reason, int value,
                               BoosterActionNameTypes boosterName) = 0;
    virtual void PopupShow(PopupShowTypes type, PopupShowStatus status) = 0;
};

class AppCoreEvents {
public:
    // Not owned; null uninstalls. Main thread only.
    static void Install(IAppCoreEvents* events);
    // The installed reporter, or one that drops every event.
    static IAppCoreEvents& Current();
};
