#include "ads/PlayerStupidPanel.h"

namespace quillmoor::ads {

namespace {
bool s_idleCheckRunning = false;
} // namespace

void PlayerStupidPanel::OnNewLevelStarted(std::function<void()> /*onShow*/) {
    s_idleCheckRunning = true;
}

void PlayerStupidPanel::OnSuccessMove(std::function<void()> /*onShow*/) {
    s_idleCheckRunning = true;
}

void PlayerStupidPanel::OnLevelEnded() {
    s_idleCheckRunning = false;
}

bool PlayerStupidPanel::IsIdleCheckRunning() {
    return s_idleCheckRunning;
}

} // namespace quillmoor::ads
