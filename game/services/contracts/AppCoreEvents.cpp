/*
 * Holds one replaceable event receiver behind a static pointer and falls back to a receiver with
 * empty methods.
 */
#include "services/contracts/AppCoreEvents.h"

namespace {

class DroppedEvents final : public IAppCoreEvents {
public:
    void AbGroupMain(ABGroupActionTypes, const std::string&) override {}
    void BoosterAction(BoosterActionTypes, BoosterActionReasonTypes, int, BoosterActionNameTypes) override {}
    void PopupShow(PopupShowTypes, PopupShowStatus) override {}
};

IAppCoreEvents* s_installed = nullptr;

} // namespace

void AppCoreEvents::Install(IAppCoreEvents* events) {
    s_installed = events;
}

IAppCoreEvents& AppCoreEvents::Current() {
    static DroppedEvents dropped;
    // Chosen anew on each call, so a reference kept across Install still points to the earlier
    // receiver.
    return s_installed ? *s_installed : dropped;
}
