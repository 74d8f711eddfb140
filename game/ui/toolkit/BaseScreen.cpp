#include "ui/toolkit/BaseScreen.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace quillmoor::ui {

namespace {

engine::Tween FadeTween(engine::Image& image, float alpha, float duration) {
    engine::Handle<engine::Image> handle(&image);
    auto get = [handle] {
        engine::Image* img = handle.Get();
        return img ? img->Alpha() : 0.0f;
    };
    auto set = [handle](float a) {
        if (engine::Image* img = handle.Get()) {
            img->SetAlpha(a);
        }
    };
    return engine::Tweens::To(get, set, alpha, duration).SetLink(&image);
}

void Call(const std::function<void()>& fn) {
    if (fn) {
        fn();
    }
}

} // namespace

BaseScreen::~BaseScreen() {
    // A popup pushed while waiting for the one beneath it to hide has not woken yet, so it gets no OnDestroy;
    // the stack must not keep it either way.
    RemoveFromStack(this);
}

// [Showing and hiding]

void BaseScreen::DoShow(std::function<void()> complete) {
    showScreen(std::move(complete));
}

void BaseScreen::DoHide(std::function<void()> complete) {
    hideScreen(std::move(complete));
}

bool BaseScreen::IsAnimating() const {
    return m_showSequence.IsActive();
}

void BaseScreen::showScreen(std::function<void()> completeCallback) {
    if (isPopup && std::find(s_activePopups.begin(), s_activePopups.end(), this) == s_activePopups.end()) {
        s_activePopups.push_back(this);
        if (s_activePopups.size() > 1) {
            BaseScreen* below = s_activePopups[s_activePopups.size() - 2];
            if (below->GetGameObject()->ActiveSelf()) {
                below->m_covered = true; // its close logic must wait for a real close
            }
            engine::Handle<BaseScreen> self(this);
            below->hideScreen([self, completeCallback = std::move(completeCallback)]() mutable {
                if (BaseScreen* screen = self.Get(); screen && !screen->IsGone()) {
                    screen->ShowSteps(std::move(completeCallback));
                } else {
                    ShowTopAgain(); // the popup that was to cover the top went away while it waited
                }
            });
            return;
        }
    }
    ShowSteps(std::move(completeCallback));
}

void BaseScreen::ShowSteps(std::function<void()> completeCallback) {
    // A show cuts a running hide (or an earlier show) short; their callers are answered now, so that every
    // caller hears back exactly once.
    engine::Handle<BaseScreen> self(this);
    AnswerInterrupted();
    if (!self.Get() || IsGone()) {
        Call(completeCallback);
        return;
    }
    m_covered = false;
    GetGameObject()->SetActive(true);
    SetTakesInput(true);
    RegisterForEscape();
    setScreenType();
    KillSequence();
    OnShowStartEvent.Raise(this);

    if (!backgroundFaderImg && !windowRt) {
        Call(completeCallback);
        OnShowDoneEvent.Raise(this);
        return;
    }
    m_showSequence = engine::Tweens::NewSequence();
    m_showSequence.SetUpdate(engine::TweenTime::Unscaled).SetLink(this);
    if (backgroundFaderImg) {
        backgroundFaderImg->SetAlpha(0);
        m_showSequence.Append(
            FadeTween(*backgroundFaderImg, backFadeValue, kShowFadeSeconds).SetEase(engine::Ease::Linear));
    }
    if (windowRt) {
        windowRt->GetTransform().SetLocalScale({0, 0, 1});
        engine::Tween scale =
            engine::Tweens::Scale(windowRt->GetTransform(), engine::Vec3{1, 1, 1}, kShowScaleSeconds)
                .SetEase(engine::Ease::OutBack);
        if (backgroundFaderImg) {
            m_showSequence.Join(scale);
        } else {
            m_showSequence.Append(scale);
        }
    }
    m_pendingShow = std::move(completeCallback);
    m_showSequence.OnComplete([self] {
        BaseScreen* screen = self.Get();
        if (!screen) {
            return;
        }
        Call(std::exchange(screen->m_pendingShow, nullptr));
        if ((screen = self.Get())) {
            screen->OnShowDoneEvent.Raise(screen);
        }
    });
}

void BaseScreen::AnswerInterrupted() {
    std::function<void()> show = std::exchange(m_pendingShow, nullptr);
    std::function<void()> hide = std::exchange(m_pendingHide, nullptr);
    Call(show);
    Call(hide);
}

void BaseScreen::hideScreen(std::function<void()> completeCallback) {
    UnRegisterForEscape();
    // A hide cuts a running show short: its caller is answered now.
    if (std::function<void()> show = std::exchange(m_pendingShow, nullptr)) {
        engine::Handle<BaseScreen> alive(this);
        show();
        if (!alive.Get()) {
            Call(completeCallback);
            return;
        }
    }
    // A hide that replaces a running one answers both callers when it ends, the earlier first.
    if (std::function<void()> earlier = std::exchange(m_pendingHide, nullptr)) {
        completeCallback = [earlier = std::move(earlier), later = std::move(completeCallback)] {
            earlier();
            Call(later);
        };
    }
    KillSequence();
    if (IsGone() || !GetGameObject()->ActiveInHierarchy()) {
        Call(completeCallback);
        return;
    }
    SetTakesInput(false);
    if (!backgroundFaderImg && !windowRt) {
        FinishHide(std::move(completeCallback));
        return;
    }
    m_pendingHide = std::move(completeCallback);
    m_showSequence = engine::Tweens::NewSequence();
    m_showSequence.SetUpdate(engine::TweenTime::Unscaled).SetLink(this);
    if (backgroundFaderImg) {
        m_showSequence.Append(
            FadeTween(*backgroundFaderImg, 0, kHideFadeSeconds).SetEase(engine::Ease::Linear));
    }
    if (windowRt) {
        engine::Tween scale =
            engine::Tweens::Scale(windowRt->GetTransform(), engine::Vec3{0, 0, 1}, kHideScaleSeconds)
                .SetEase(engine::Ease::InCubic);
        if (backgroundFaderImg) {
            m_showSequence.Join(scale);
        } else {
            m_showSequence.Append(scale);
        }
    }
    engine::Handle<BaseScreen> self(this);
    m_showSequence.OnComplete([self] {
        if (BaseScreen* screen = self.Get()) {
            screen->FinishHide(std::exchange(screen->m_pendingHide, nullptr));
        }
    });
}

void BaseScreen::FinishHide(std::function<void()> completeCallback) {
    engine::Handle<BaseScreen> self(this);
    GetGameObject()->SetActive(false);
    Call(completeCallback);
    if (!self.Get()) {
        return; // the callback destroyed the screen at once
    }
    OnHideEvent.Raise(this);
    ScreenHided();
    if (self.Get()) {
        PopFromStack();
    }
}

void BaseScreen::hideScreenImmediate() {
    UnRegisterForEscape();
    KillSequence();
    if (IsGone() || !GetGameObject()->ActiveInHierarchy()) {
        return;
    }
    if (backgroundFaderImg) {
        backgroundFaderImg->SetAlpha(0);
    }
    if (windowRt) {
        windowRt->GetTransform().SetLocalScale({0, 0, 1});
    }
    engine::Handle<BaseScreen> self(this);
    GetGameObject()->SetActive(false);
    OnHideEvent.Raise(this);
    ScreenHided();
    if (self.Get()) {
        PopFromStack();
    }
}

void BaseScreen::PopFromStack() {
    if (!isPopup || s_activePopups.empty() || s_activePopups.back() != this) {
        return; // hidden while covered, or not a popup: the stack stays as it is
    }
    s_activePopups.pop_back();
    // A screen on its way out (destroyed in the same frame, say by the answer of the popup above it) is not
    // brought back for the rest of its frame: it leaves the stack now and the one beneath it shows instead.
    ShowTopAgain();
}

void BaseScreen::ShowTopAgain() {
    while (!s_activePopups.empty() && s_activePopups.back()->IsGone()) {
        s_activePopups.pop_back();
    }
    if (!s_activePopups.empty() && !s_activePopups.back()->GetGameObject()->ActiveSelf()) {
        s_activePopups.back()->showScreen(nullptr);
    }
}

void BaseScreen::showWindowOnly(std::function<void()> completeCallback) {
    GetGameObject()->SetActive(true);
    WindowOnly(true, std::move(completeCallback));
}

void BaseScreen::showPopup(std::function<void()> completeCallback) {
    WindowOnly(true, std::move(completeCallback));
}

void BaseScreen::hideWindowOnly(std::function<void()> completeCallback) {
    WindowOnly(false, std::move(completeCallback));
}

void BaseScreen::hidePopup(std::function<void()> completeCallback) {
    WindowOnly(false, std::move(completeCallback));
}

void BaseScreen::WindowOnly(bool show, std::function<void()> completeCallback) {
    // The callers of an animation cut short are answered now, as with the full show and hide.
    engine::Handle<BaseScreen> self(this);
    AnswerInterrupted();
    if (!self.Get()) {
        Call(completeCallback);
        return;
    }
    KillSequence();
    if (!windowRt || IsGone()) {
        Call(completeCallback);
        return;
    }
    if (show) {
        windowRt->GetTransform().SetLocalScale({0, 0, 1});
    }
    m_showSequence = engine::Tweens::NewSequence();
    m_showSequence.SetUpdate(engine::TweenTime::Unscaled).SetLink(this);
    m_showSequence.Append(engine::Tweens::Scale(windowRt->GetTransform(),
                                                engine::Vec3{show ? 1.0f : 0.0f, show ? 1.0f : 0.0f, 1},
                                                show ? kShowScaleSeconds : kHideScaleSeconds)
                              .SetEase(show ? engine::Ease::OutBack : engine::Ease::InCubic));
    // Kept as the show's caller: a full show or hide that cuts it short answers it at once.
    m_pendingShow = std::move(completeCallback);
    m_showSequence.OnComplete([self] {
        if (BaseScreen* screen = self.Get()) {
            Call(std::exchange(screen->m_pendingShow, nullptr));
        }
    });
}

void BaseScreen::SetTakesInput(bool takes) {
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        group->SetInteractable(takes);
    }
}

// [For subclasses]

void BaseScreen::EscapeRequest() {
    hideScreen(nullptr);
}

// [Life cycle]

void BaseScreen::Awake() {
    EscapeReactObjAbstract::Awake();
    if (windowRt) {
        m_defWindowSize = windowRt->SizeDelta();
    }
}

void BaseScreen::OnDestroy() {
    EscapeReactObjAbstract::OnDestroy();
    KillSequence();
    RemoveFromStack(this);
    // Whoever waits for a hide that can no longer end (a popup waiting to show above this one) still hears.
    if (std::function<void()> pending = std::exchange(m_pendingHide, nullptr)) {
        pending();
    }
}

void BaseScreen::ResetForTests() {
    s_activePopups.clear();
    s_currentScreenType = ScreenTypes::Other;
}

void BaseScreen::VisitFields(engine::FieldVisitor& v) {
    EscapeReactObjAbstract::VisitFields(v);
    v.Field("backFadeValue", backFadeValue);
    v.Field("backgroundFaderImg", backgroundFaderImg);
    v.Field("windowRt", windowRt);
    v.Field("isPopup", isPopup);
}

void BaseScreen::KillSequence() {
    m_showSequence.Kill();
    m_showSequence = {};
}

bool BaseScreen::IsGone() const {
    return GetGameObject()->IsBeingDestroyed();
}

void BaseScreen::RemoveFromStack(const BaseScreen* screen) {
    s_activePopups.erase(std::remove(s_activePopups.begin(), s_activePopups.end(), screen),
                         s_activePopups.end());
}

} // namespace quillmoor::ui
