#pragma once
// The static UI facade as the app core, content and gameplay call it.
//
// STAND-IN until the screens and the UI toolkit exist: nothing is drawn. Every operation with a completion
// calls it exactly once, at once, answering as the real screen does when it has nothing to show (the main
// loop waits on these callbacks). The splash is the exception: once a live splash has registered through
// SetGamePrestartScreen, the two splash operations forward to it. The observable state (game mode, fader,
// level library) is kept so that callers can be tested against it.
#include <functional>
#include <memory>
#include <vector>

#include "content/contracts/LevelTypes.h"
#include "content/contracts/NeedLoadLevelScreenOkClickType.h"
#include "core/startup/IGamePrestartScreen.h"
#include "ui/PreloaderScreen.h"
#include "ui/contracts/ChooseLevelScreenLevelPreviewClickAction.h"
#include "ui/contracts/IUIManager.h"
#include "ui/contracts/NextLevelScreenResult.h"

namespace engine {
class Sprite;
class Transform;
} // namespace engine

namespace quillmoor::modules::dq {
class IDQPanelChangeValuesAnimateStarter;
}

namespace quillmoor::ui {

class UIManager {
public:
    using LevelSelectedCallback = std::function<void(int level, LevelTypes type, LevelTypes section,
                                                     ChooseLevelScreenLevelPreviewClickAction action,
                                                     std::shared_ptr<engine::Sprite> preview)>;
    using NextLevelStateCallback = std::function<void(
        NextLevelScreenResult result, modules::dq::IDQPanelChangeValuesAnimateStarter* starter)>;

    // The game-UI and back canvases together.
    static void ActivateGameMode(bool activate);

    // [Level library] Stand-in: onInitComplete at once; picks come only through StandInPickLevel.
    static void ShowChooseLevelScreen(int curLevel, std::function<void()> onInitComplete,
                                      LevelSelectedCallback onLevelSelectedCallback);
    static void StartChooseLevelScreen();
    static void HideChooseLevelScreen();
    static void UpdateChooseLevelScreen(int level);
    // Reports a pick to the shown library's callback, as a card would (tests, scripted runs). False when no
    // library is shown.
    static bool StandInPickLevel(int level, LevelTypes type, LevelTypes section,
                                 ChooseLevelScreenLevelPreviewClickAction action);

    // [Level complete] Stand-in: answers Home once, at once, with no animation starter (the panel without
    // daily quests answers Home to its Continue).
    static void ShowNextLevelState(bool withoutQuestPanel, bool dailyQuestCompletedMode,
                                   NextLevelStateCallback complete);
    // Stand-in: the popup's own rules never let it show; onClose at once.
    static void ShowRateScreen(std::function<void()> onClose);

    // [Preloader and download popups]
    static PreloaderScreen* GetPreloaderScreen();
    // Stand-in: answers at once, Close unless a script of answers was set (no player can press Ok).
    static void ShowNeedLoadLevelScreenForDlc(std::function<void(NeedLoadLevelScreenOkClickType)> callback);
    // STAND-IN test hook: the answers of the next shows of the need-to-download popup, in order; the last one
    // repeats. Empty: Close. Each show is logged "[UIManager::ShowNeedLoadLevelScreenForDlc] shown; answer:
    // ..".
    static void SetStandInNeedLoadAnswers(std::vector<NeedLoadLevelScreenOkClickType> answers);
    static int StandInNeedLoadShows();
    static void HideNeedLoadLevelScreen(std::function<void()> complete);
    // Stand-in: the offline lock's rule never holds; complete at once.
    static void ShowNeedLoadLevelScreenFake(std::function<void()> complete);

    // [Pre-start splash] Forwarded to the live splash; complete at once without one.
    static void HideGamePrestartScreen(std::function<void()> complete);
    static void GamePrestartScreenSetProgress(float curVal, float nextVal, float duration,
                                              std::function<void()> complete);
    // The splash registers itself while it is the live one (null clears). A splash that is an engine object
    // is forgotten when destroyed.
    static void SetGamePrestartScreen(IGamePrestartScreen* splash);
    static IGamePrestartScreen* LiveGamePrestartScreen();

    // [Fader] Stand-in: no fade, so every completion comes at once.
    static void ShowFaderNow();
    static void ShowFaderNow(float preloaderDelay, std::function<void()> complete);
    static void ShowFader(float duration, float animPreloaderDelay, std::function<void()> complete);
    static void HideFader(std::function<void()> complete);

    // The consent canvas's transform, under which the cloud-save popups are created; null until set.
    static engine::Transform* GDPRCanvasTransform();
    static void SetGDPRCanvasTransform(engine::Transform* transform);

    // [Observable state]
    static bool IsGameModeActive();
    static bool IsFaderShown();
    static bool IsChooseLevelScreenShown();
    static void ResetForTests();

    // These operations as the areas below the screens reach them; the start-up wiring installs it.
    static IUIManager& Facade();
};

} // namespace quillmoor::ui
