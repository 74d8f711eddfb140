/*
 * Runs the waiting popup through two coroutines: one waits out the delay, brings up the spinner or
 * the bar and may start the hide by itself, the other waits for the spinner's fade before the
 * screen base hides the popup. Both are static and hold a handle, looked up again after each wait
 * because the popup may be gone by then. The show methods clear m_hiding and Hide sets it; a Hide
 * during a running hide only adds its callback to m_hideCallbacks. DestroySelf and OnDestroy both
 * empty that list by exchange, so a callback runs once whichever comes first.
 */
#include "ui/PreloaderScreen.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "ui/toolkit/CirclePreloader.h"
#include "ui/toolkit/SliderWidgets.h"

namespace quillmoor::ui {

void PreloaderScreen::VisitFields(engine::FieldVisitor& v) {
    BaseScreen::VisitFields(v);
    v.Field("indicatorShowShowDelay", indicatorShowShowDelay);
    v.Field("preloader", preloader);
    v.Field("progressSlider", progressSlider);
    v.Field("m_AdLoadingTextGO", m_AdLoadingTextGO);
}

void PreloaderScreen::Awake() {
    mDontRegisterForEscape = true; // the back key passes to the screen beneath
    BaseScreen::Awake();
}

void PreloaderScreen::setScreenType() {
    SetCurrentScreenType(ScreenTypes::Other);
}

// While the hide animation runs the object is still active, but it already counts as not shown.
bool PreloaderScreen::IsShown() const {
    return GetGameObject()->ActiveSelf() && !m_hiding;
}

void PreloaderScreen::Show(float delay, float hideAfterSecs, std::function<void()> complete) {
    indicatorShowShowDelay = delay;
    m_hideAfterSec = hideAfterSecs;
    m_hiding = false;
    if (CirclePreloader* spinner = preloader.Get()) {
        spinner->HideImmediate();
    }
    if (SliderFillImageControl2* bar = progressSlider.Get()) {
        bar->GetGameObject()->SetActive(false);
    }
    if (engine::GameObject* caption = m_AdLoadingTextGO.Get()) {
        caption->SetActive(false);
    }
    showScreen(std::move(complete));
    // The routine starts only if the screen is active after showScreen; otherwise neither the
    // spinner nor the timed hide is scheduled.
    if (IsActiveAndEnabled()) {
        StartCoroutine(ShowIndicator(engine::Handle<PreloaderScreen>(this), Mode::Spinner));
    }
}

void PreloaderScreen::ShowAd(std::function<void()> complete) {
    // Show switches the caption off, so it has to be switched on afterwards. Delay 0 brings the
    // spinner up without a wait, and -1 means no timed hide.
    Show(0, -1, std::move(complete));
    if (engine::GameObject* caption = m_AdLoadingTextGO.Get()) {
        caption->SetActive(true);
    }
}

void PreloaderScreen::ShowProgress(float delay, float hideAfterSecs) {
    indicatorShowShowDelay = delay;
    m_hideAfterSec = hideAfterSecs;
    m_hiding = false;
    if (SliderFillImageControl2* bar = progressSlider.Get()) {
        bar->GetGameObject()->SetActive(false);
    }
    if (CirclePreloader* spinner = preloader.Get()) {
        spinner->HideImmediate();
    }
    showScreen(nullptr);
    if (IsActiveAndEnabled()) {
        StartCoroutine(ShowIndicator(engine::Handle<PreloaderScreen>(this), Mode::Progress));
    }
}

uint64_t PreloaderScreen::InstanceId() const {
    const engine::ObjectId id = GetObjectId();
    // The generation is widened before the shift so that its bits survive. Generation 3 with index
    // 7 gives 3 * 2^32 + 7 = 12884901895.
    return (static_cast<uint64_t>(id.generation) << 32) | id.index;
}

void PreloaderScreen::SetProgressValue(int percent) {
    // Out-of-range input is pulled to the nearest end: 130 becomes 100 and -5 becomes 0. The value
    // is kept even when there is no bar to draw it.
    m_percent = std::clamp(percent, 0, 100);
    if (SliderFillImageControl2* bar = progressSlider.Get()) {
        bar->SetValue(m_percent);
    }
}

engine::Routine PreloaderScreen::ShowIndicator(engine::Handle<PreloaderScreen> self, Mode mode) {
    const float delay = self->indicatorShowShowDelay;
    if (delay > 0) {
        co_await engine::Wait::Seconds(delay);
    }
    PreloaderScreen* screen = self.Get();
    if (!screen) {
        co_return;
    }
    if (mode == Mode::Spinner) {
        if (CirclePreloader* spinner = screen->preloader.Get()) {
            spinner->ShowAnimate(0);
        }
    } else if (SliderFillImageControl2* bar = screen->progressSlider.Get()) {
        bar->GetGameObject()->SetActive(true);
        screen->m_percent = 0;
        bar->SetValue(0);
    }
    const float hideAfter = screen->m_hideAfterSec;
    // The time counts from the moment the indicator appeared, not from Show: delay 1 and hideAfter
    // 5 hide after about 6 seconds. Values between -1 and 0 still hide, with a wait of 0.
    if (hideAfter > -1) {
        co_await engine::Wait::Seconds(std::max(0.0f, hideAfter));
        if (PreloaderScreen* s = self.Get()) {
            s->Hide(nullptr);
        }
    }
}

void PreloaderScreen::Hide(std::function<void()> complete) {
    // Stored before the checks below, so that the caller is answered on each path: by DestroySelf
    // at once, or at the end of the hide already running.
    if (complete) {
        m_hideCallbacks.push_back(std::move(complete));
    }
    if (!GetGameObject()->ActiveInHierarchy() || GetGameObject()->IsBeingDestroyed()) {
        DestroySelf();
        return;
    }
    if (m_hiding) {
        return; // the running hide answers this caller too
    }
    m_hiding = true;
    // Has to come before HideRoutine starts, since it stops all coroutines of this screen. It also
    // ends a waiting ShowIndicator, which could otherwise bring up the spinner in the middle of
    // the hide.
    StopRoutines();
    if (SliderFillImageControl2* bar = progressSlider.Get()) {
        bar->GetGameObject()->SetActive(false);
    }
    StartCoroutine(HideRoutine(engine::Handle<PreloaderScreen>(this)));
}

engine::Routine PreloaderScreen::HideRoutine(engine::Handle<PreloaderScreen> self) {
    // The flag is shared because the spinner's callback may outlive this coroutine's frame; a
    // plain local would then be written after its end.
    auto faded = std::make_shared<bool>(false);
    if (CirclePreloader* spinner = self->preloader.Get()) {
        spinner->HideAnimate([faded] { *faded = true; });
        // An inactive spinner answers at once; a visible one after its 0.2 s fade.
    } else {
        *faded = true;
    }
    // Named first: g++ 12 frees a capturing lambda twice when it is built inside the co_await expression.
    auto fadeDone = [faded] { return *faded; };
    engine::RoutineWait fadeWait = engine::Wait::Until(fadeDone);
    co_await std::move(fadeWait);
    if (PreloaderScreen* screen = self.Get()) {
        screen->hideScreen([self] {
            if (PreloaderScreen* s = self.Get()) {
                s->DestroySelf();
            }
        });
    }
}

void PreloaderScreen::HideImmediate() {
    if (engine::GameObject* caption = m_AdLoadingTextGO.Get()) {
        caption->SetActive(false);
    }
    if (GetGameObject()->ActiveInHierarchy()) {
        // Also stops a HideRoutine already under way; the callbacks it was to answer are run by
        // DestroySelf below.
        StopRoutines();
        if (SliderFillImageControl2* bar = progressSlider.Get()) {
            bar->GetGameObject()->SetActive(false);
        }
        hideScreenImmediate();
    }
    DestroySelf();
}

void PreloaderScreen::StopRoutines() {
    StopAllCoroutines();
}

void PreloaderScreen::DestroySelf() {
    // Taking the list first leaves nothing for OnDestroy to call a second time, and the loop below
    // reads only this local copy, not the object just given up for destruction.
    std::vector<std::function<void()>> callbacks = std::exchange(m_hideCallbacks, {});
    if (!GetGameObject()->IsBeingDestroyed()) {
        engine::Object::Destroy(GetGameObject());
    }
    for (const auto& callback : callbacks) {
        callback();
    }
}

void PreloaderScreen::OnDestroy() {
    BaseScreen::OnDestroy();
    // Every caller of Hide hears back, also when the popup goes away with its scene.
    std::vector<std::function<void()>> callbacks = std::exchange(m_hideCallbacks, {});
    for (const auto& callback : callbacks) {
        callback();
    }
    OnDestroyEvent.Raise();
}

} // namespace quillmoor::ui
