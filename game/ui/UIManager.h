#pragma once
// The static facade of the user interface. One object of the main scene carries the UIManager component
// (the UI root: the game, back, main, popups and preloader canvases, the containers, the fader with its
// spinner, the two input blockers); when it wakes it becomes the instance every static operation works
// through, and it checks that every view template of ViewPaths exists and builds (a missing one is logged as
// an error at start-up). The consent canvas of the services root is reached through GDPRCanvasTransform.
//
// Without a UI root (tests of the lower areas, a scene without one) the operations keep their observable
// state and answer at once as a screen with nothing to show would: Close from the download question, the
// fader's completions at once, no preloader.
//
// Not built yet, answered as stand-ins: the level library (its picks come through StandInPickLevel), the
// level-complete screens (Home at once).
//
// Index: [Template fields] [Containers and blockers] [Level library] [Level complete] [Popups]
//        [Preloader and download popup] [Pre-start splash] [Fader] [Observable state] [Life cycle]
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "content/contracts/LevelTypes.h"
#include "content/contracts/NeedLoadLevelScreenOkClickType.h"
#include "core/startup/IGamePrestartScreen.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/NewLevelsSectionUnlockedScreen.h"
#include "ui/contracts/ChooseLevelScreenLevelPreviewClickAction.h"
#include "ui/contracts/IUIManager.h"
#include "ui/contracts/NextLevelScreenResult.h"
#include "ui/toolkit/UIScreenFactoryAbstract.h"

namespace engine {
class Canvas;
class FieldVisitor;
class RectTransform;
class Sprite;
class Transform;
} // namespace engine

namespace quillmoor::modules::dq {
class IDQPanelChangeValuesAnimateStarter;
}

namespace quillmoor::ui {

class ChooseLevelScreenV2;
class GlobalBackground;
class NeedLoadLevelFactory;
class SectionMainDCSelectorBottomPanel;
class PreloaderScreen;

class UIManager : public engine::Component {
public:
    using LevelSelectedCallback = std::function<void(int level, LevelTypes type, LevelTypes section,
                                                     ChooseLevelScreenLevelPreviewClickAction action,
                                                     std::shared_ptr<engine::Sprite> preview)>;
    using NextLevelStateCallback = std::function<void(
        NextLevelScreenResult result, modules::dq::IDQPanelChangeValuesAnimateStarter* starter)>;

    ~UIManager() override;

    // [Template fields] Set in the main scene.
    engine::Handle<engine::Canvas> canvasGameUI;      // the in-level interface, enabled only in game mode
    engine::Handle<engine::Canvas> canvasBack;        // the back canvas, enabled only in game mode
    engine::Handle<engine::Canvas> m_canvasPreloader; // the shared preloader and the download popup
    engine::Handle<engine::GameObject> dynamicPopupsContainer;            // every other popup
    engine::Handle<engine::GameObject> dynamicScreensContainerBackCanvas; // the first level-complete screen
    engine::Handle<GlobalBackground> globalBack;                          // the fader
    engine::Handle<ChooseLevelScreenV2> chooseLevelScreenV3UI;            // the level library
    engine::Handle<SectionMainDCSelectorBottomPanel> sectionMainDCSelectorBottomPanelUI; // the bottom tabs
    engine::Handle<engine::RectTransform> mainUITopContainer;
    engine::Handle<engine::GameObject> m_ScreenBlocker;  // full-screen input blocker
    engine::Handle<engine::GameObject> m_StartAdBlocker; // blocks the screen while an advertisement starts

    // The live UI root, or null.
    static UIManager* Instance();

    // [Containers and blockers]
    static engine::Transform* DynamicPopupsContainer();
    // The consent canvas's transform, under which the cloud-save popups are created; null until set.
    static engine::Transform* GDPRCanvasTransform();
    static void SetGDPRCanvasTransform(engine::Transform* transform);
    // A view of type T (its ViewPaths template) under the popups container, inactive; null when it cannot be
    // made or there is no UI root.
    template <class T> static T* LoadViewPopup() {
        UIManager* ui = Instance();
        return ui ? UIScreenFactoryAbstract::LoadView<T>(ui->PopupsTransform()) : nullptr;
    }
    static void ScreenBlockerEnable(bool enable);
    static void StartAdBlockerEnable(bool enable);
    // The game-UI and back canvases together.
    static void ActivateGameMode(bool activate);
    static void DisableMainUITopContainer();

    // [Level library] The library of the UI root, then the bottom tabs. Without a library (a root without
    // one, no root): onInitComplete at once, and picks come only through StandInPickLevel.
    static void ShowChooseLevelScreen(int curLevel, std::function<void()> onInitComplete,
                                      LevelSelectedCallback onLevelSelectedCallback);
    static void StartChooseLevelScreen();
    static void HideChooseLevelScreen();
    static void UpdateChooseLevelScreen(int level);
    // The bottom tabs and the library's object off at once.
    static void HideChooseLevelScreenImmediate();
    // The level library of the UI root, or null.
    static ChooseLevelScreenV2* ChooseLevelScreen();
    // Reports a pick to the shown library's callback, as a card would (tests, scripted runs). False when no
    // library is shown.
    static bool StandInPickLevel(int level, LevelTypes type, LevelTypes section,
                                 ChooseLevelScreenLevelPreviewClickAction action);

    // [Level complete] The second version (a popup) when it is switched on and a next level exists in the
    // section played (see NextLevelScreenV2Applies), else the first version on the back canvas. Without a UI
    // root, or when the screen cannot be made: Home at once, with no animation starter.
    static void ShowNextLevelState(bool withoutQuestPanel, bool dailyQuestCompletedMode,
                                   NextLevelStateCallback complete);
    // Always the first version.
    static void ShowNextLevelStateOrig(bool withoutQuestPanel, bool dailyQuestCompletedMode,
                                       NextLevelStateCallback complete);
    static bool NextLevelScreenV2Applies();

    // [Popups]
    // A new rate-us popup, which applies its own show rule; onClose once, after its hide or at once when the
    // rule refuses it (or there is no UI root).
    static void ShowRateScreen(std::function<void()> onClose);
    // A new settings popup, shown; nothing without a UI root.
    static void ShowOptionsScreen();
    // A new info popup; `onHideComplete` after its hide (at once when it cannot be shown).
    static void ShowInfoPopupScreen(const std::string& title, const std::string& description,
                                    std::function<void()> onHideComplete);
    // A new new-section popup, which announces the first open section not announced yet or answers
    // (Close, Regular) at once.
    static void ShowNewLevelsSectionUnlockedScreen(NewLevelsSectionUnlockedScreen::Callback complete);

    // [Preloader and download popup]
    // The shared preloader under the preloader canvas, made on first use and after each destruction; null
    // without a UI root or when its template cannot be made.
    static PreloaderScreen* GetPreloaderScreen();
    // Hides the shared preloader if it is the one of `instanceId`; `complete` once either way.
    static void HidePreloaderIfCurrent(uint64_t instanceId, std::function<void()> complete);
    // The need-to-download factory, made on first use and kept for the process.
    static NeedLoadLevelFactory& NeedLoadLevelScreenFactory();
    // Ok answers Ok once and leaves the popup shown; Close, or a hide by other means while unanswered,
    // answers Close and hides it. Close at once without a UI root.
    static void ShowNeedLoadLevelScreenForDlc(std::function<void(NeedLoadLevelScreenOkClickType)> callback);
    // Hides and destroys the popup, then `complete`; at once when no popup was ever made.
    static void HideNeedLoadLevelScreen(std::function<void()> complete);
    // The offline lock: `complete` once a successful check lifts it, at once when its rule does not hold.
    static void ShowNeedLoadLevelScreenFake(std::function<void()> complete);

    // [Pre-start splash] Forwarded to the live splash; complete at once without one.
    static void HideGamePrestartScreen(std::function<void()> complete);
    static void GamePrestartScreenSetProgress(float curVal, float nextVal, float duration,
                                              std::function<void()> complete);
    // The splash registers itself while it is the live one (null clears). A splash that is an engine object
    // is forgotten when destroyed.
    static void SetGamePrestartScreen(IGamePrestartScreen* splash);
    static IGamePrestartScreen* LiveGamePrestartScreen();

    // [Fader]
    static void ShowFaderNow();
    static void ShowFaderNow(float preloaderDelay, std::function<void()> complete);
    static void ShowFader(float duration, float animPreloaderDelay, std::function<void()> complete);
    static void HideFader(std::function<void()> complete);

    // [Observable state]
    static bool IsGameModeActive();
    static bool IsFaderShown();
    static bool IsChooseLevelScreenShown();
    // Forgets the observable state, the download factory and the kept views (tests).
    static void ResetForTests();

    // These operations as the areas below the screens reach them; the start-up wiring installs it.
    static IUIManager& Facade();

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    // [Life cycle]
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Transform* PopupsTransform() const;
    engine::Transform* PreloaderTransform() const;
    engine::Transform* BackScreensTransform() const;
    // The template at `path` under `parent`: local position 0, scale 1, filling it, inactive.
    static engine::GameObject* LoadPrefab(engine::Transform* parent, std::string_view path);
    template <class T> T* LoadPopupPrefab(std::string_view path) {
        engine::GameObject* go = LoadPrefab(PopupsTransform(), path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    template <class T> T* LoadScreenPrefabToBackgroundCanvas(std::string_view path) {
        engine::GameObject* go = LoadPrefab(BackScreensTransform(), path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    void CheckViewTemplates();
};

} // namespace quillmoor::ui
