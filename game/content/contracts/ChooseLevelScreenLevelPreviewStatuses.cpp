/*
 * Gives each status its enumerator's name, and "" for a number outside the enum, which a cast from
 * a stored integer can produce.
 */
#include "content/contracts/ChooseLevelScreenLevelPreviewStatuses.h"

namespace quillmoor::ui {

const char* ToString(ChooseLevelScreenLevelPreviewStatuses status) {
    switch (status) {
    case ChooseLevelScreenLevelPreviewStatuses::Completed:
        return "Completed";
    case ChooseLevelScreenLevelPreviewStatuses::Active:
        return "Active";
    case ChooseLevelScreenLevelPreviewStatuses::Locked:
        return "Locked";
    }
    return "";
}

} // namespace quillmoor::ui
