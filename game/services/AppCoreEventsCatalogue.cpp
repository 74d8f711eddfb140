/*
 * Forwards the app core's event calls to the matching static senders of
 * GameEventsAnalyticsManager. Arguments pass through unchanged and in the same order, and the
 * class keeps no state, so nothing is filtered, counted or delayed on this side.
 */
#include "services/AppCoreEventsCatalogue.h"

#include "services/GameEventsAnalyticsManager.h"

namespace quillmoor::services {

void AppCoreEventsCatalogue::AbGroupMain(ABGroupActionTypes action, const std::string& abGroupMainName) {
    GameEventsAnalyticsManager::SendEvent__ab_group_main(action, abGroupMainName);
}

void AppCoreEventsCatalogue::BoosterAction(BoosterActionTypes action, BoosterActionReasonTypes reason,
                                           int value, BoosterActionNameTypes boosterName) {
    GameEventsAnalyticsManager::SendEvent__booster_action(action, reason, value, boosterName);
}

void AppCoreEventsCatalogue::PopupShow(PopupShowTypes type, PopupShowStatus status) {
    GameEventsAnalyticsManager::SendEvent__popup_show(type, status);
}

} // namespace quillmoor::services
