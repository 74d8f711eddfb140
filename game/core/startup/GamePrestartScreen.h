#pragma once
// The pre-start splash: a full-screen picture with a progress bar, the only content of the first scene. It
// survives the loads of "InitializeServices" and "main" and stays on screen until the main loop hides it.
// When it becomes active it loads "InitializeServices" and moves its bar to 0.2; the services root and the
// main loop move it further through UIManager, which forwards to the live splash.
//
// The bar never moves backwards through a tween: a new SetProgressValue replaces an unfinished one and
// starts from where the bar stands; a value below the bar is set at once.
//
// Index: [Instance] [Operations] [Life cycle]
#include <functional>

#include "core/startup/IGamePrestartScreen.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"

namespace engine {
class CanvasGroup;
class Image;
class Slider;
} // namespace engine

class GamePrestartScreen : public engine::Component, public quillmoor::ui::IGamePrestartScreen {
public:
    static constexpr float kLoadedProgress = 0.2f; // the bar once the services scene has loaded
    static constexpr float kCatchUpSeconds = 0.2f; // the move up to the current value of a call
    static constexpr float kHideSeconds = 0.5f;
    // Bar values this close count as the same value, so that rounding in a caller's arithmetic never turns
    // "at the bar" into a jump back.
    static constexpr float kSameValueEpsilon = 1e-4f;

    // [Instance] The live splash: null once it starts hiding or is destroyed.
    static GamePrestartScreen* Instance() { return m_instance; }

    // [Template fields]
    engine::Color BackColor = engine::Color::White(); // the back image's colour
    // Handles: a part destroyed with its object reads as absent, as a part the view never had.
    engine::Handle<engine::CanvasGroup> cg;        // the opacity group of the whole splash
    engine::Handle<engine::Image> backImg;         // may be absent
    engine::Handle<engine::Slider> progressSlider; // values 0..1

    // [Operations]
    // Activates the splash at full opacity with the bar at 0.
    void Show();
    // Fades the splash out over 0.5 s, then calls `complete` (may be empty) and destroys the splash.
    // `complete` comes exactly once, even when the splash is disabled or destroyed during the fade.
    void Hide(std::function<void()> complete) override;
    // Moves the bar: to curVal (at once when below the bar, else in 0.2 s), then on to nextVal over
    // `duration` when nextVal > 0 and above curVal; then `complete` (may be empty).
    void SetProgressValue(float curVal, float nextVal, float duration,
                          std::function<void()> complete) override;
    // Stop and forget the show/hide sequence and the progress sequence.
    void Kill();
    void KillProgress();

    // The bar's value and the splash's opacity (kept here when the view has no bar or group).
    float ProgressValue() const;
    float Opacity() const;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    // [Life cycle]
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine LoadNextScene();
    void SetProgress(float value);
    void SetOpacity(float alpha);

    static inline GamePrestartScreen* m_instance = nullptr;
    engine::Sequence mSeq;
    engine::Sequence mProgressSeq;
    float m_progress = 0;
    float m_opacity = 1;
};
