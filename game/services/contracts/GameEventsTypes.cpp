#include "services/contracts/GameEventsTypes.h"

const char* ToString(PopupShowTypes v) {
    switch (v) {
    case PopupShowTypes::settings:
        return "settings";
    case PopupShowTypes::gdpr:
        return "gdpr";
    case PopupShowTypes::new_section:
        return "new_section";
    case PopupShowTypes::hint_ad:
        return "hint_ad";
    case PopupShowTypes::hints3_ad:
        return "hints3_ad";
    case PopupShowTypes::save_found_base:
        return "save_found_base";
    case PopupShowTypes::save_found_confirm:
        return "save_found_confirm";
    case PopupShowTypes::save_found_success:
        return "save_found_success";
    case PopupShowTypes::save_found_fail:
        return "save_found_fail";
    }
    return "";
}

const char* ToString(PopupShowStatus v) {
    switch (v) {
    case PopupShowStatus::show:
        return "show";
    case PopupShowStatus::autoshow:
        return "autoshow";
    case PopupShowStatus::go:
        return "go";
    case PopupShowStatus::close:
        return "close";
    }
    return "";
}

const char* ToString(ABGroupActionTypes v) {
    return v == ABGroupActionTypes::Add ? "Add" : "Remove";
}

const char* ToString(BoosterActionTypes v) {
    return v == BoosterActionTypes::get ? "get" : "use";
}

const char* ToString(BoosterActionReasonTypes v) {
    switch (v) {
    case BoosterActionReasonTypes::ads:
        return "ads";
    case BoosterActionReasonTypes::use:
        return "use";
    case BoosterActionReasonTypes::inapp:
        return "inapp";
    case BoosterActionReasonTypes::free:
        return "free";
    }
    return "";
}

const char* ToString(BoosterActionNameTypes v) {
    return v == BoosterActionNameTypes::hint ? "hint" : "freeze_time";
}
