#pragma once
// How the play frame appears when a level starts (GlobalGameData::StartLevelBorderAnimationType). Only
// ShowWithAlpha changes anything; any other configured number behaves as Default.
namespace quillmoor::gameplay {
enum class StartLevelBorderAnimationTypes : int {
    Default = 0,      // the frame is there from the start; the curtain's direction alternates by level
    ShowWithAlpha = 1 // the frame fades in with the curtain's dissolve
};
} // namespace quillmoor::gameplay
