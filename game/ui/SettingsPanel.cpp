/*
 * Drives a collapsible settings panel. A press of the button starts the Toggle routine, which
 * spins the button, slides the panel in or out and flips the open state, and keeps the button from
 * taking presses until the spin reports its end. On the way to opening, the switches are first
 * loaded from GlobalGameData and then subscribed to handlers that send a change to analytics and
 * store it back. The button and the slide panel hold one sequence apiece, killed before a new one
 * starts and when the component is disabled or destroyed.
 */
#include "ui/SettingsPanel.h"

#include <memory>
#include <utility>

#include "core/state/GlobalGameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "services/GameEventsAnalyticsManager.h"
#include "ui/toolkit/ButtonWidgets.h"

namespace quillmoor::ui {

namespace {

// Lets callers pass an empty function, which would throw std::bad_function_call if invoked
// directly.
void Call(const std::function<void()>& fn) {
    if (fn) {
        fn();
    }
}

void SendSetting(SettingsTypes type, bool on) {
    services::GameEventsAnalyticsManager::SendEvent__settings(type,
                                                              on ? SettingsStatus::on : SettingsStatus::off);
}

} // namespace

// [SettingsBtn]

void SettingsBtn::VisitFields(engine::FieldVisitor& v) {
    v.Field("btn", btn);
}

void SettingsBtn::Awake() {
    mTr = &GetTransform();
}

void SettingsBtn::OnDisable() {
    mSeq.Kill();
}

void SettingsBtn::OnDestroy() {
    mSeq.Kill();
}

engine::Button* SettingsBtn::Btn() const {
    return btn.Get();
}

void SettingsBtn::RotateAnim(float dur, float degree, std::function<void()> complete) {
    mSeq.Kill();
    // The cached transform is set in Awake; the fallback covers a call that comes before it.
    engine::Transform& tr = mTr ? *mTr : GetTransform();
    // Starting again from 0 makes the turn independent of where a killed one stopped: with degree
    // 360 the target is 0 + 360, with -360 it is 0 - 360.
    tr.SetLocalRotationZ(0);
    mSeq = engine::Tweens::NewSequence();
    mSeq.Append(
        engine::Tweens::LocalRotate(tr, tr.LocalRotationZ() + degree, dur).SetEase(engine::Ease::Linear));
    // Appended after the rotation, so it runs once the turn has ended, not when it starts.
    mSeq.AppendCallback([complete = std::move(complete)] { Call(complete); });
    mSeq.SetLink(GetGameObject());
}

// [SettingsSlidePanel]

void SettingsSlidePanel::VisitFields(engine::FieldVisitor& v) {
    v.Field("hidePos", hidePos);
    v.Field("showPos", showPos);
}

void SettingsSlidePanel::OnDisable() {
    mSeq.Kill();
}

void SettingsSlidePanel::OnDestroy() {
    mSeq.Kill();
}

// Looked up on first use, because SettingsPanel::Awake calls HideImmediate and this class has no
// Awake of its own to fill the cache. A failed lookup leaves the cache null and is tried again on
// the next call.
engine::RectTransform* SettingsSlidePanel::RT() {
    if (!mRT) {
        mRT = GetGameObject()->GetComponent<engine::RectTransform>();
    }
    return mRT;
}

void SettingsSlidePanel::HideImmediate() {
    // A move still running would overwrite the position set below.
    mSeq.Kill();
    if (engine::RectTransform* rt = RT()) {
        rt->SetAnchoredPosition(hidePos);
    }
}

void SettingsSlidePanel::ShowAnim(float dur, std::function<void()> complete) {
    MoveAnim(showPos, dur, std::move(complete));
}

void SettingsSlidePanel::HideAnim(float dur, std::function<void()> complete) {
    MoveAnim(hidePos, dur, std::move(complete));
}

void SettingsSlidePanel::MoveAnim(engine::Vec2 endPos, float dur, std::function<void()> complete) {
    mSeq.Kill();
    engine::RectTransform* rt = RT();
    // With nothing to move, the end is reported at once, so that a caller waiting for it can go
    // on.
    if (!rt) {
        Call(complete);
        return;
    }
    mSeq = engine::Tweens::NewSequence();
    // Unlike the button's turn, the move sets no start position and so goes on from where the
    // panel stands.
    mSeq.Append(engine::UiTweens::AnchorPos(*rt, endPos, dur).SetEase(engine::Ease::Linear));
    mSeq.AppendCallback([complete = std::move(complete)] { Call(complete); });
    mSeq.SetLink(GetGameObject());
}

// [SettingsPanel]

void SettingsPanel::VisitFields(engine::FieldVisitor& v) {
    v.Field("settingsBtn", settingsBtn);
    v.Field("settingsSlidePanel", settingsSlidePanel);
    v.Field("soundsToggle", soundsToggle);
    v.Field("musicToggle", musicToggle);
    v.Field("vibroToggle", vibroToggle);
    v.Field("slideDur", slideDur);
}

void SettingsPanel::Awake() {
    if (SettingsBtn* b = settingsBtn.Get()) {
        if (engine::Button* button = b->Btn()) {
            button->onClick.AddListener(this, &SettingsPanel::OnSettingsBtnClick);
        }
    }
    // Puts the panel where the initial state, Closed, says it is. The switches are not subscribed
    // here; PrepareToggles does that on opening.
    if (SettingsSlidePanel* panel = settingsSlidePanel.Get()) {
        panel->HideImmediate();
    }
}

void SettingsPanel::OnDestroy() {
    Unsubscribe();
}

void SettingsPanel::OnSettingsBtnClick() {
    // The routine lasts over several frames, so it gets a handle, which it can check again later,
    // and not a bare pointer.
    StartCoroutine(Toggle(engine::Handle<SettingsPanel>(this)));
}

engine::Routine SettingsPanel::Toggle(engine::Handle<SettingsPanel> self) {
    SettingsBtn* button = self->settingsBtn.Get();
    SettingsSlidePanel* panel = self->settingsSlidePanel.Get();
    // The turn is what the routine waits for, so without a button neither the panel nor the state
    // changes.
    if (!button) {
        co_return;
    }
    // Blocks further presses until the turn is over, so that a press cannot start a second Toggle
    // in the middle of this one.
    if (engine::Button* b = button->Btn()) {
        b->SetInteractable(false);
    }
    // Shared by the turn's callback and the wait condition, so the flag stays valid for either one
    // even if the panel object is gone.
    auto turned = std::make_shared<bool>(false);
    const float dur = self->slideDur;
    if (self->m_currentState == States::Opened) {
        button->RotateAnim(dur, -360, [turned] { *turned = true; });
        if (panel) {
            panel->HideAnim(dur, nullptr);
        }
        // The state flips when the move starts, so CurrentState tells where the panel is heading
        // and not whether it has arrived.
        self->m_currentState = States::Closed;
    } else {
        // Done before the panel slides out, so the switches already show the stored values when
        // they come into view.
        self->PrepareToggles();
        button->RotateAnim(dur, 360, [turned] { *turned = true; });
        if (panel) {
            panel->ShowAnim(dur, nullptr);
        }
        self->m_currentState = States::Opened;
    }
    // The panel's move takes as long as the turn; only the turn is waited for.
    auto done = [turned] { return *turned; };
    engine::RoutineWait wait = engine::Wait::Until(done);
    co_await std::move(wait);
    // The panel may have been destroyed during the wait, so the handle is resolved again and
    // nothing is touched if it is null.
    SettingsPanel* owner = self.Get();
    if (SettingsBtn* b = owner ? owner->settingsBtn.Get() : nullptr) {
        if (engine::Button* btn = b->Btn()) {
            btn->SetInteractable(true);
        }
    }
}

void SettingsPanel::Unsubscribe() {
    if (ToggleBtn* t = soundsToggle.Get()) {
        t->OnValueChangedEvent.Remove(this, &SettingsPanel::OnSoundsChanged);
    }
    if (ToggleBtn* t = musicToggle.Get()) {
        t->OnValueChangedEvent.Remove(this, &SettingsPanel::OnMusicChanged);
    }
    if (ToggleBtn* t = vibroToggle.Get()) {
        t->OnValueChangedEvent.Remove(this, &SettingsPanel::OnVibroChanged);
    }
}

void SettingsPanel::PrepareToggles() {
    // The handlers are off while stored values are loaded, so an event raised by SetValue would
    // not be reported or stored as a player's change. Removing them first also keeps a second
    // opening from adding them twice.
    Unsubscribe();
    const bool soundsAndMusic = GlobalGameData::SoundsAndMusicActive();
    for (auto [toggle, value] : {std::pair{soundsToggle.Get(), GlobalGameData::SoundsEnabled()},
                                 std::pair{musicToggle.Get(), GlobalGameData::MusicEnabled()}}) {
        if (!toggle) {
            continue;
        }
        toggle->SetValue(value);
        // When SoundsAndMusicActive is false, both switches are deactivated and their objects
        // hidden; the vibration switch does not depend on it.
        toggle->Deactivate(!soundsAndMusic);
        toggle->GetGameObject()->SetActive(soundsAndMusic);
    }
    if (ToggleBtn* t = vibroToggle.Get()) {
        t->SetValue(GlobalGameData::VibrationEnabled());
    }
    if (ToggleBtn* t = soundsToggle.Get()) {
        t->OnValueChangedEvent.Add(this, &SettingsPanel::OnSoundsChanged);
    }
    if (ToggleBtn* t = musicToggle.Get()) {
        t->OnValueChangedEvent.Add(this, &SettingsPanel::OnMusicChanged);
    }
    if (ToggleBtn* t = vibroToggle.Get()) {
        t->OnValueChangedEvent.Add(this, &SettingsPanel::OnVibroChanged);
    }
}

// Subscribed from the first opening on. Closing leaves it in place, and the next opening takes it
// off before reloading the switch.
void SettingsPanel::OnSoundsChanged(bool on) {
    SendSetting(SettingsTypes::sounds, on);
    GlobalGameData::SetSoundsEnabled(on);
}

void SettingsPanel::OnMusicChanged(bool on) {
    SendSetting(SettingsTypes::music, on);
    GlobalGameData::SetMusicEnabled(on);
}

void SettingsPanel::OnVibroChanged(bool on) {
    SendSetting(SettingsTypes::vibro, on);
    GlobalGameData::SetVibrationEnabled(on);
}

// [SettingsDebugPanel]

void SettingsDebugPanel::VisitFields(engine::FieldVisitor& v) {
    v.Field("adDebugBtn", adDebugBtn);
    v.Field("bannerInterOffBtn", bannerInterOffBtn);
    v.Field("disableUIBtn", disableUIBtn);
}

void SettingsDebugPanel::Awake() {
    // A handle left unset in the template just leaves that button unbound.
    if (engine::Button* b = adDebugBtn.Get()) {
        b->onClick.AddListener(this, &SettingsDebugPanel::OnAdDebugClick);
    }
    if (engine::Button* b = bannerInterOffBtn.Get()) {
        b->onClick.AddListener(this, &SettingsDebugPanel::OnBannerInterOffClick);
    }
    if (engine::Button* b = disableUIBtn.Get()) {
        b->onClick.AddListener(this, &SettingsDebugPanel::OnDisableUIClick);
    }
}

} // namespace quillmoor::ui
