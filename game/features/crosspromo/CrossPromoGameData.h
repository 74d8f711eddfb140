#pragma once
// One promoted game as the cross-promotion screens use it.
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace quillmoor::modules::crosspromo {

enum class GameElementStates : int {
    NotInstalled = 0,               // the player has not been to the store page
    InstalledAndWaitForReward = 1,  // the player went to the store page; the reward may be claimed
    InstalledAndRewardRecieved = 2, // the reward was granted
};

struct CrossPromoGameData {
    std::shared_ptr<engine::Sprite> UsedSprite; // from the creative bundle; null without one
    std::string GameName;
    std::string StoreUrl;
    std::string PackageName;
    int RewardCount = 0;
    GameElementStates GameStatus = GameElementStates::NotInstalled;
};

} // namespace quillmoor::modules::crosspromo
