/*
 * Drives button feedback and state from pointer events, clicks and direct calls. ButtonAnim turns
 * presses into scale tweens and announces them, and ButtonAnimLinkedGroup passes them on to its
 * other buttons through the methods that raise no events. ToggleBtn records a state first, then
 * updates the visuals, then raises its events. Delayed work (tween callbacks, the restart button's
 * routine) holds a handle and resolves it before use, since the component may be gone by then.
 */
#include "ui/toolkit/ButtonWidgets.h"

#include <memory>
#include <utility>

#include "core/loca/LocalizationManager.h"
#include "core/net/InternetChecker.h"
#include "core/sound/SoundsController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "ui/toolkit/SequenceTween.h"

namespace quillmoor::ui {

// [ButtonAnim]

void ButtonAnim::VisitFields(engine::FieldVisitor& v) {
    v.Field("pointerDownSizeScale", pointerDownSizeScale);
    v.Field("targetTransform", targetTransform);
}

engine::Transform& ButtonAnim::NeedTr() const {
    engine::GameObject* target = targetTransform.Get();
    return target ? target->GetTransform() : GetGameObject()->GetTransform();
}

bool ButtonAnim::CanAnimate() const {
    engine::Button* button = targetBtn.Get();
    return button && button->Interactable();
}

// The target is computed from the rest scale, not from the current one, so quick repeated presses
// do not add up: a rest scale of 2 goes to 1.8 with the default factor 0.9, and factor 1 leads
// back to exactly 2. Stopping the old tween first keeps two of them from writing the same scale.
void ButtonAnim::AnimateTo(float factor) {
    StopAnim();
    seq = engine::Tweens::Scale(NeedTr(), mDefScale * factor, kAnimSeconds).SetEase(engine::Ease::InOutSine);
    engine::Handle<ButtonAnim> self(this);
    seq.OnKill([self] {
        if (ButtonAnim* anim = self.Get()) {
            anim->seq = {};
        }
    });
}

void ButtonAnim::AnimateDown() {
    AnimateTo(pointerDownSizeScale);
}

void ButtonAnim::AnimateUp() {
    AnimateTo(1);
}

void ButtonAnim::OnPointerDown(engine::PointerEventData&) {
    if (!CanAnimate()) {
        return;
    }
    AnimateDown();
    OnAnimateDownStartEvent.Raise(this);
}

void ButtonAnim::OnPointerUp(engine::PointerEventData&) {
    if (!CanAnimate()) {
        return;
    }
    AnimateUp();
    OnAnimateUpStartEvent.Raise(this);
}

void ButtonAnim::StopAnim() {
    seq.Kill();
    seq = {};
}

// The rest scale is read once, here, from whatever NeedTr returns, so targetTransform must be
// bound before; a scale set by other code later is not picked up and is overwritten by the next
// enable or release.
void ButtonAnim::Awake() {
    targetBtn = GetComponent<engine::Button>();
    mDefScale = NeedTr().LocalScale();
    mIsInited = true;
}

void ButtonAnim::OnEnable() {
    // Until Awake has read the real rest scale, mDefScale is still {1, 1, 1} and must not be
    // written to the target.
    if (mIsInited) {
        StopAnim();
        NeedTr().SetLocalScale(mDefScale); // a button disabled while pressed comes back at rest
    }
}

void ButtonAnim::OnDisable() {
    StopAnim();
}

void ButtonAnim::OnDestroy() {
    StopAnim();
}

// [ButtonAnimLinkedGroup]

void ButtonAnimLinkedGroup::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_LinkedAnims", m_LinkedAnims);
}

void ButtonAnimLinkedGroup::Awake() {
    for (const auto& handle : m_LinkedAnims) {
        if (ButtonAnim* anim = handle.Get()) {
            // Removing before adding keeps one subscription even when the same button is listed
            // twice.
            anim->OnAnimateDownStartEvent.Remove(this, &ButtonAnimLinkedGroup::OnDown);
            anim->OnAnimateDownStartEvent.Add(this, &ButtonAnimLinkedGroup::OnDown);
            anim->OnAnimateUpStartEvent.Remove(this, &ButtonAnimLinkedGroup::OnUp);
            anim->OnAnimateUpStartEvent.Add(this, &ButtonAnimLinkedGroup::OnUp);
        }
    }
}

// AnimateDown raises no event, so the linked buttons do not call back into the group and start an
// endless round. It also skips CanAnimate: a linked button follows the press even while it is not
// interactable itself.
void ButtonAnimLinkedGroup::OnDown(ButtonAnim* pressed) {
    for (const auto& handle : m_LinkedAnims) {
        if (ButtonAnim* anim = handle.Get(); anim && anim != pressed) {
            anim->AnimateDown();
        }
    }
}

void ButtonAnimLinkedGroup::OnUp(ButtonAnim* released) {
    for (const auto& handle : m_LinkedAnims) {
        if (ButtonAnim* anim = handle.Get(); anim && anim != released) {
            anim->AnimateUp();
        }
    }
}

// [Relays]

void ButtonHandleClick::OnPointerClick(engine::PointerEventData&) {
    OnClickEvent.Raise();
}

void PointerDownElement::OnPointerDown(engine::PointerEventData&) {
    OnDownEvent.Raise();
}

// [SoundClickOnBtn]

void SoundClickOnBtn::OnPointerClick(engine::PointerEventData&) {
    SoundsController::PlaySound(SoundTypes::ClickUI);
}

void SoundClickOnBtn::OnPointerDown(engine::PointerEventData&) {}

// [NoInternetBtnHelper]

void NoInternetBtnHelper::Awake() {
    m_btn = GetComponent<engine::Button>();
}

void NoInternetBtnHelper::OnPointerDown(engine::PointerEventData&) {
    if (!InternetChecker::InternetAvailable()) {
        InternetChecker::ShowWarningPanel(LocalizationManager::GetLoca(kWarningKey));
    }
}

// [OnFailRestartBtn]

void OnFailRestartBtn::VisitFields(engine::FieldVisitor& v) {
    v.Field("showPosY", showPosY);
    v.Field("hidePosY", hidePosY);
}

void OnFailRestartBtn::Awake() {
    mBtn = GetComponent<engine::Button>();
    mCG = GetComponent<engine::CanvasGroup>();
    mRT = GetComponent<engine::RectTransform>();
}

// Killing the old sequence first keeps it from writing over the hidden state set here. Only y is
// moved; x keeps its template value. The object must be active and enabled at this call: otherwise
// the button is hidden and locked but no timer starts.
void OnFailRestartBtn::ShowWithDelay() {
    mSeq.Kill();
    mSeq = {};
    if (engine::CanvasGroup* cg = mCG.Get()) {
        cg->SetAlpha(0);
    }
    if (engine::Button* btn = mBtn.Get()) {
        btn->SetInteractable(false);
    }
    if (engine::RectTransform* rt = mRT.Get()) {
        rt->SetAnchoredPosition({rt->AnchoredPosition().x, hidePosY});
    }
    if (IsActiveAndEnabled()) {
        StartCoroutine(ShowLater(engine::Handle<OnFailRestartBtn>(this)));
    }
}

engine::Routine OnFailRestartBtn::ShowLater(engine::Handle<OnFailRestartBtn> self) {
    co_await engine::Wait::Seconds(kDelaySeconds);
    OnFailRestartBtn* btn = self.Get();
    if (!btn) {
        co_return;
    }
    btn->mSeq = engine::Tweens::NewSequence();
    btn->mSeq.SetLink(btn);
    if (engine::CanvasGroup* cg = btn->mCG.Get()) {
        btn->mSeq.Append(engine::UiTweens::Fade(*cg, 1, kShowSeconds).SetEase(engine::Ease::Linear));
    }
    if (engine::RectTransform* rt = btn->mRT.Get()) {
        btn->mSeq.Join(
            engine::UiTweens::AnchorPosY(*rt, btn->showPosY, kShowSeconds).SetEase(engine::Ease::InSine));
    }
    // The button is unlocked only when the fade and slide, which run side by side, have ended, so
    // a half-visible button takes no click.
    btn->mSeq.OnComplete([self] {
        if (OnFailRestartBtn* b = self.Get()) {
            if (engine::Button* button = b->mBtn.Get()) {
                button->SetInteractable(true);
            }
        }
    });
}

void OnFailRestartBtn::OnDisable() {
    mSeq.Kill();
    mSeq = {};
}

void OnFailRestartBtn::OnDestroy() {
    mSeq.Kill();
}

// [ToggleBtn]

void ToggleBtn::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_DontDisableOffBtn", m_DontDisableOffBtn);
    v.Field("OnBtn", OnBtn);
    v.Field("OffBtn", OffBtn);
    v.Field("m_IgnoreOffClick", m_IgnoreOffClick);
    v.Field("m_OnSeqs", m_OnSeqs);
    v.Field("m_OffSeqs", m_OffSeqs);
}

void ToggleBtn::Awake() {
    if (engine::Button* on = OnBtn.Get()) {
        on->onClick.RemoveListener(this, &ToggleBtn::OnOnBtnClick);
        on->onClick.AddListener(this, &ToggleBtn::OnOnBtnClick);
    }
    if (engine::Button* off = OffBtn.Get()) {
        off->onClick.RemoveListener(this, &ToggleBtn::OnOffBtnClick);
        off->onClick.AddListener(this, &ToggleBtn::OnOffBtnClick);
    }
    // Does nothing while no state has been set (None equals None), but shows a state that was set
    // before Awake.
    UpdateVisuals();
}

// The previous state is copied on every call, also when nothing changes: On after On leaves both
// fields On, which UpdateVisuals takes as nothing to do. A first call with false goes from None to
// Off and so still updates the buttons, although m_isOn was false already.
void ToggleBtn::ChangeState(bool on) {
    m_isOn = on;
    m_lastState = m_curState;
    m_curState = on ? States::On : States::Off;
}

void ToggleBtn::SetIsOn(bool on) {
    ChangeState(on);
}

void ToggleBtn::SetValue(bool on) {
    ChangeState(on);
    UpdateVisuals();
}

// The events are raised even when the toggle is on already; only the visuals are skipped then.
void ToggleBtn::SetToggleOn() {
    ChangeState(true);
    UpdateVisuals();
    OnValueChangedEvent.Raise(true);
    OnToggleEvent.Raise(this);
}

// Switching off raises no OnToggleEvent, unlike switching on. m_IgnoreOffClick blocks just the
// click; code can still switch off through SetValue(false).
void ToggleBtn::OnOnBtnClick() {
    if (m_IgnoreOffClick) {
        return;
    }
    ChangeState(false);
    UpdateVisuals();
    OnValueChangedEvent.Raise(false);
}

void ToggleBtn::OnOffBtnClick() {
    ChangeState(true);
    UpdateVisuals();
    OnValueChangedEvent.Raise(true);
    OnToggleEvent.Raise(this);
}

void ToggleBtn::Deactivate(bool d) {
    for (const auto& handle : {OnBtn, OffBtn}) {
        if (engine::Button* button = handle.Get()) {
            button->SetInteractable(!d);
        }
    }
    mIsDeactivated = d;
}

engine::Vec3 ToggleBtn::WorldPos() const {
    return GetTransform().Position();
}

void ToggleBtn::UpdateVisuals() {
    if (mIsDeactivated || m_lastState == m_curState) {
        return;
    }
    for (auto* list : {&m_OnSeqs, &m_OffSeqs}) {
        for (const auto& handle : *list) {
            if (modules::tweens::SequenceTween* seq = handle.Get()) {
                seq->ResetValues();
            }
        }
    }
    const auto& playing = m_isOn ? m_OnSeqs : m_OffSeqs;
    if (playing.empty()) {
        ApplyButtonVisibility();
        return;
    }
    // The incoming button appears before its sequences play, and the outgoing one is hidden only
    // after they end.
    if (engine::Button* shown = (m_isOn ? OnBtn : OffBtn).Get()) {
        shown->GetGameObject()->SetActive(true);
    }
    // The counter is shared because the callbacks may run after this function has returned. It
    // starts at the full list size, so a sequence that completes inside PlaySequence cannot reach
    // zero while later entries wait. With three entries, one of them gone, it drops to 2 in the
    // loop and the second completion brings it to 0.
    auto left = std::make_shared<size_t>(playing.size());
    engine::Handle<ToggleBtn> self(this);
    for (const auto& handle : playing) {
        modules::tweens::SequenceTween* seq = handle.Get();
        if (!seq) {
            --*left; // a list entry that is gone counts as done
            continue;
        }
        seq->PlaySequence([self, left] {
            if (--*left == 0) {
                if (ToggleBtn* toggle = self.Get()) {
                    toggle->ApplyButtonVisibility();
                }
            }
        });
    }
    // Needed when the last entries are gone, as no callback would then see zero. If a callback has
    // already applied the visibility, doing so again changes nothing.
    if (*left == 0) {
        ApplyButtonVisibility();
    }
}

// Reads m_isOn when it runs, not when the sequences started, so a late completion from an earlier
// change still shows the current state.
void ToggleBtn::ApplyButtonVisibility() {
    if (engine::Button* on = OnBtn.Get()) {
        on->GetGameObject()->SetActive(m_isOn);
    }
    if (engine::Button* off = OffBtn.Get()) {
        off->GetGameObject()->SetActive(!m_isOn || m_DontDisableOffBtn);
    }
}

} // namespace quillmoor::ui
