#pragma once
// The small enumerations whose member names fill game-event parameters. They sit with the contracts because
// the app core raises events that carry them (through AppCoreEvents) as well as the analytics catalogue.

enum class PopupShowTypes {
    settings = 0,
    gdpr = 1,
    new_section = 2,
    hint_ad = 4,
    hints3_ad = 5,
    save_found_base = 6,
    save_found_confirm = 7,
    save_found_success = 8,
    save_found_fail = 9
};
enum class PopupShowStatus { show = 0, autoshow = 1, go = 2, close = 3 };
enum class ABGroupActionTypes { Add = 0, Remove = 1 };
enum class BoosterActionTypes { get = 0, use = 1 };
enum class BoosterActionReasonTypes { ads = 0, use = 1, inapp = 2, free = 3 };
enum class BoosterActionNameTypes { hint = 0, freeze_time = 1 };

const char* ToString(PopupShowTypes v);
const char* ToString(PopupShowStatus v);
const char* ToString(ABGroupActionTypes v);
const char* ToString(BoosterActionTypes v);
const char* ToString(BoosterActionReasonTypes v);
const char* ToString(BoosterActionNameTypes v);
