/*
 * Turns a level-complete choice into the text of its enumerator, through a switch without a
 * default.
 */
#include "ui/contracts/NextLevelScreenResult.h"

namespace quillmoor::ui {

const char* ToString(NextLevelScreenResult result) {
    switch (result) {
    case NextLevelScreenResult::Next:
        return "Next";
    case NextLevelScreenResult::Home:
        return "Home";
    case NextLevelScreenResult::StartPlayDailyQuest:
        return "StartPlayDailyQuest";
    case NextLevelScreenResult::ContinueClick:
        return "ContinueClick";
    case NextLevelScreenResult::DebugNext:
        return "DebugNext";
    }
    // Reached only by a number outside the enumerators, such as 4.
    return "";
}

} // namespace quillmoor::ui
