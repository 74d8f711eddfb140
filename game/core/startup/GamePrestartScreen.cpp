/*
 * Shows the splash, loads the services scene and animates the bar and the final fade. Awake
 * registers the splash as live and resets its look, then Start runs the load coroutine, which ends
 * by moving the bar. Fade and bar run on two separate sequences, so replacing one leaves the other
 * going. Both sequences call back into this component, so disabling or destroying it kills them.
 */
#include "core/startup/GamePrestartScreen.h"

#include <cmath>
#include <memory>
#include <utility>

#include "core/state/GameInfo.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

void GamePrestartScreen::VisitFields(engine::FieldVisitor& v) {
    v.Field("BackColor", BackColor);
    v.Field("cg", cg);
    v.Field("backImg", backImg);
    v.Field("progressSlider", progressSlider);
}

// [View] The view's parts when it has them; the values are kept here as well, so the logic stands without.

float GamePrestartScreen::ProgressValue() const {
    // The slider, when present, decides where the next move starts; m_progress answers only for a
    // view without one.
    return progressSlider ? progressSlider->Value() : m_progress;
}

void GamePrestartScreen::SetProgress(float value) {
    m_progress = value;
    if (progressSlider) {
        progressSlider->SetValueWithoutNotify(value);
    }
}

float GamePrestartScreen::Opacity() const {
    return cg ? cg->Alpha() : m_opacity;
}

void GamePrestartScreen::SetOpacity(float alpha) {
    m_opacity = alpha;
    if (cg) {
        cg->SetAlpha(alpha);
    }
}

// [Life cycle]

void GamePrestartScreen::Awake() {
    engine::Log::Info("[GamePrestartScreen::awake]");
    GetGameObject()->DontDestroyOnLoad();
    m_instance = this;
    IGamePrestartScreen::SetLive(this);
    Show();
}

void GamePrestartScreen::Start() {
    engine::Log::Info("[GamePrestartScreen::start]");
    StartCoroutine(LoadNextScene());
}

engine::Routine GamePrestartScreen::LoadNextScene() {
    engine::Log::Info("[GamePrestartScreen::load next scene]");
    std::shared_ptr<engine::SceneLoadOperation> load = engine::SceneManager::LoadSceneAsync(kServicesScene);
    co_await load;
    engine::Log::Info("[GamePrestartScreen::load next scene complete]");
    // A nextVal of 0 asks for no second move, so the duration 3 goes unused: a bar at 0 rises to
    // 0.2 within kCatchUpSeconds.
    SetProgressValue(kLoadedProgress, 0, 3, nullptr);
}

void GamePrestartScreen::OnDisable() {
    Kill();
    KillProgress();
}

void GamePrestartScreen::OnDestroy() {
    Kill();
    KillProgress();
    // Another splash may have registered since, so only this one's own registration is cleared.
    if (m_instance == this) {
        m_instance = nullptr;
    }
    if (IGamePrestartScreen::Live() == this) {
        IGamePrestartScreen::SetLive(nullptr);
    }
}

// [Operations]

void GamePrestartScreen::Kill() {
    mSeq.Kill();
    mSeq = {};
}

void GamePrestartScreen::KillProgress() {
    mProgressSeq.Kill();
    mProgressSeq = {};
}

void GamePrestartScreen::Show() {
    Kill();
    GetGameObject()->SetActive(true);
    if (backImg) {
        backImg->SetColor(BackColor);
    }
    SetOpacity(1);
    SetProgress(0);
}

void GamePrestartScreen::Hide(std::function<void()> complete) {
    // Signing off comes before the fade, so a caller that looks up the live splash during the fade
    // finds none and cannot move its bar.
    if (m_instance == this) {
        m_instance = nullptr;
    }
    if (IGamePrestartScreen::Live() == this) {
        IGamePrestartScreen::SetLive(nullptr);
    }
    // Cutting short an earlier fade here tells that fade's own waiter through its OnKill.
    Kill();
    // Whoever waits for the hide is told exactly once: at the end of the fade, or when the fade is cut
    // short because the splash is disabled or destroyed first.
    auto pending = std::make_shared<std::function<void()>>(std::move(complete));
    auto tell = [pending] {
        // The callback is emptied before it runs, so the OnKill that may follow completion, or a
        // kill from inside the callback, finds nothing left to call.
        if (std::function<void()> fn = std::exchange(*pending, nullptr)) {
            fn();
        }
    };
    engine::GameObject* splash = GetGameObject();
    auto fade = engine::Tweens::To([this] { return Opacity(); }, [this](float a) { SetOpacity(a); }, 0.0f,
                                   kHideSeconds)
                    .SetEase(engine::Ease::Linear);
    mSeq = engine::Tweens::NewSequence();
    mSeq.Append(fade)
        .OnComplete([tell, splash] {
            tell();
            engine::Object::Destroy(splash);
        })
        .OnKill(tell);
}

void GamePrestartScreen::SetProgressValue(float curVal, float nextVal, float duration,
                                          std::function<void()> complete) {
    // The old move must stop before the bar is read, or it would go on writing against the new
    // one.
    KillProgress();
    const float current = ProgressValue();
    const bool same = std::fabs(curVal - current) < kSameValueEpsilon;
    if (!same && curVal < current) {
        SetProgress(curVal);
        if (complete) {
            complete();
        }
        return;
    }
    // With the bar at 0.2, a call with 0.5, 0.75 and 3 takes 0.2 s to reach 0.5, then 3 s to reach
    // 0.75. With the bar already at 0.5, only the second move is made.
    const bool catchUp = !same && curVal > current;
    const bool onwards = nextVal > 0 && curVal < nextVal;
    if (!catchUp && !onwards) {
        if (complete) {
            complete(); // nothing to move: the sequence would hold no tween
        }
        return;
    }
    auto getter = [this] { return ProgressValue(); };
    auto setter = [this](float v) { SetProgress(v); };
    mProgressSeq = engine::Tweens::NewSequence();
    if (catchUp) {
        mProgressSeq.Append(
            engine::Tweens::To(getter, setter, curVal, kCatchUpSeconds).SetEase(engine::Ease::InSine));
    }
    if (onwards) {
        mProgressSeq.Append(
            engine::Tweens::To(getter, setter, nextVal, duration).SetEase(engine::Ease::Linear));
    }
    if (complete) {
        mProgressSeq.OnComplete(std::move(complete));
    }
}
