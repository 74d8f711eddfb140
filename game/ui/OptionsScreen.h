#pragma once
// The settings popup, made new under the popups container by UIManager::ShowOptionsScreen: the sound, music,
// vibration and dark-theme switches (the settings live in GlobalGameData, which stores them), the cloud-save
// restore when the cloud holds a save further on, the consent form again, the publisher's privacy and terms
// pages, and the ad-free-period offer.
//
// Every hide that is not a cover by another popup destroys it (OK, the back key, a hide from code); a popup
// shown over it hides it without closing it, and it comes back with OK usable when that one closes. Its
// destruction cancels the handlers that still wait (the restore, the consent form); each of them hides the
// preloader it showed however it ends.
//
// Index: [Template fields] [Showing] [Handlers] [Life cycle]
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Cancellation.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "ui/toolkit/BaseScreen.h"

namespace engine {
class Button;
class FieldVisitor;
class GameObject;
} // namespace engine

namespace quillmoor::ui {

class ToggleBtn;

class OptionsScreen : public BaseScreen {
public:
    static constexpr const char* kViewTypeName = "OptionsScreen";
    static constexpr const char* kMainSceneName = "main";
    static constexpr float kRestartFaderSeconds = 0.1f;      // the fade to the reload after a restore
    static constexpr float kRestartFaderSpinnerDelay = 1.0f; // its spinner, should the reload take long
    // A page opened in the browser takes the preloader away when the game loses or regains focus; a platform
    // that reports neither (no window manager, a browser that never starts) gets the game back after this.
    static constexpr float kLinkPreloaderMaxSeconds = 5.0f;

    // [Template fields]
    engine::Handle<ToggleBtn> soundsToggle;
    engine::Handle<ToggleBtn> musicToggle;
    engine::Handle<ToggleBtn> vibroToggle;
    engine::Handle<ToggleBtn> themeToggle;
    engine::Handle<engine::Button> removeAdBtn;
    engine::Handle<engine::Button> googleUMPBtn;
    engine::Handle<engine::Button> savesBtn;
    engine::Handle<engine::Button> okBtn;
    engine::Handle<engine::Button> policyPrivacyBtn;
    engine::Handle<engine::Button> policyTermsBtn;
    engine::Handle<engine::GameObject> removeAdBtnPanel;
    engine::Handle<engine::GameObject> debugPanel; // hidden whenever the popup is shown

    ~OptionsScreen() override;

    // [Showing] Sets the switches to the stored settings (no settings event), shows the buttons that apply
    // and plays the show animation; sends popup_show(settings, show).
    void Show();
    // OK locked, then hidden and destroyed (the debug level selector closes it so).
    void HideScreen();

    // [Handlers] What the buttons run (public for scripted runs and tests).
    engine::Task<void> OnSavesClick();
    engine::Task<void> OnConsentClick();
    void OnPrivacyClick();
    void OnTermsClick();
    void OnRemoveAdClick();
    void OnOkClick();

    // The token of the current show's cancellation source (cancelled once the popup is destroyed).
    engine::CancellationToken Token() const;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void setScreenType() override;
    void ScreenHided() override;
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void OnSoundsChanged(bool on);
    void OnMusicChanged(bool on);
    void OnVibroChanged(bool on);
    void OnThemeChanged(bool on);
    void UnsubscribeToggles();
    void SubscribeToggles();
    void OpenPage(const char* which, const std::string& url);
    static engine::Task<void> SavesFlow(engine::Handle<OptionsScreen> self, engine::CancellationToken token);
    static engine::Task<void> ConsentFlow(engine::Handle<OptionsScreen> self,
                                          engine::CancellationToken token);
    static engine::Task<void> RestartOnRestoredData();

    std::unique_ptr<engine::CancellationTokenSource> m_cancellationTokenSource;
    uint64_t m_linkPreloaderId = 0; // the preloader a page link showed
    bool m_destroyed = false;
};

} // namespace quillmoor::ui
