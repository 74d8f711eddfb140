#pragma once
// The UI facade as the areas below the screens (content delivery, gameplay) reach it: the shared preloader,
// the need-to-download popup, the fader and the game mode. The screens implement it (UIManager's operations
// of the same names) and the start-up wiring installs it; the wiring and the main loop, which sit above the
// screens, call UIManager itself.
//
// Every operation with a completion calls it exactly once (at once when there is nothing to show).
#include <cstdint>
#include <functional>

#include "content/contracts/NeedLoadLevelScreenOkClickType.h"

// The shared blocking preloader popup.
class IPreloaderScreen {
public:
    virtual ~IPreloaderScreen() = default;
    // The percent bar (starting at 0) in place of the spinner, appearing after `delay` seconds;
    // `hideAfterSecs` -1: never hides by itself.
    virtual void ShowProgress(float delay, float hideAfterSecs) = 0;
    // 0..100; visibility unchanged.
    virtual void SetProgressValue(int percent) = 0;
    // Hides it and calls `complete` (may be empty) exactly once; the preloader is gone afterwards.
    virtual void Hide(std::function<void()> complete) = 0;
    // A number of this preloader that no later one shares (0: none), so that a flow can tell its preloader
    // from one made after it even at the same address.
    virtual uint64_t InstanceId() const { return 0; }
};

class IUIManager {
public:
    virtual ~IUIManager() = default;

    // The game-UI and back canvases together.
    virtual void ActivateGameMode(bool activate) = 0;

    // The one shared preloader, created on first use; null when none can be made.
    virtual IPreloaderScreen* GetPreloaderScreen() = 0;
    // The need-to-download popup in its download form: Ok answers Ok once and leaves it shown; Close (or a
    // hide by other means while unanswered) answers Close and hides it.
    virtual void ShowNeedLoadLevelScreenForDlc(
        std::function<void(quillmoor::ui::NeedLoadLevelScreenOkClickType)> callback) = 0;
    virtual void HideNeedLoadLevelScreen(std::function<void()> complete) = 0;
    // The offline lock: complete once the lock is lifted, or at once when its rule does not hold.
    virtual void ShowNeedLoadLevelScreenFake(std::function<void()> complete) = 0;

    // The full-screen fader.
    virtual void ShowFaderNow(float preloaderDelay, std::function<void()> complete) = 0;
    virtual void ShowFader(float duration, float animPreloaderDelay, std::function<void()> complete) = 0;
    virtual void HideFader(std::function<void()> complete) = 0;

    // Hides the shared preloader when the live one is the one of `instanceId` (IPreloaderScreen::InstanceId:
    // a flow that ends hides what it showed, never a preloader shown later by someone else); `complete` once
    // either way. See ScopedPreloader.
    virtual void HidePreloaderIfCurrent(uint64_t instanceId, std::function<void()> complete) {
        (void)instanceId;
        if (complete) {
            complete();
        }
    }

    // Not owned; null uninstalls. Main thread only.
    static void Install(IUIManager* ui) { s_installed = ui; }
    static IUIManager* Current() { return s_installed; }

private:
    static inline IUIManager* s_installed = nullptr;
};
