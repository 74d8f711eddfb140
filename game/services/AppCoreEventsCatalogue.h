#pragma once
// The app core's events sent through the game-event catalogue; the start-up wiring installs one.
#include "services/contracts/AppCoreEvents.h"

namespace quillmoor::services {

class AppCoreEventsCatalogue final : public IAppCoreEvents {
public:
    void AbGroupMain(ABGroupActionTypes action, const std::string& abGroupMainName) override;
    void BoosterAction(BoosterActionTypes action, BoosterActionReasonTypes reason, int value,
                       BoosterActionNameTypes boosterName) override;
    void PopupShow(PopupShowTypes type, PopupShowStatus status) override;
};

} // namespace quillmoor::services
