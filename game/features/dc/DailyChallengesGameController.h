#pragma once
// The session flow of a daily-challenge day. So far only the gameplay controller that its sessions use,
// which the main loop sets when it starts.
namespace quillmoor::gameplay {
class GamePlayController;
}

namespace quillmoor::modules::dc {

class DailyChallengesGameController {
public:
    static inline gameplay::GamePlayController* s_gamePlayController = nullptr;
};

} // namespace quillmoor::modules::dc
