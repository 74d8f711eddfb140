#pragma once
// A level's status as the level status store keeps it (stored as the integer) and the level cards show it.
namespace quillmoor::ui {
enum class ChooseLevelScreenLevelPreviewStatuses : int { Completed = 0, Active = 1, Locked = 2 };
const char* ToString(ChooseLevelScreenLevelPreviewStatuses status);
} // namespace quillmoor::ui
