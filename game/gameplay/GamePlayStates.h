#pragma once
// The gameplay HUD's states (GamePlayUI::SetState).
namespace quillmoor::gameplay {
enum class GamePlayStates : int {
    Menu = 0,
    ChooseLevel = 1,
    Game = 2,
    FinishPreview = 3,
    Finish = 4,
    PreFinish = 5
};
const char* ToString(GamePlayStates state);
} // namespace quillmoor::gameplay
