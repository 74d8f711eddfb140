/*
 * Gives the game one static entry point for showing and hiding its screens, popups, blockers and
 * fader. Calls go to the live UIManager component through a single handle, set in Awake and
 * cleared when that component goes; what must outlast it sits in a process-wide State. Where a
 * screen cannot be made, a call that takes a completion callback answers it at once, with a
 * neutral result if one is due, so the caller's flow continues even without a UI root. Facade
 * offers part of these calls through the IUIManager interface.
 */
#include "ui/UIManager.h"

#include <utility>

#include "core/state/GlobalGameData.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/ChooseLevelScreenV2.h"
#include "ui/GlobalBackground.h"
#include "ui/InfoPopupScreen.h"
#include "ui/NeedLoadLevelScreen.h"
#include "ui/NextLevelScreens.h"
#include "ui/OptionsScreen.h"
#include "ui/PreloaderScreen.h"
#include "ui/RateScreen.h"
#include "ui/ScreenFactories.h"
#include "ui/SectionTabs.h"
#include "ui/toolkit/ViewPaths.h"

namespace quillmoor::ui {

namespace {

// What is kept across the UI root's life: the state callers observe without one, the level library's
// stand-in, and the download factory.
struct State {
    // The last mode asked for, kept even when there are no canvases to switch.
    bool gameMode = false;
    bool faderShown = false; // without a UI root
    // Follows the show and hide calls and not the library object, so it can be true with no
    // library in the scene.
    bool chooseLevelShown = false;
    // Held for StandInPickLevel while the library counts as shown; hiding clears it.
    UIManager::LevelSelectedCallback onLevelSelected;
    // Not owned and not tracked by a handle: it keeps its value until the next
    // SetGDPRCanvasTransform or ResetForTests.
    engine::Transform* gdprCanvas = nullptr;
    // Made on first use, so a null here also tells HideNeedLoadLevelScreen that there is nothing
    // to hide.
    std::unique_ptr<NeedLoadLevelFactory> needLoadFactory;
    bool toldNoRoot = false;
};
// Built on the first call, so it is ready even for a caller that runs before any UI root exists.
State& S() {
    static State s;
    return s;
}
engine::Handle<UIManager> s_instance;

void Call(const std::function<void()>& fn) {
    if (fn) {
        fn();
    }
}

// Logged once per process: the areas below run headless in their tests, and the game always has a root.
void NoRoot(const char* operation) {
    // std::exchange sets the flag and returns its old value: the first call gets false and logs,
    // later ones get true and skip. The log therefore names just the first operation that met no
    // root.
    if (!std::exchange(S().toldNoRoot, true)) {
        engine::Log::Info(std::string("[UIManager::") + operation +
                          "] no UI root in the scene: screens answer at once without showing");
    }
}

// Null both without a root and with a root whose globalBack is unset; callers then fall back to
// State::faderShown.
GlobalBackground* Fader() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->globalBack.Get() : nullptr;
}

engine::Transform* TransformOf(const engine::Handle<engine::GameObject>& go) {
    engine::GameObject* g = go.Get();
    return g ? &g->GetTransform() : nullptr;
}

} // namespace

UIManager::~UIManager() {
    // The check keeps an old manager that dies late from clearing the registration of a newer one
    // that has since run Awake.
    if (s_instance.Get() == this) {
        s_instance.Reset();
    }
}

UIManager* UIManager::Instance() {
    return s_instance.Get();
}

void UIManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("canvasGameUI", canvasGameUI);
    v.Field("canvasBack", canvasBack);
    v.Field("m_canvasPreloader", m_canvasPreloader);
    v.Field("dynamicPopupsContainer", dynamicPopupsContainer);
    v.Field("dynamicScreensContainerBackCanvas", dynamicScreensContainerBackCanvas);
    v.Field("globalBack", globalBack);
    v.Field("chooseLevelScreenV3UI", chooseLevelScreenV3UI);
    v.Field("sectionMainDCSelectorBottomPanelUI", sectionMainDCSelectorBottomPanelUI);
    v.Field("mainUITopContainer", mainUITopContainer);
    v.Field("m_ScreenBlocker", m_ScreenBlocker);
    v.Field("m_StartAdBlocker", m_StartAdBlocker);
}

// [Life cycle]

void UIManager::Awake() {
    // Must come before ActivateGameMode, which finds the canvases through Instance() and would not
    // reach this object's canvases otherwise.
    s_instance = this;
    // The game mode the areas below asked for before the root existed holds for its canvases too.
    ActivateGameMode(S().gameMode);
    CheckViewTemplates();
}

void UIManager::OnDestroy() {
    if (s_instance.Get() == this) {
        s_instance.Reset();
    }
}

// Logs one error for each problem found and carries on, so a bad template is known at start-up
// without stopping the root.
void UIManager::CheckViewTemplates() {
    for (const ViewPaths::TemplateProblem& p : ViewPaths::CheckTemplates()) {
        engine::Log::Error("[UIManager::CheckViewTemplates] the view " + p.viewType + " (" + p.path +
                           ") cannot be shown: " + p.problem);
    }
}

// [Containers and blockers]

engine::Transform* UIManager::PopupsTransform() const {
    return TransformOf(dynamicPopupsContainer);
}

engine::Transform* UIManager::PreloaderTransform() const {
    engine::Canvas* canvas = m_canvasPreloader.Get();
    return canvas ? &canvas->GetTransform() : nullptr;
}

engine::Transform* UIManager::BackScreensTransform() const {
    return TransformOf(dynamicScreensContainerBackCanvas);
}

engine::GameObject* UIManager::LoadPrefab(engine::Transform* parent, std::string_view path) {
    return UIScreenFactoryAbstract::LoadPrefab(parent, path);
}

engine::Transform* UIManager::DynamicPopupsContainer() {
    UIManager* ui = Instance();
    return ui ? ui->PopupsTransform() : nullptr;
}

engine::Transform* UIManager::GDPRCanvasTransform() {
    return S().gdprCanvas;
}

void UIManager::SetGDPRCanvasTransform(engine::Transform* transform) {
    S().gdprCanvas = transform;
}

// Without a root or a blocker object the request is dropped; unlike the game mode, it is not
// remembered for a later root.
void UIManager::ScreenBlockerEnable(bool enable) {
    if (UIManager* ui = Instance()) {
        if (engine::GameObject* blocker = ui->m_ScreenBlocker.Get()) {
            blocker->SetActive(enable);
        }
    }
}

void UIManager::StartAdBlockerEnable(bool enable) {
    if (UIManager* ui = Instance()) {
        if (engine::GameObject* blocker = ui->m_StartAdBlocker.Get()) {
            blocker->SetActive(enable);
        }
    }
}

void UIManager::ActivateGameMode(bool activate) {
    // Stored before the root is looked up, so a request made too early is not lost:
    // ActivateGameMode(true) without a root sets the flag, and the next Awake calls this again
    // with true.
    S().gameMode = activate;
    if (UIManager* ui = Instance()) {
        for (const auto& canvas : {ui->canvasGameUI, ui->canvasBack}) {
            if (engine::Canvas* c = canvas.Get()) {
                // Switches the canvas component and leaves its game object active.
                c->SetEnabled(activate);
            }
        }
    }
}

void UIManager::DisableMainUITopContainer() {
    if (UIManager* ui = Instance()) {
        if (engine::RectTransform* top = ui->mainUITopContainer.Get()) {
            top->GetGameObject()->SetActive(false);
        }
    }
}

// [Level library]

ChooseLevelScreenV2* UIManager::ChooseLevelScreen() {
    UIManager* ui = Instance();
    return ui ? ui->chooseLevelScreenV3UI.Get() : nullptr;
}

namespace {
SectionMainDCSelectorBottomPanel* BottomPanel() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->sectionMainDCSelectorBottomPanelUI.Get() : nullptr;
}
void SetBottomPanelActive(bool active) {
    if (SectionMainDCSelectorBottomPanel* panel = BottomPanel()) {
        // Supplies the library object if the template left the link empty. This comes before
        // SetActive, so the link is in place by the time the panel's OnEnable can run.
        if (!panel->m_ChooseLevelScreen) {
            if (ChooseLevelScreenV2* library = UIManager::ChooseLevelScreen()) {
                panel->m_ChooseLevelScreen = library->GetGameObject();
            }
        }
        panel->GetGameObject()->SetActive(active);
    }
}
} // namespace

void UIManager::ShowChooseLevelScreen(int curLevel, std::function<void()> onInitComplete,
                                      LevelSelectedCallback onLevelSelectedCallback) {
    // Recorded before the library is looked up, so that StandInPickLevel works without one.
    S().chooseLevelShown = true;
    // Copied, because the same callback is moved into the library's Show further down.
    S().onLevelSelected = onLevelSelectedCallback;
    ChooseLevelScreenV2* library = ChooseLevelScreen();
    if (!library) {
        // With no library there is nothing to initialise, so the caller is told at once. The
        // selection callback stays recorded.
        Call(onInitComplete);
        return;
    }
    library->Show(curLevel, std::move(onInitComplete), std::move(onLevelSelectedCallback));
    SetBottomPanelActive(true);
}

void UIManager::StartChooseLevelScreen() {
    if (ChooseLevelScreenV2* library = ChooseLevelScreen()) {
        library->StartScreen();
    }
}

void UIManager::HideChooseLevelScreen() {
    S().chooseLevelShown = false;
    // From here on StandInPickLevel returns false, so no pick reaches a caller whose library is
    // closed.
    S().onLevelSelected = nullptr;
    SetBottomPanelActive(false);
    if (ChooseLevelScreenV2* library = ChooseLevelScreen()) {
        library->Hide();
    }
}

void UIManager::HideChooseLevelScreenImmediate() {
    S().chooseLevelShown = false;
    S().onLevelSelected = nullptr;
    SetBottomPanelActive(false);
    if (ChooseLevelScreenV2* library = ChooseLevelScreen()) {
        // Switches the object off directly, where HideChooseLevelScreen leaves the closing to the
        // library's own Hide.
        library->GetGameObject()->SetActive(false);
    }
}

void UIManager::UpdateChooseLevelScreen(int level) {
    if (ChooseLevelScreenV2* library = ChooseLevelScreen()) {
        library->UpdateScreen(level);
    }
}

// Delivers a level pick without the library's own UI, by calling the recorded callback with null
// as its last argument. Returns false, calling nothing, if the library does not count as shown or
// has no callback.
bool UIManager::StandInPickLevel(int level, LevelTypes type, LevelTypes section,
                                 ChooseLevelScreenLevelPreviewClickAction action) {
    if (!S().chooseLevelShown || !S().onLevelSelected) {
        return false;
    }
    // Hiding resets the stored function, which must not be destroyed while it is running, so a
    // copy is called.
    LevelSelectedCallback callback = S().onLevelSelected; // the callback may hide the library
    callback(level, type, section, action, nullptr);
    return true;
}

// [Level complete]

bool UIManager::NextLevelScreenV2Applies() {
    // The feature switch comes first; the level checks count only when it is on.
    if (!GlobalGameData::NextLevelScreenV2_Active()) {
        return false;
    }
    if (GlobalGameData::SelectedSectionType == LevelTypes::Regular) {
        // For the regular section the limit is inclusive: with AchievedLevel at 40, a MaxLoopLevel
        // of 40 passes and 39 does not.
        return GlobalGameData::MaxLoopLevel() >= GlobalGameData::AchievedLevel();
    }
    // For other sections any result but -1 passes. The section chose this branch, but the lookup
    // goes by the selected level type.
    return GlobalGameData::GetAdditionalLockedLevel(GlobalGameData::SelectedLevelType) != -1;
}

void UIManager::ShowNextLevelState(bool withoutQuestPanel, bool dailyQuestCompletedMode,
                                   NextLevelStateCallback complete) {
    UIManager* ui = Instance();
    // There are three outcomes: the V2 popup if it applies, the original screen if it does not,
    // and the Home answer at the end. A V2 popup that applies but cannot be made goes to the Home
    // answer, not to the original screen.
    if (ui && NextLevelScreenV2Applies()) {
        if (auto* popup = LoadViewPopup<NextLevelScreenV2>()) {
            // The popup reports just a result, so the lambda adds the null second argument that
            // the caller's callback expects.
            popup->ShowPanel([complete](NextLevelScreenResult result) {
                if (complete) {
                    complete(result, nullptr);
                }
            });
            return;
        }
    } else if (ui) {
        ShowNextLevelStateOrig(withoutQuestPanel, dailyQuestCompletedMode, std::move(complete));
        return;
    }
    // An error only when a root exists; without one, a missing popup is expected.
    if (ui) {
        engine::Log::Error("[UIManager::ShowNextLevelState] the level-complete popup cannot be made");
    }
    if (complete) {
        complete(NextLevelScreenResult::Home, nullptr); // nobody could answer a screen that is not there
    }
}

void UIManager::ShowNextLevelStateOrig(bool withoutQuestPanel, bool dailyQuestCompletedMode,
                                       NextLevelStateCallback complete) {
    UIManager* ui = Instance();
    // This screen goes on the background canvas, while the V2 one is loaded as a popup.
    NextLevelScreen* screen = ui ? ui->LoadScreenPrefabToBackgroundCanvas<NextLevelScreen>(
                                       ViewPaths::GetViewPath(NextLevelScreen::kViewTypeName))
                                 : nullptr;
    if (!screen) {
        if (ui) {
            engine::Log::Error(
                "[UIManager::ShowNextLevelStateOrig] the level-complete screen cannot be made");
        }
        // Home is the same answer ShowNextLevelState gives, so the caller gets a result whichever
        // of the two screens fails.
        if (complete) {
            complete(NextLevelScreenResult::Home, nullptr);
        }
        return;
    }
    screen->ShowPanel(withoutQuestPanel, dailyQuestCompletedMode, std::move(complete));
}

// [Popups]

void UIManager::ShowRateScreen(std::function<void()> onClose) {
    RateScreen* popup = LoadViewPopup<RateScreen>();
    // A popup that cannot be made counts as closed, so onClose still runs. The notice is kept for
    // the case where a missing root is the cause.
    if (!popup) {
        if (!Instance()) {
            NoRoot("ShowRateScreen");
        }
        Call(onClose);
        return;
    }
    popup->Show(std::move(onClose));
}

void UIManager::ShowOptionsScreen() {
    OptionsScreen* popup = LoadViewPopup<OptionsScreen>();
    // There is no callback to answer here, so a failed load just ends the call.
    if (!popup) {
        if (!Instance()) {
            NoRoot("ShowOptionsScreen");
        }
        return;
    }
    popup->Show();
}

void UIManager::ShowInfoPopupScreen(const std::string& title, const std::string& description,
                                    std::function<void()> onHideComplete) {
    UIManager* ui = Instance();
    InfoPopupScreen* popup = ui ? InfoPopupFactory().CreateInstance(ui->PopupsTransform()) : nullptr;
    if (!popup) {
        if (!ui) {
            NoRoot("ShowInfoPopupScreen");
        }
        Call(onHideComplete); // nobody could close a popup that is not there
        return;
    }
    popup->Show(title, description, std::move(onHideComplete));
}

void UIManager::ShowNewLevelsSectionUnlockedScreen(NewLevelsSectionUnlockedScreen::Callback complete) {
    UIManager* ui = Instance();
    NewLevelsSectionUnlockedScreen* popup =
        ui ? NewLevelsSectionUnlockedFactory().CreateInstance(ui->PopupsTransform()) : nullptr;
    if (!popup) {
        if (!ui) {
            NoRoot("ShowNewLevelsSectionUnlockedScreen");
        }
        if (complete) {
            // Answers as if the popup had been closed without a choice; Regular merely fills the
            // section argument.
            complete(NewLevelsSectionUnlockedScreenOkClickType::Close, LevelTypes::Regular);
        }
        return;
    }
    popup->Show(std::move(complete));
}

// [Preloader and download popup]

PreloaderScreen* UIManager::GetPreloaderScreen() {
    // A live preloader is returned before the root is checked, so it can be reached without a root
    // and no second one is made beside it. Callers must expect null when there is neither.
    if (PreloaderScreen* live = PreloaderFactory::Current()) {
        return live;
    }
    UIManager* ui = Instance();
    if (!ui) {
        NoRoot("GetPreloaderScreen");
        return nullptr;
    }
    return PreloaderFactory().GetInstance(ui->PreloaderTransform());
}

void UIManager::HidePreloaderIfCurrent(uint64_t instanceId, std::function<void()> complete) {
    PreloaderScreen* live = PreloaderFactory::Current();
    // The id keeps a late caller from closing someone else's preloader: if it holds id 5 and the
    // live one is 6, the live one stays and complete runs at once. An id of 0 matches nothing.
    if (instanceId != 0 && live && live->InstanceId() == instanceId) {
        live->Hide(std::move(complete));
        return;
    }
    Call(complete);
}

// The showing and hiding calls share this one factory, so a hide asks the same factory that made
// the popup. The reference holds until ResetForTests drops the State.
NeedLoadLevelFactory& UIManager::NeedLoadLevelScreenFactory() {
    if (!S().needLoadFactory) {
        S().needLoadFactory = std::make_unique<NeedLoadLevelFactory>();
    }
    return *S().needLoadFactory;
}

void UIManager::ShowNeedLoadLevelScreenForDlc(std::function<void(NeedLoadLevelScreenOkClickType)> callback) {
    UIManager* ui = Instance();
    // Placed under the preloader canvas, not in the popups container that the info popup uses.
    NeedLoadLevelScreen* popup =
        ui ? NeedLoadLevelScreenFactory().GetInstance(ui->PreloaderTransform()) : nullptr;
    if (!popup) {
        if (!ui) {
            NoRoot("ShowNeedLoadLevelScreenForDlc");
        }
        if (callback) {
            callback(
                NeedLoadLevelScreenOkClickType::Close); // nobody can press Ok on a popup that is not there
        }
        return;
    }
    popup->ShowForDlc(std::move(callback));
}

void UIManager::HideNeedLoadLevelScreen(std::function<void()> complete) {
    UIManager* ui = Instance();
    // No factory means no popup was requested through it, so hiding does not create one for the
    // purpose. The factory is read directly below for the same reason.
    if (!S().needLoadFactory || !ui) {
        Call(complete);
        return;
    }
    NeedLoadLevelScreen* popup = S().needLoadFactory->GetInstance(ui->PreloaderTransform());
    if (!popup) {
        Call(complete);
        return;
    }
    popup->Hide(std::move(complete));
}

void UIManager::ShowNeedLoadLevelScreenFake(std::function<void()> complete) {
    UIManager* ui = Instance();
    // CanShowFake is asked before the factory is touched, so a refusal creates no popup and
    // complete runs at once.
    if (!ui || !NeedLoadLevelScreen::CanShowFake()) {
        Call(complete);
        return;
    }
    NeedLoadLevelScreen* popup = NeedLoadLevelScreenFactory().GetInstance(ui->PreloaderTransform());
    if (!popup) {
        Call(complete);
        return;
    }
    popup->ShowFake(std::move(complete));
}

// [Pre-start splash]

void UIManager::SetGamePrestartScreen(IGamePrestartScreen* splash) {
    // The live splash is kept by IGamePrestartScreen and not in State, so ResetForTests does not
    // affect it.
    IGamePrestartScreen::SetLive(splash);
}

IGamePrestartScreen* UIManager::LiveGamePrestartScreen() {
    return IGamePrestartScreen::Live();
}

void UIManager::HideGamePrestartScreen(std::function<void()> complete) {
    if (IGamePrestartScreen* splash = LiveGamePrestartScreen()) {
        // The callback goes either to the splash or to Call below, not to both, so it is not run
        // twice from here.
        splash->Hide(std::move(complete));
        return;
    }
    Call(complete);
}

void UIManager::GamePrestartScreenSetProgress(float curVal, float nextVal, float duration,
                                              std::function<void()> complete) {
    if (IGamePrestartScreen* splash = LiveGamePrestartScreen()) {
        splash->SetProgressValue(curVal, nextVal, duration, std::move(complete));
        return;
    }
    // Without a splash there is no progress to animate, so the duration is not waited out.
    Call(complete);
}

// [Fader]

void UIManager::ShowFaderNow() {
    ShowFaderNow(0, nullptr);
}

void UIManager::ShowFaderNow(float preloaderDelay, std::function<void()> complete) {
    if (GlobalBackground* fader = Fader()) {
        fader->ShowNow(preloaderDelay, std::move(complete));
        return;
    }
    // Set just when there is no fader object, as a real one is asked for its own state. It comes
    // before the callback, so a callback that asks IsFaderShown already gets true.
    S().faderShown = true;
    Call(complete);
}

void UIManager::ShowFader(float duration, float animPreloaderDelay, std::function<void()> complete) {
    if (GlobalBackground* fader = Fader()) {
        fader->ShowAnim(duration, animPreloaderDelay, std::move(complete));
        return;
    }
    // Without a fader both times are ignored: a call with a duration of 0.5 completes before it
    // returns.
    S().faderShown = true;
    Call(complete);
}

void UIManager::HideFader(std::function<void()> complete) {
    if (GlobalBackground* fader = Fader()) {
        fader->Hide(std::move(complete));
        return;
    }
    // Cleared before the callback runs, so a callback that asks IsFaderShown gets false.
    S().faderShown = false;
    Call(complete);
}

// [Observable state]

bool UIManager::IsGameModeActive() {
    // Tells what was last requested, whether or not there were canvases to apply it to.
    return S().gameMode;
}

bool UIManager::IsFaderShown() {
    // The fader object is the authority while it exists; the stored flag is not kept in step with
    // it.
    if (GlobalBackground* fader = Fader()) {
        return fader->IsShown();
    }
    return S().faderShown;
}

bool UIManager::IsChooseLevelScreenShown() {
    return S().chooseLevelShown;
}

void UIManager::ResetForTests() {
    // Drops the recorded callback, the factory, the flags and the logged-once mark together. The
    // instance handle lies outside State, so a live root stays registered and its canvases keep
    // their current setting.
    S() = State{};
}

IUIManager& UIManager::Facade() {
    // Static methods cannot override virtual ones, so this adapter implements the interface and
    // passes the calls on.
    struct Forward final : IUIManager {
        // The UIManager:: prefix is needed: a bare ActivateGameMode here would name this override
        // and call itself without end.
        void ActivateGameMode(bool activate) override { UIManager::ActivateGameMode(activate); }
        // Passes on the null that GetPreloaderScreen returns when there is neither a live
        // preloader nor a root.
        IPreloaderScreen* GetPreloaderScreen() override { return UIManager::GetPreloaderScreen(); }
        void ShowNeedLoadLevelScreenForDlc(
            std::function<void(quillmoor::ui::NeedLoadLevelScreenOkClickType)> callback) override {
            UIManager::ShowNeedLoadLevelScreenForDlc(std::move(callback));
        }
        void HideNeedLoadLevelScreen(std::function<void()> complete) override {
            UIManager::HideNeedLoadLevelScreen(std::move(complete));
        }
        void ShowNeedLoadLevelScreenFake(std::function<void()> complete) override {
            UIManager::ShowNeedLoadLevelScreenFake(std::move(complete));
        }
        void ShowFaderNow(float preloaderDelay, std::function<void()> complete) override {
            UIManager::ShowFaderNow(preloaderDelay, std::move(complete));
        }
        void ShowFader(float duration, float animPreloaderDelay, std::function<void()> complete) override {
            UIManager::ShowFader(duration, animPreloaderDelay, std::move(complete));
        }
        void HideFader(std::function<void()> complete) override { UIManager::HideFader(std::move(complete)); }
        void HidePreloaderIfCurrent(uint64_t instanceId, std::function<void()> complete) override {
            UIManager::HidePreloaderIfCurrent(instanceId, std::move(complete));
        }
    };
    // One object serves the whole process, so callers may keep the reference. It holds no state,
    // and each call looks up the current root anew.
    static Forward forward;
    return forward;
}

} // namespace quillmoor::ui
