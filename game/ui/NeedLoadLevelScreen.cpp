/*
 * Runs one popup in two modes that share its buttons, texts and hide paths, with m_curPopupType
 * deciding what a tap, the back key or a hide means. In download mode the pending callback is the
 * state: whichever path reaches Answer first consumes it. In lock mode OK shrinks the window,
 * subscribes to the connectivity result and requests a check; OnInternetChecked then either hides
 * the screen and runs the stored completion or brings the window back. StopChecking ends a check
 * on each of these routes: a result, a new download question and destruction.
 */
#include "ui/NeedLoadLevelScreen.h"

#include <utility>

#include "core/loca/LocalizationManager.h"
#include "core/net/InternetChecker.h"
#include "core/saves/Saves.h"
#include "core/state/GlobalGameData.h"
#include "engine/base/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/GameEventsAnalyticsManager.h"
#include "ui/PreloaderScreen.h"
#include "ui/UIManager.h"

namespace quillmoor::ui {

void NeedLoadLevelScreen::VisitFields(engine::FieldVisitor& v) {
    BaseScreen::VisitFields(v);
    v.Field("okBtn", okBtn);
    v.Field("closeBtn", closeBtn);
    v.Field("titleText", titleText);
    v.Field("descrText", descrText);
    v.Field("dlcIcon", dlcIcon);
    v.Field("lockIcon", lockIcon);
}

void NeedLoadLevelScreen::Awake() {
    BaseScreen::Awake();
    if (engine::Button* ok = okBtn.Get()) {
        // Removing before adding keeps a single registration, so one tap gives one call even if
        // the listener was already there.
        ok->onClick.RemoveListener(this, &NeedLoadLevelScreen::OnOkClick);
        ok->onClick.AddListener(this, &NeedLoadLevelScreen::OnOkClick);
    }
    if (engine::Button* close = closeBtn.Get()) {
        close->onClick.RemoveListener(this, &NeedLoadLevelScreen::OnCloseClick);
        close->onClick.AddListener(this, &NeedLoadLevelScreen::OnCloseClick);
    }
}

void NeedLoadLevelScreen::setScreenType() {
    SetCurrentScreenType(ScreenTypes::Other);
}

bool NeedLoadLevelScreen::IsShown() const {
    return GetGameObject()->ActiveSelf();
}

// [Lock rule]

bool NeedLoadLevelScreen::CanShowFake() {
    // Read up front because the flag replaces the level count below: once a lock was shown, the
    // count no longer matters until the flag is deleted.
    const int wasLocked = Saves::GetInt(SAVEDATA_WAS_LOCKED, 0);
    const GameConfig::LockGameIfNoInternetFeatureClass& feature =
        GlobalGameData::LockGameIfNoInternetFeature();
    if (feature.Active != 1) {
        return false;
    }
    // With a limit of 3 and no flag, 2 finished levels stop here and 3 go on. With the flag set,
    // even 0 finished levels go on, so a lock carries over when the session count starts again.
    if (wasLocked != 1 && GlobalGameData::LevelsPerSessionFinished < feature.AvailableLevelsCountPerSession) {
        return false;
    }
    // The grace period runs from the install date: with StartAfterSeconds at 60 and an install at
    // 12:00:00, the lock is possible from 12:01:00 on, that exact moment included.
    if (GlobalGameData::GetInstallDate().AddSeconds(feature.StartAfterSeconds) > engine::Clock::UtcNow()) {
        return false;
    }
    if (!InternetChecker::InternetAvailable()) {
        return true;
    }
    // Online, a leftover flag is dropped, so the next offline lock has to reach the level limit
    // again. The key test avoids a store write on calls that have nothing to delete.
    if (Saves::HasKey(SAVEDATA_WAS_LOCKED)) {
        Saves::DeleteKey(SAVEDATA_WAS_LOCKED);
        Saves::Save();
    }
    return false;
}

// [Showing]

void NeedLoadLevelScreen::SetTexts(const char* titleKey, const char* descrKey) {
    if (engine::Text* title = titleText.Get()) {
        title->SetText(LocalizationManager::GetLoca(titleKey));
    }
    if (engine::Text* descr = descrText.Get()) {
        descr->SetText(LocalizationManager::GetLoca(descrKey));
    }
}

void NeedLoadLevelScreen::SetOkInteractable(bool interactable) {
    if (engine::Button* ok = okBtn.Get()) {
        ok->SetInteractable(interactable);
    }
}

void NeedLoadLevelScreen::ShowForDlc(OkClickCallback okClickCallback) {
    // The popup is reused, so a lock check still running must end before the mode changes;
    // otherwise its late result would hide or reopen the download question.
    StopChecking();
    m_okClickCallback = std::move(okClickCallback);
    m_curPopupType = PopupTypes::DLC;
    if (engine::Button* close = closeBtn.Get()) {
        close->GetGameObject()->SetActive(true);
    }
    if (engine::GameObject* icon = dlcIcon.Get()) {
        icon->SetActive(true);
    }
    if (engine::GameObject* icon = lockIcon.Get()) {
        icon->SetActive(false);
    }
    SetTexts(kDlcTitleKey, kDlcDescrKey);
    SetOkInteractable(true);
    showScreen(nullptr);
    services::GameEventsAnalyticsManager::SendEvent__check_internet_popup(
        GlobalGameData::SelectedLevel(), InternetChecker::InternetAvailable());
}

void NeedLoadLevelScreen::ShowFake(std::function<void()> onHideComplete) {
    m_curPopupType = PopupTypes::Fake;
    if (engine::Button* close = closeBtn.Get()) {
        close->GetGameObject()->SetActive(false);
    }
    if (engine::GameObject* icon = dlcIcon.Get()) {
        icon->SetActive(false);
    }
    if (engine::GameObject* icon = lockIcon.Get()) {
        icon->SetActive(true);
    }
    SetTexts(kLockTitleKey, kLockDescrKey);
    // Written to the store as the lock appears, not when it ends, so that leaving the game does
    // not lift it: CanShowFake finds the flag and skips the level count.
    Saves::SetInt(SAVEDATA_WAS_LOCKED, 1);
    Saves::Save();
    m_onHideComplete = std::move(onHideComplete);
    SetOkInteractable(true);
    showScreen(nullptr);
}

void NeedLoadLevelScreen::Hide(std::function<void()> complete) {
    engine::Handle<NeedLoadLevelScreen> self(this);
    hideScreen([self, complete = std::move(complete)] {
        if (complete) {
            complete();
        }
        // The handle is resolved only after complete has run, because complete may itself have
        // destroyed the popup; an object already on its way out is not destroyed a second time.
        if (NeedLoadLevelScreen* screen = self.Get();
            screen && !screen->GetGameObject()->IsBeingDestroyed()) {
            engine::Object::Destroy(screen->GetGameObject());
        }
    });
}

void NeedLoadLevelScreen::ShowWindowOnly(OkClickCallback okClickCallback) {
    m_okClickCallback = std::move(okClickCallback);
    showWindowOnly(nullptr);
}

void NeedLoadLevelScreen::HideWindowOnly(std::function<void()> complete) {
    hideWindowOnly(std::move(complete));
}

// [Answers]

void NeedLoadLevelScreen::Answer(NeedLoadLevelScreenOkClickType answer) {
    // The callback is moved out before it is called. A second answer finds nothing to call, and a
    // callback that shows the popup again can store a new one without losing it on return.
    if (OkClickCallback callback = std::exchange(m_okClickCallback, nullptr)) {
        callback(answer);
    }
}

void NeedLoadLevelScreen::OnOkClick() {
    if (m_curPopupType == PopupTypes::DLC) {
        Answer(NeedLoadLevelScreenOkClickType::Ok); // the popup stays until its caller hides it
        return;
    }
    // One check at a time: the flag is raised before the window starts to shrink and stays up
    // until StopChecking, so presses during the animation or the check are ignored.
    if (m_checking) {
        return;
    }
    // Lock mode: the window shrinks, the preloader covers the check, the answer comes with the check.
    m_checking = true;
    SetOkInteractable(false);
    engine::Handle<NeedLoadLevelScreen> self(this);
    hidePopup([self] {
        NeedLoadLevelScreen* screen = self.Get();
        // StopChecking may have run while the window was shrinking; the cleared flag then means
        // that no preloader or subscription may be started.
        if (!screen || !screen->m_checking) {
            return;
        }
        if (PreloaderScreen* preloader = UIManager::GetPreloaderScreen()) {
            preloader->Show(0, -1, nullptr);
            // The member keeps hold of the preloader so that StopChecking can hide it, whichever
            // way the check ends.
            screen->m_checkPreloader = ScopedPreloader(preloader);
        }
        // Dropping an earlier subscription first keeps one handler registered; its id would
        // otherwise be overwritten and could no longer be removed.
        if (screen->m_checkSubscription) {
            InternetChecker::OnInternetConnectionCheckedEvent.Remove(screen->m_checkSubscription);
        }
        screen->m_checkSubscription =
            InternetChecker::OnInternetConnectionCheckedEvent.AddBound(screen, [self](bool connected) {
                if (NeedLoadLevelScreen* s = self.Get()) {
                    s->OnInternetChecked(connected);
                }
            });
        // Without a connectivity checker no check reports: its immediate answer counts as the result then.
        InternetChecker::CheckInternetConnectionImmediate([self](bool connected) {
            // A non-zero subscription means the result is still due. If the event was handled
            // first, StopChecking has set the id to 0 and this answer is ignored, so one check is
            // not processed twice.
            if (NeedLoadLevelScreen* s = self.Get(); s && s->m_checkSubscription) {
                s->OnInternetChecked(connected);
            }
        });
    });
}

void NeedLoadLevelScreen::StopChecking() {
    // An id of 0 stands for no subscription, which lets callers use this method without knowing
    // whether a check is running.
    if (m_checkSubscription) {
        InternetChecker::OnInternetConnectionCheckedEvent.Remove(m_checkSubscription);
        m_checkSubscription = 0;
    }
    m_checkPreloader.HideNow();
    m_checking = false;
}

void NeedLoadLevelScreen::OnInternetChecked(bool connected) {
    // Comes first so that the other reporting route finds the check closed, and so that OK can
    // start a new check after a failed one.
    StopChecking();
    SetOkInteractable(true);
    if (connected) {
        // The flag goes before the hide starts, so the lock is already lifted in the store if the
        // game ends during the animation.
        Saves::DeleteKey(SAVEDATA_WAS_LOCKED);
        Saves::Save();
        engine::Handle<NeedLoadLevelScreen> self(this);
        hideScreen([self] {
            if (NeedLoadLevelScreen* screen = self.Get()) {
                // Taken out before the call, so the completion runs once per ShowFake and may
                // itself store a new one by showing the lock again.
                if (std::function<void()> done = std::exchange(screen->m_onHideComplete, nullptr)) {
                    done();
                }
            }
        });
        return;
    }
    // Still offline: the window returns, while the flag and m_onHideComplete stay in place for the
    // next attempt.
    engine::Handle<NeedLoadLevelScreen> self(this);
    showPopup([self] {
        if (NeedLoadLevelScreen* screen = self.Get()) {
            screen->SetOkInteractable(true);
        }
    });
}

void NeedLoadLevelScreen::OnCloseClick() {
    if (m_curPopupType != PopupTypes::DLC) {
        return;
    }
    // The answer follows the hide animation, as every popup's result does; a second tap during the hide finds
    // the screen taking no taps.
    engine::Handle<NeedLoadLevelScreen> self(this);
    hideScreen([self] {
        if (NeedLoadLevelScreen* screen = self.Get()) {
            screen->Answer(NeedLoadLevelScreenOkClickType::Close);
        }
    });
}

void NeedLoadLevelScreen::EscapeRequest() {
    if (m_curPopupType == PopupTypes::Fake) {
        // The lock ends only with a successful check: the back key asks for one, as OK does.
        engine::Button* ok = okBtn.Get();
        // A missing OK button counts as usable, so the back key can still request a check; a
        // disabled one blocks the key just as it blocks a tap.
        if (!m_checking && (!ok || ok->Interactable())) {
            OnOkClick();
        }
        return;
    }
    BaseScreen::EscapeRequest();
}

void NeedLoadLevelScreen::ScreenHided() {
    if (WasCovered()) {
        return; // covered, not closed: the answer is still to come
    }
    // Covers hides that did not come from a button. After Ok the callback is already consumed, so
    // the caller's later Hide produces no extra Close.
    if (m_curPopupType == PopupTypes::DLC) {
        Answer(NeedLoadLevelScreenOkClickType::Close);
    }
}

void NeedLoadLevelScreen::OnDestroy() {
    BaseScreen::OnDestroy();
    // Removes the subscription and hides the preloader, so that neither outlives the popup that
    // started them.
    StopChecking();
    // A download question that goes away unanswered still answers.
    Answer(NeedLoadLevelScreenOkClickType::Close);
    OnDestroyEvent.Raise();
}

} // namespace quillmoor::ui
