/*
 * Connects a booster button's click, count display and lock state, and adds the hint button's
 * event handling and pulse. Awake hooks the click, and Start subscribes to the hint count and
 * draws it once. Each count then passes through the shared onCountChanged before the hint-specific
 * badge choice. The pulse is stopped and its scale reset on both enable and disable, so the button
 * never reappears half-scaled.
 */
#include "gameplay/BoosterHintBtn.h"

#include "core/state/GlobalGameData.h"
#include "engine/base/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/BoosterBtnAdsPanel.h"
#include "ui/toolkit/CirclePreloader.h"
#include "ui/toolkit/ThemeChanger.h"

namespace quillmoor::gameplay {

using ads::HintForInAppOrAdsLogicTypes;

// [BoosterBaseBtn]

void BoosterBaseBtn::VisitFields(engine::FieldVisitor& v) {
    v.Field("btn", btn);
    v.Field("adsPanel", adsPanel);
    v.Field("counterPanel", counterPanel);
    v.Field("counterText", counterText);
    v.Field("ImagesReactToInteractableChanges", ImagesReactToInteractableChanges);
}

void BoosterBaseBtn::Awake() {
    if (btn) {
        // The listener holds a handle, not a raw pointer, so a click arriving after the component
        // is gone raises nothing.
        engine::Handle<BoosterBaseBtn> self(this);
        btn->onClick.AddListener(this, [self] {
            if (BoosterBaseBtn* b = self.Get()) {
                b->m_onClick.Raise();
            }
        });
    }
}

bool BoosterBaseBtn::Interactable() const {
    return btn && btn->Interactable();
}

void BoosterBaseBtn::EnableBtn(bool enable) {
    lockCounter += enable ? -1 : 1;
    // Two disables and one enable leave 1, still locked. An extra enable at 0 gives -1 and is put
    // back to 0; otherwise the next disable would only reach 0 and not lock.
    if (lockCounter < 0) {
        lockCounter = 0;
    }
    ApplyLock();
}

void BoosterBaseBtn::ApplyLock() {
    if (!btn) {
        return;
    }
    const bool interactable = lockCounter <= 0;
    btn->SetInteractable(interactable);
    for (engine::Image* img : ImagesReactToInteractableChanges) {
        if (!img) {
            continue;
        }
        engine::Color color = btn->Colors().normalColor;
        if (auto* theme = img->GetComponent<ui::ThemeChanger>()) {
            color = theme->CurImageColor();
        }
        img->SetColor(interactable ? color : btn->Colors().disabledColor);
    }
}

void BoosterBaseBtn::onCountChanged(int n) {
    if (counterText) {
        counterText->SetText(engine::ToText(n));
    }
    if (counterPanel) {
        counterPanel->SetActive(n > 0);
    }
    // mCurCounter still holds the previous count here: 1 to 0 pops the badge in, while 0 to 0, as
    // on a first draw with no hints, shows it without animation. The panel is activated first
    // because its OnDisable kills the tween.
    if (adsPanel) {
        adsPanel->GetGameObject()->SetActive(n == 0);
        if (mCurCounter > 0 && n == 0) {
            adsPanel->ShowAnim();
        }
    }
    mCurCounter = n;
}

// [BoosterHintBtn]

void BoosterHintBtn::VisitFields(engine::FieldVisitor& v) {
    // Without the base call the button, badges and tinted images would not be visited.
    BoosterBaseBtn::VisitFields(v);
    v.Field("idleTrForStupidAnim", idleTrForStupidAnim);
    v.Field("plusPanel", plusPanel);
    v.Field("m_AdPreloader", m_AdPreloader);
}

void BoosterHintBtn::Start() {
    // Removing first keeps a single subscription even if Start runs again.
    GlobalGameData::OnBoosterHintCountChangedEvent.Remove(this, &BoosterHintBtn::OnCountChanged);
    GlobalGameData::OnBoosterHintCountChangedEvent.Add(this, &BoosterHintBtn::OnCountChanged);
    OnCountChanged(GlobalGameData::BoosterHintCount());
    if (m_AdPreloader) {
        m_AdPreloader->HideImmediate();
    }
}

void BoosterHintBtn::OnCountChanged(int n) {
    onCountChanged(n);
    const HintForInAppOrAdsLogicTypes logic = GlobalGameData::HintForInAppOrAdsLogic();
    if (logic == HintForInAppOrAdsLogicTypes::Standard ||
        logic == HintForInAppOrAdsLogicTypes::Standard_AdsX3) {
        if (plusPanel) {
            plusPanel->SetActive(false);
        }
        return;
    }
    if (plusPanel) {
        plusPanel->SetActive(n == 0);
    }
    // Must follow onCountChanged, which at 0 has just activated this badge and may have started
    // its pop-in; the plus badge takes its place.
    if (adsPanel) {
        adsPanel->GetGameObject()->SetActive(false);
    }
}

void BoosterHintBtn::IdleAnim() {
    if (!Interactable() || !idleTrForStupidAnim) {
        return;
    }
    seq.Kill();
    engine::Transform& tr = idleTrForStupidAnim->GetTransform();
    seq = engine::Tweens::NewSequence();
    seq.SetLink(GetGameObject());
    // Two pulses of 0.15 s up and 0.15 s down, 0.6 s in all, ending at scale 1.
    for (int i = 0; i < 2; ++i) {
        seq.Append(engine::Tweens::Scale(tr, kPulseScale, kPulseHalfSeconds).SetEase(engine::Ease::OutSine))
            .Append(engine::Tweens::Scale(tr, 1.0f, kPulseHalfSeconds).SetEase(engine::Ease::InSine));
    }
}

void BoosterHintBtn::StopPulse() {
    seq.Kill();
    GetTransform().SetLocalScale({1, 1, 1});
    if (idleTrForStupidAnim) {
        idleTrForStupidAnim->GetTransform().SetLocalScale({1, 1, 1});
    }
}

void BoosterHintBtn::OnEnable() {
    StopPulse();
}

void BoosterHintBtn::OnDisable() {
    StopPulse();
}

void BoosterHintBtn::OnDestroy() {
    seq.Kill();
    GlobalGameData::OnBoosterHintCountChangedEvent.Remove(this, &BoosterHintBtn::OnCountChanged);
    // Set before the event is raised, so a handler that asks IsNull already gets true.
    m_destroyed = true;
    m_onDestroyed.Raise(this);
}

// Skips ApplyLock, so the listed images are not retinted here. The next EnableBtn sets the flag
// again from lockCounter, whatever Lock or Unlock left.
void BoosterHintBtn::Lock() {
    if (btn) {
        btn->SetInteractable(false);
    }
}

void BoosterHintBtn::Unlock() {
    if (btn) {
        btn->SetInteractable(true);
    }
}

void BoosterHintBtn::ShowPreloader() {
    if (m_AdPreloader) {
        m_AdPreloader->ShowAnimate(0);
    }
}

void BoosterHintBtn::HidePreloader() {
    if (m_AdPreloader) {
        m_AdPreloader->HideImmediate();
    }
}

} // namespace quillmoor::gameplay
