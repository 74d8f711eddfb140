#pragma once
// What a level card asks for: the finished picture or a game.
namespace quillmoor::ui {
enum class ChooseLevelScreenLevelPreviewClickAction : int { View = 0, Play = 1 };
const char* ToString(ChooseLevelScreenLevelPreviewClickAction action);
} // namespace quillmoor::ui
