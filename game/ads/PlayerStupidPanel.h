#pragma once
// The idle-player hint panel: offered after a while of play without a found item, when a rewarded ad for
// the gameplay hint is ready.
//
// STAND-IN until the offers exist: no rewarded ad is ever ready (AdsManager has no provider), so the idle
// check never shows the panel and `onShow` is never called. The calls keep the state callers can observe.
#include <functional>

namespace quillmoor::ads {

class PlayerStupidPanel {
public:
    // Resets the per-level show count, hides the panel and starts the idle check.
    static void OnNewLevelStarted(std::function<void()> onShow);
    // Restarts the idle check.
    static void OnSuccessMove(std::function<void()> onShow);
    // Stops the idle check and hides the panel.
    static void OnLevelEnded();

    static bool IsIdleCheckRunning();
};

} // namespace quillmoor::ads
