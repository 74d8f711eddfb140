/*
 * Runs the settings popup from show to destruction. Show fills the switches from the stored
 * settings with their listeners removed, then listens again, so only the player's changes reach
 * the handlers that report and store them. The restore and consent flows are static coroutines
 * that carry a handle to the popup and the token of the show they began in, and they look the
 * popup up again after waiting. OnDestroy cancels that token, and a page link's preloader is
 * tracked by id until a focus change, a failed open or the destruction hides it.
 */
#include "ui/OptionsScreen.h"

#include <exception>
#include <string>
#include <utility>

#include "ads/contracts/IRemoveAdsOffer.h"
#include "core/loca/LocalizationManager.h"
#include "core/net/InternetChecker.h"
#include "core/saves/SavesManager.h"
#include "core/state/GlobalGameData.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "platform/AdMediationSdk.h"
#include "platform/Browser.h"
#include "services/ConsentFlowManager.h"
#include "services/GameEventsAnalyticsManager.h"
#include "services/ServicesSettings.h"
#include "ui/PreloaderScreen.h"
#include "ui/ScreenFactories.h"
#include "ui/UIManager.h"
#include "ui/contracts/ScopedPreloader.h"
#include "ui/toolkit/ButtonWidgets.h"

namespace quillmoor::ui {

namespace {

using services::GameEventsAnalyticsManager;

// A template may leave a button unset, so null is accepted and ignored.
void SetShown(engine::Button* button, bool shown) {
    if (button) {
        button->GetGameObject()->SetActive(shown);
    }
}

void SendSetting(SettingsTypes type, bool on) {
    GameEventsAnalyticsManager::SendEvent__settings(type, on ? SettingsStatus::on : SettingsStatus::off);
}

// The shared preloader as the settings handlers show it: a spinner at once, no time limit.
PreloaderScreen* ShowPreloader(float hideAfterSecs = -1) {
    PreloaderScreen* preloader = UIManager::GetPreloaderScreen();
    if (preloader) {
        preloader->Show(0, hideAfterSecs, nullptr);
    }
    // May be null when there is no preloader, so callers have to cope with that.
    return preloader;
}

// Receives the outcome of a forgotten task: null means it ended normally. An exception_ptr can
// only be examined by rethrowing it, hence the try block. The cancellation handler has to stay
// ahead of the std::exception one, or a cancellation derived from it would be logged as an error.
void LogEnd(const char* handler, std::exception_ptr error) {
    if (!error) {
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const engine::OperationCanceledException&) {
        // the popup went away while the handler waited: nothing to report
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[OptionsScreen::") + handler + "] ended: " + e.what());
    } catch (...) {
        engine::Log::Error(std::string("[OptionsScreen::") + handler + "] ended by an unknown exception");
    }
}

} // namespace

// Covers a popup whose OnDestroy did not run. After OnDestroy the source is already reset and
// nothing happens here.
OptionsScreen::~OptionsScreen() {
    if (m_cancellationTokenSource) {
        m_cancellationTokenSource->Cancel();
    }
}

void OptionsScreen::VisitFields(engine::FieldVisitor& v) {
    BaseScreen::VisitFields(v);
    v.Field("soundsToggle", soundsToggle);
    v.Field("musicToggle", musicToggle);
    v.Field("vibroToggle", vibroToggle);
    v.Field("themeToggle", themeToggle);
    v.Field("removeAdBtn", removeAdBtn);
    v.Field("googleUMPBtn", googleUMPBtn);
    v.Field("savesBtn", savesBtn);
    v.Field("okBtn", okBtn);
    v.Field("policyPrivacyBtn", policyPrivacyBtn);
    v.Field("policyTermsBtn", policyTermsBtn);
    v.Field("removeAdBtnPanel", removeAdBtnPanel);
    v.Field("debugPanel", debugPanel);
}

void OptionsScreen::setScreenType() {
    SetCurrentScreenType(ScreenTypes::Other);
}

// [Life cycle]

void OptionsScreen::Awake() {
    BaseScreen::Awake();
    if (engine::Button* b = okBtn.Get()) {
        b->onClick.AddListener(this, &OptionsScreen::OnOkClick);
    }
    if (engine::Button* b = policyPrivacyBtn.Get()) {
        b->onClick.AddListener(this, &OptionsScreen::OnPrivacyClick);
    }
    if (engine::Button* b = policyTermsBtn.Get()) {
        b->onClick.AddListener(this, &OptionsScreen::OnTermsClick);
    }
    if (engine::Button* b = removeAdBtn.Get()) {
        b->onClick.AddListener(this, &OptionsScreen::OnRemoveAdClick);
    }
    if (engine::Button* b = savesBtn.Get()) {
        // The handler returns a task that nobody awaits, so Forget hands its ending to LogEnd,
        // where an exception would otherwise go unreported.
        b->onClick.AddListener(this,
                               [this] { OnSavesClick().Forget([](auto e) { LogEnd("OnSavesClick", e); }); });
    }
    if (engine::Button* b = googleUMPBtn.Get()) {
        b->onClick.AddListener(
            this, [this] { OnConsentClick().Forget([](auto e) { LogEnd("OnConsentClick", e); }); });
    }
}

void OptionsScreen::OnDestroy() {
    // Set before the cancel, so that a flow resumed by it already finds the popup marked as
    // destroyed.
    m_destroyed = true;
    // The waiting handlers end at their next wait; their guards hide what they showed.
    if (m_cancellationTokenSource) {
        m_cancellationTokenSource->Cancel();
        m_cancellationTokenSource.reset();
    }
    UnsubscribeToggles();
    if (m_linkPreloaderId != 0) {
        // The id is cleared in the same step as it is used, so the preloader is hidden once. Going
        // by id leaves a preloader that someone else has shown since then alone.
        UIManager::HidePreloaderIfCurrent(std::exchange(m_linkPreloaderId, 0), nullptr);
    }
    BaseScreen::OnDestroy();
}

// Without a source, before the first Show or after OnDestroy, this is a default token that is not
// tied to the popup.
engine::CancellationToken OptionsScreen::Token() const {
    return m_cancellationTokenSource ? m_cancellationTokenSource->Token() : engine::CancellationToken{};
}

// [Showing]

void OptionsScreen::Show() {
    // Each show gets its own source. Handlers still waiting from an earlier show are cancelled,
    // and their copy of the old token does not come back to life with the new one.
    if (m_cancellationTokenSource) {
        m_cancellationTokenSource->Cancel();
    }
    m_cancellationTokenSource = std::make_unique<engine::CancellationTokenSource>();
    GameEventsAnalyticsManager::SendEvent__popup_show(PopupShowTypes::settings, PopupShowStatus::show);
    if (engine::GameObject* debug = debugPanel.Get()) {
        debug->SetActive(false);
    }
    SetShown(savesBtn.Get(), SavesManager::ExistsHigherSaves());
    SetShown(googleUMPBtn.Get(), services::ConsentFlowManager::CanShowUsercentricCMPPrivacyOptionsForm());
    if (engine::GameObject* panel = removeAdBtnPanel.Get()) {
        panel->SetActive(true);
    }
    // SetValue below must not reach the change handlers, or opening the popup would send settings
    // events and write the settings back. Removing first also keeps a repeated Show from
    // subscribing the same handlers twice.
    UnsubscribeToggles();
    if (ToggleBtn* t = soundsToggle.Get()) {
        t->SetValue(GlobalGameData::SoundsEnabled());
    }
    if (ToggleBtn* t = musicToggle.Get()) {
        t->SetValue(GlobalGameData::MusicEnabled());
    }
    if (ToggleBtn* t = vibroToggle.Get()) {
        t->SetValue(GlobalGameData::VibrationEnabled());
    }
    if (ToggleBtn* t = themeToggle.Get()) {
        // The switch is on for Dark alone; any other theme shows as off.
        t->SetValue(GlobalGameData::CurrentTheme() == ThemeTypes::Dark);
    }
    SubscribeToggles();
    if (engine::Button* ok = okBtn.Get()) {
        ok->SetInteractable(true);
    }
    showScreen(nullptr);
}

void OptionsScreen::HideScreen() {
    if (engine::Button* ok = okBtn.Get()) {
        ok->SetInteractable(false);
    }
    hideScreen(nullptr); // ScreenHided destroys it
}

// Runs for covers and real hides alike, and WasCovered tells them apart: a covered popup has to
// survive, any other is destroyed here.
void OptionsScreen::ScreenHided() {
    if (WasCovered()) {
        return; // shown again, with OK usable, when the popup above it closes
    }
    if (engine::Button* ok = okBtn.Get()) {
        ok->SetInteractable(false);
    }
    engine::Object::Destroy(GetGameObject());
}

// On the first Show nothing is subscribed yet, so the removals must tolerate a missing listener.
// Keep this list matched with SubscribeToggles, as a switch left out here would fire while Show
// sets it.
void OptionsScreen::UnsubscribeToggles() {
    if (ToggleBtn* t = soundsToggle.Get()) {
        t->OnValueChangedEvent.Remove(this, &OptionsScreen::OnSoundsChanged);
    }
    if (ToggleBtn* t = musicToggle.Get()) {
        t->OnValueChangedEvent.Remove(this, &OptionsScreen::OnMusicChanged);
    }
    if (ToggleBtn* t = vibroToggle.Get()) {
        t->OnValueChangedEvent.Remove(this, &OptionsScreen::OnVibroChanged);
    }
    if (ToggleBtn* t = themeToggle.Get()) {
        t->OnValueChangedEvent.Remove(this, &OptionsScreen::OnThemeChanged);
    }
}

void OptionsScreen::SubscribeToggles() {
    if (ToggleBtn* t = soundsToggle.Get()) {
        t->OnValueChangedEvent.Add(this, &OptionsScreen::OnSoundsChanged);
    }
    if (ToggleBtn* t = musicToggle.Get()) {
        t->OnValueChangedEvent.Add(this, &OptionsScreen::OnMusicChanged);
    }
    if (ToggleBtn* t = vibroToggle.Get()) {
        t->OnValueChangedEvent.Add(this, &OptionsScreen::OnVibroChanged);
    }
    if (ToggleBtn* t = themeToggle.Get()) {
        t->OnValueChangedEvent.Add(this, &OptionsScreen::OnThemeChanged);
    }
}

// [Handlers] Each switch reports before it changes the setting.

void OptionsScreen::OnSoundsChanged(bool on) {
    SendSetting(SettingsTypes::sounds, on);
    GlobalGameData::SetSoundsEnabled(on);
}

void OptionsScreen::OnMusicChanged(bool on) {
    SendSetting(SettingsTypes::music, on);
    GlobalGameData::SetMusicEnabled(on);
}

void OptionsScreen::OnVibroChanged(bool on) {
    SendSetting(SettingsTypes::vibro, on);
    GlobalGameData::SetVibrationEnabled(on);
}

void OptionsScreen::OnThemeChanged(bool on) {
    SendSetting(SettingsTypes::theme, on);
    // Switching off writes Default, whatever theme was set before Dark.
    GlobalGameData::SetCurrentTheme(on ? ThemeTypes::Dark : ThemeTypes::Default);
}

// The token is taken at the click, so the flow belongs to the show in which it was started.
engine::Task<void> OptionsScreen::OnSavesClick() {
    return SavesFlow(engine::Handle<OptionsScreen>(this), Token());
}

// Static, with its arguments by value, so that the coroutine owns what it needs and cannot use a
// popup that was destroyed during the wait.
engine::Task<void> OptionsScreen::SavesFlow(engine::Handle<OptionsScreen> self,
                                            engine::CancellationToken token) {
    // The guard hides the preloader on every way out, including an exception thrown by the wait.
    ScopedPreloader guard(ShowPreloader());
    engine::Task<SaveLoadResult> check = SavesManager::CheckSavedData(token, false);
    const SaveLoadResult result = co_await check;
    // Hidden before the result is handled, so the spinner does not stay up together with the info
    // popup.
    guard.HideNow();
    engine::Log::Info(std::string("[OptionsScreen::OnSavesClick] result: ") + ToString(result));
    OptionsScreen* screen = self.Get();
    // Three separate cases: the show was cancelled or replaced by a newer one, the object is gone,
    // or OnDestroy has run while the object can still be reached.
    if (token.IsCancellationRequested() || !screen || screen->m_destroyed) {
        co_return;
    }
    switch (result) {
    case SaveLoadResult::SaveLoaded:
        SetShown(screen->savesBtn.Get(), false);
        // The callback captures nothing and the restart is static, so it works even if this popup
        // has closed by the time the info popup calls it.
        UIManager::ShowInfoPopupScreen(LocalizationManager::GetLoca("key_saves"),
                                       LocalizationManager::GetLoca("key_saves_load_success"),
                                       [] { RestartOnRestoredData().Forget(); });
        break;
    case SaveLoadResult::Error:
        UIManager::ShowInfoPopupScreen(LocalizationManager::GetLoca("key_saves"),
                                       LocalizationManager::GetLoca("key_saves_load_fail"), nullptr);
        break;
    // Nothing was restored and nothing failed, so the popup just stays as it is.
    case SaveLoadResult::NoneSaves:
    case SaveLoadResult::Cancel:
        break;
    }
}

// The whole game starts again on the restored data: the fader comes up and the main scene loads anew.
engine::Task<void> OptionsScreen::RestartOnRestoredData() {
    // Shared between the coroutine and the fader callback, so the flag lives as long as either of
    // them needs it.
    auto faded = std::make_shared<bool>(false);
    UIManager::ShowFader(kRestartFaderSeconds, kRestartFaderSpinnerDelay, [faded] { *faded = true; });
    // Looks at the flag once a frame. No token is passed: once the restart has begun, the end of
    // the popup does not stop it. The scene load waits for the fader's callback.
    while (!*faded) {
        auto frame = engine::NextFrame();
        co_await frame;
    }
    engine::Log::Info("[OptionsScreen] reload the main scene on the restored data");
    engine::SceneManager::LoadSceneAsync(kMainSceneName);
}

engine::Task<void> OptionsScreen::OnConsentClick() {
    return ConsentFlow(engine::Handle<OptionsScreen>(this), Token());
}

engine::Task<void> OptionsScreen::ConsentFlow(engine::Handle<OptionsScreen> self,
                                              engine::CancellationToken token) {
    // Kept beside the guard to recognise this preloader later on the offline path.
    PreloaderScreen* preloader = ShowPreloader();
    ScopedPreloader guard(preloader);
    struct Check {
        bool done = false;
        bool online = false;
    };
    // The checker's callback may come after a cancellation has ended this coroutine. Shared
    // ownership keeps its target valid; locals captured by reference would dangle.
    auto check = std::make_shared<Check>();
    InternetChecker::CheckInternetConnectionImmediate([check](bool online) {
        check->online = online;
        check->done = true;
    });
    while (!check->done) {
        // With the token, a closed popup ends this loop by a cancellation, which LogEnd passes
        // over in silence, even if the checker never answers.
        auto frame = engine::NextFrame(token);
        co_await frame;
    }
    if (!check->online) {
        // The guard gives up the preloader because it is taken down at once here, ahead of the
        // warning banner. The saved pointer is only compared, not followed, as the preloader may
        // have been replaced or destroyed during the wait; a null one matches nothing because live
        // is tested first.
        guard.Release();
        if (PreloaderScreen* live = PreloaderFactory::Current(); live && live == preloader) {
            live->HideImmediate();
        }
        InternetChecker::ShowWarningPanel(LocalizationManager::GetLoca(InternetChecker::kNoInternetPanelKey));
        co_return;
    }
    engine::Task<void> form = services::ConsentFlowManager::ShowUserCentricCMPPrivacyOptionsForm(token);
    co_await form;
    // One more frame passes before the popup is touched, and the token gives a cancellation
    // another chance to end the flow here.
    auto frame = engine::NextFrame(token);
    co_await frame;
    OptionsScreen* screen = self.Get();
    if (!screen || screen->m_destroyed) {
        co_return;
    }
    // The answer in the form may change whether it can be offered again, so the button is decided
    // anew, as in Show.
    SetShown(screen->googleUMPBtn.Get(),
             services::ConsentFlowManager::CanShowUsercentricCMPPrivacyOptionsForm());
    platform::AdMediationSdk::SetHasUserConsent(services::ConsentFlowManager::ConsentAccepted());
    guard.HideNow();
}

void OptionsScreen::OpenPage(const char* which, const std::string& url) {
    // The id is remembered for OnApplicationFocus. If neither focus event nor failure hides the
    // preloader, its own limit of 5 seconds does.
    if (PreloaderScreen* preloader = ShowPreloader(kLinkPreloaderMaxSeconds)) {
        m_linkPreloaderId = preloader->InstanceId();
    }
    engine::Log::Info(std::string("[OptionsScreen] open the ") + which + " page");
    if (!platform::Browser::OpenUrl(url) && m_linkPreloaderId != 0) {
        // Nothing opened, so no focus change will come to take the preloader away.
        UIManager::HidePreloaderIfCurrent(std::exchange(m_linkPreloaderId, 0), nullptr);
    }
}

void OptionsScreen::OnPrivacyClick() {
    OpenPage("privacy", services::ServicesSettings::Get().privacyUrl);
}

void OptionsScreen::OnTermsClick() {
    OpenPage("terms", services::ServicesSettings::Get().termsUrl);
}

void OptionsScreen::OnApplicationFocus(bool /*hasFocus*/) {
    // Losing and regaining focus both count. The first change, usually the browser coming to the
    // front, hides the preloader and sets the id to 0, so the return to the game finds nothing to
    // do. While the popup is inactive the id is kept for a later change or for OnDestroy.
    if (m_linkPreloaderId != 0 && IsActiveAndEnabled()) {
        UIManager::HidePreloaderIfCurrent(std::exchange(m_linkPreloaderId, 0), nullptr);
    }
}

void OptionsScreen::OnRemoveAdClick() {
    // With the offer switched off in the game data, the click has no effect.
    if (!GlobalGameData::RemoveAdsPopup_Active()) {
        return;
    }
    if (ads::IRemoveAdsOffer* offer = ads::IRemoveAdsOffer::Current()) {
        offer->OnNoAdClick();
    } else {
        engine::Log::Info("[OptionsScreen::OnRemoveAdClick] the ad-free offer is not available");
    }
}

void OptionsScreen::OnOkClick() {
    if (engine::Button* ok = okBtn.Get()) {
        // Locked at once, so a second click during the hide animation cannot start another hide.
        ok->SetInteractable(false);
    }
    hideScreen(nullptr); // ScreenHided destroys it
}

} // namespace quillmoor::ui
