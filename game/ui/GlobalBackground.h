#pragma once
// The full-screen fader that covers scene changes, with a spinner on it. It counts as shown (IsShown) from
// ShowNow or the start of ShowAnim until the start of Hide.
//
// Every caller hears back exactly once: a show that comes while a fade-out runs stops it (the fader stays
// shown; the fade-out's caller is answered at once, and its end can no longer deactivate the fader), and a
// hide that comes while a fade-in runs answers the fade-in's caller at once.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class FieldVisitor;
class Image;
} // namespace engine

namespace quillmoor::ui {

class CirclePreloader;

class GlobalBackground : public engine::Component {
public:
    static constexpr float kHideSeconds = 1;

    engine::Handle<CirclePreloader> m_Preloader; // the spinner (template)

    // Shown at once, fully opaque; the spinner starts after `preloaderDelay` seconds.
    void ShowNow(float preloaderDelay);
    void ShowNow(float preloaderDelay, std::function<void()> completeCallback);
    void Show(float preloaderDelay, std::function<void()> completeCallback);
    void Show(float duration, float preloaderDelay, std::function<void()> completeCallback);
    // Fades in over `duration` seconds (linear), then starts the spinner and calls back; only the callback
    // when it is shown already.
    void ShowAnim(float duration, float preloaderDelay, std::function<void()> completeCallback);
    // Hides the spinner at once and fades out over 1 s (linear), then deactivates and calls back; only the
    // callback when it is not shown.
    void Hide(std::function<void()> completeCallback);

    bool IsShown() const { return mShowed; }
    bool IsFading() const;
    float Alpha() const;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StopSequence(); // answers the caller of the fade it stops
    void SetAlpha(float alpha);

    engine::Image* mImg = nullptr;
    bool mShowed = false;
    engine::Tween mSeq;
    std::function<void()> m_pending; // the caller of the running fade
};

} // namespace quillmoor::ui
