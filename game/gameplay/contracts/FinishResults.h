#pragma once
// How a level session ended, as the gameplay controller reports it to the flow that started it. The
// controller itself raises Success (the picture was completed, after the finish animation), Exit (the player
// left) and RestartByPause (the debug restart); the others exist for older callers and are never raised.
namespace quillmoor::gameplay {

enum class FinishResults : int {
    FailTime = 0,
    RestartByPause = 1,
    RestartByBomb = 2,
    RestartByTime = 3,
    Success = 4,
    Next = 5,
    Exit = 6
};

} // namespace quillmoor::gameplay
