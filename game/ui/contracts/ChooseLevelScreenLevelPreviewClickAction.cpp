/*
 * Names a card action as text; any value other than View gives "Play".
 */
#include "ui/contracts/ChooseLevelScreenLevelPreviewClickAction.h"

namespace quillmoor::ui {

const char* ToString(ChooseLevelScreenLevelPreviewClickAction action) {
    return action == ChooseLevelScreenLevelPreviewClickAction::View ? "View" : "Play";
}

} // namespace quillmoor::ui
