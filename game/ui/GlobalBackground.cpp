/*
 * Fades a full-screen image in and out with one tween at a time and keeps the callback of the
 * running fade in m_pending. Whatever ends a fade, be it completion, a new request, deactivation
 * or destruction, takes that callback out and calls it. mShowed flips at the start of a show or
 * hide, not at its end, and decides whether a request has work to do.
 */
#include "ui/GlobalBackground.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "ui/toolkit/CirclePreloader.h"
#include "ui/toolkit/ExtensionMethods.h"

namespace quillmoor::ui {

namespace {
// Calling an empty std::function throws, and callers may pass none.
void Call(const std::function<void()>& fn) {
    if (fn) {
        fn();
    }
}
} // namespace

void GlobalBackground::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_Preloader", m_Preloader);
}

void GlobalBackground::Awake() {
    mImg = GetComponent<engine::Image>();
}

float GlobalBackground::Alpha() const {
    return mImg ? mImg->Alpha() : 0;
}

bool GlobalBackground::IsFading() const {
    return mSeq.IsActive();
}

void GlobalBackground::SetAlpha(float alpha) {
    if (mImg) {
        ExtensionMethods::SetAlpha(*mImg, alpha);
    }
}

void GlobalBackground::StopSequence() {
    mSeq.Kill();
    mSeq = {};
    // The member is emptied before the call, so a callback that comes back into the fader cannot
    // be run a second time.
    Call(std::exchange(m_pending, nullptr));
}

void GlobalBackground::ShowNow(float preloaderDelay) {
    // A fade-out still running is stopped here, so that its end cannot switch off a fader marked shown.
    StopSequence();
    GetGameObject()->SetActive(true);
    // The image is cached by Awake; a fader that has not woken yet looks it up here.
    if (!mImg) {
        mImg = GetComponent<engine::Image>();
    }
    SetAlpha(1);
    if (CirclePreloader* spinner = m_Preloader.Get()) {
        spinner->ShowAnimate(preloaderDelay);
    }
    mShowed = true;
}

void GlobalBackground::ShowNow(float preloaderDelay, std::function<void()> completeCallback) {
    ShowNow(preloaderDelay);
    Call(completeCallback);
}

// This overload does not fade: its number is the spinner's delay. In the three-argument one the
// first number is the fade time.
void GlobalBackground::Show(float preloaderDelay, std::function<void()> completeCallback) {
    ShowNow(preloaderDelay, std::move(completeCallback));
}

void GlobalBackground::Show(float duration, float preloaderDelay, std::function<void()> completeCallback) {
    ShowAnim(duration, preloaderDelay, std::move(completeCallback));
}

void GlobalBackground::ShowAnim(float duration, float preloaderDelay,
                                std::function<void()> completeCallback) {
    // Also true while a fade-in still runs, so a second caller is answered before the screen is
    // opaque.
    if (mShowed) {
        Call(completeCallback);
        return;
    }
    StopSequence();
    GetGameObject()->SetActive(true);
    if (!mImg) {
        mImg = GetComponent<engine::Image>();
    }
    // A fade-in starts from transparent: one that interrupts a fade-out at alpha 0.6 drops to 0
    // first.
    SetAlpha(0);
    mShowed = true;
    if (!mImg) {
        Call(completeCallback);
        return;
    }
    m_pending = std::move(completeCallback);
    // The tween's end goes through a handle, which yields null once the fader is gone.
    engine::Handle<GlobalBackground> self(this);
    mSeq = engine::UiTweens::Fade(*mImg, 1, duration)
               .SetEase(engine::Ease::Linear)
               .SetUpdate(engine::TweenTime::Unscaled)
               .OnComplete([self, preloaderDelay] {
                   GlobalBackground* fader = self.Get();
                   if (!fader) {
                       return;
                   }
                   // Cleared before the callback, which then sees IsFading false and may start a
                   // hide.
                   fader->mSeq = {};
                   if (CirclePreloader* spinner = fader->m_Preloader.Get()) {
                       spinner->ShowAnimate(preloaderDelay);
                   }
                   Call(std::exchange(fader->m_pending, nullptr));
               });
}

void GlobalBackground::Hide(std::function<void()> completeCallback) {
    if (!mShowed) {
        Call(completeCallback);
        return;
    }
    StopSequence();
    mShowed = false;
    if (CirclePreloader* spinner = m_Preloader.Get()) {
        spinner->HideImmediate();
    }
    // With no image or an inactive object there is nothing to fade, so the end state is set at
    // once.
    if (!mImg || !GetGameObject()->ActiveInHierarchy()) {
        SetAlpha(0);
        GetGameObject()->SetActive(false);
        Call(completeCallback);
        return;
    }
    m_pending = std::move(completeCallback);
    engine::Handle<GlobalBackground> self(this);
    mSeq = engine::UiTweens::Fade(*mImg, 0, kHideSeconds)
               .SetEase(engine::Ease::Linear)
               .SetUpdate(engine::TweenTime::Unscaled)
               .OnComplete([self] {
                   GlobalBackground* fader = self.Get();
                   if (!fader) {
                       return;
                   }
                   fader->mSeq = {};
                   // Taken out before the deactivation, because SetActive(false) leads to
                   // OnDisable, which would call it from there.
                   std::function<void()> pending = std::exchange(fader->m_pending, nullptr);
                   fader->GetGameObject()->SetActive(false);
                   Call(pending);
               });
}

// mShowed stays as it is: a shown fader switched off from outside still counts as shown, and the
// next Hide takes its immediate branch.
void GlobalBackground::OnDisable() {
    mSeq.Kill();
    mSeq = {};
    // A fade cut short by the fader going away still answers its caller.
    Call(std::exchange(m_pending, nullptr));
}

void GlobalBackground::OnDestroy() {
    mSeq.Kill();
    Call(std::exchange(m_pending, nullptr));
}

} // namespace quillmoor::ui
