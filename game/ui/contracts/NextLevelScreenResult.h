#pragma once
// What the player chose on a level-complete screen.
namespace quillmoor::ui {
enum class NextLevelScreenResult : int {
    Next = 0,
    Home = 1,
    StartPlayDailyQuest = 2,
    ContinueClick = 3,
    DebugNext = 255
};
const char* ToString(NextLevelScreenResult result);
} // namespace quillmoor::ui
