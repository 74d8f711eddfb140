#include "ui/UIManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/ObjectId.h"
#include "engine/core/Object.h"

namespace quillmoor::ui {

namespace {
struct State {
    bool gameMode = false;
    bool faderShown = false;
    bool chooseLevelShown = false;
    UIManager::LevelSelectedCallback onLevelSelected;
    engine::Transform* gdprCanvas = nullptr;
    std::vector<NeedLoadLevelScreenOkClickType> needLoadAnswers;
    int needLoadShows = 0;
};
State& S() {
    static State s;
    return s;
}
PreloaderScreen& Preloader() {
    static PreloaderScreen preloader;
    return preloader;
}
void Call(const std::function<void()>& fn) {
    if (fn) {
        fn();
    }
}
} // namespace

void UIManager::ActivateGameMode(bool activate) {
    S().gameMode = activate;
}

void UIManager::ShowChooseLevelScreen(int /*curLevel*/, std::function<void()> onInitComplete,
                                      LevelSelectedCallback onLevelSelectedCallback) {
    S().chooseLevelShown = true;
    S().onLevelSelected = std::move(onLevelSelectedCallback);
    Call(onInitComplete);
}

void UIManager::StartChooseLevelScreen() {}

void UIManager::HideChooseLevelScreen() {
    S().chooseLevelShown = false;
    S().onLevelSelected = nullptr;
}

void UIManager::UpdateChooseLevelScreen(int /*level*/) {}

bool UIManager::StandInPickLevel(int level, LevelTypes type, LevelTypes section,
                                 ChooseLevelScreenLevelPreviewClickAction action) {
    if (!S().chooseLevelShown || !S().onLevelSelected) {
        return false;
    }
    LevelSelectedCallback callback = S().onLevelSelected; // the callback may hide the library
    callback(level, type, section, action, nullptr);
    return true;
}

void UIManager::ShowNextLevelState(bool /*withoutQuestPanel*/, bool /*dailyQuestCompletedMode*/,
                                   NextLevelStateCallback complete) {
    if (complete) {
        complete(NextLevelScreenResult::Home, nullptr);
    }
}

void UIManager::ShowRateScreen(std::function<void()> onClose) {
    Call(onClose);
}

PreloaderScreen* UIManager::GetPreloaderScreen() {
    return &Preloader();
}

void UIManager::ShowNeedLoadLevelScreenForDlc(
    std::function<void(quillmoor::ui::NeedLoadLevelScreenOkClickType)> callback) {
    State& s = S();
    NeedLoadLevelScreenOkClickType answer = NeedLoadLevelScreenOkClickType::Close;
    if (!s.needLoadAnswers.empty()) {
        const size_t at = std::min(static_cast<size_t>(s.needLoadShows), s.needLoadAnswers.size() - 1);
        answer = s.needLoadAnswers[at];
    }
    ++s.needLoadShows;
    engine::Log::Info(std::string("[UIManager::ShowNeedLoadLevelScreenForDlc] shown; answer: ") +
                      (answer == NeedLoadLevelScreenOkClickType::Ok ? "Ok" : "Close"));
    if (callback) {
        callback(answer);
    }
}

void UIManager::SetStandInNeedLoadAnswers(std::vector<NeedLoadLevelScreenOkClickType> answers) {
    S().needLoadAnswers = std::move(answers);
    S().needLoadShows = 0;
}

int UIManager::StandInNeedLoadShows() {
    return S().needLoadShows;
}

void UIManager::HideNeedLoadLevelScreen(std::function<void()> complete) {
    Call(complete);
}

void UIManager::ShowNeedLoadLevelScreenFake(std::function<void()> complete) {
    Call(complete);
}

void UIManager::SetGamePrestartScreen(IGamePrestartScreen* splash) {
    IGamePrestartScreen::SetLive(splash);
}

IGamePrestartScreen* UIManager::LiveGamePrestartScreen() {
    return IGamePrestartScreen::Live();
}

void UIManager::HideGamePrestartScreen(std::function<void()> complete) {
    if (IGamePrestartScreen* splash = LiveGamePrestartScreen()) {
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
    Call(complete);
}

void UIManager::ShowFaderNow() {
    S().faderShown = true;
}

void UIManager::ShowFaderNow(float /*preloaderDelay*/, std::function<void()> complete) {
    S().faderShown = true;
    Call(complete);
}

void UIManager::ShowFader(float /*duration*/, float /*animPreloaderDelay*/, std::function<void()> complete) {
    S().faderShown = true;
    Call(complete);
}

void UIManager::HideFader(std::function<void()> complete) {
    S().faderShown = false;
    Call(complete);
}

engine::Transform* UIManager::GDPRCanvasTransform() {
    return S().gdprCanvas;
}

void UIManager::SetGDPRCanvasTransform(engine::Transform* transform) {
    S().gdprCanvas = transform;
}

bool UIManager::IsGameModeActive() {
    return S().gameMode;
}

bool UIManager::IsFaderShown() {
    return S().faderShown;
}

bool UIManager::IsChooseLevelScreenShown() {
    return S().chooseLevelShown;
}

void UIManager::ResetForTests() {
    S() = State{};
    Preloader() = PreloaderScreen{};
}

IUIManager& UIManager::Facade() {
    struct Forward final : IUIManager {
        void ActivateGameMode(bool activate) override { UIManager::ActivateGameMode(activate); }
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
    };
    static Forward forward;
    return forward;
}

} // namespace quillmoor::ui
