#pragma once
// The idle-player panel as the level session drives it. The panel itself is a component of the level's
// interface (its template "prefabs/Gameplay/PlayerStupidPanel", which the level's canvas hosts); the ads
// install this entry point. `onShow` (may be empty) runs each time the offer slides in.
#include <functional>

namespace quillmoor::ads {

class IPlayerStupidPanel {
public:
    virtual ~IPlayerStupidPanel() = default;
    // After a level's start animation: the level's offer count back to 0, then a fresh idle check.
    virtual void OnNewLevelStarted(std::function<void()> onShow) = 0;
    // After every found item: the idle check starts again.
    virtual void OnSuccessMove(std::function<void()> onShow) = 0;
    // At the last item, on completion, on leaving and on a restart: no check, the panel hidden.
    virtual void OnLevelEnded() = 0;

    // Not owned; null uninstalls. Main thread only.
    static void Install(IPlayerStupidPanel* panel) { s_installed = panel; }
    static IPlayerStupidPanel* Current() { return s_installed; }

private:
    static inline IPlayerStupidPanel* s_installed = nullptr;
};

} // namespace quillmoor::ads
