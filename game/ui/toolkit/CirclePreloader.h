#pragma once
// The spinner: a ring of cells that light up one after another, faded in and out as a whole through a
// canvas group. Shown on the shared preloader, the fader and on every element that waits for a picture or
// an advertisement. With n cells one turn takes 2 x n x 0.1 s (each cell lights, then each goes out again).
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class FieldVisitor;
} // namespace engine

namespace quillmoor::ui {

class CirclePreloader : public engine::Component {
public:
    static constexpr float kFadeInSeconds = 0.1f;
    static constexpr float kFadeOutSeconds = 0.2f;
    static constexpr float kCellSeconds = 0.1f;

    // [Template fields]
    engine::Handle<engine::CanvasGroup> cg;
    std::vector<engine::Handle<engine::GameObject>> activeCells; // in the order they light

    // Activates the spinner and (re)starts its routine after `delay` seconds.
    void ShowAnimate(float delay);
    // Stops the routine, fades to 0 over 0.2 s, deactivates the object, then `complete`.
    void HideAnimate(std::function<void()> complete);
    // Stops everything, alpha 0, deactivated.
    void HideImmediate();
    bool IsSpinning() const;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    static engine::Routine Spin(engine::Handle<CirclePreloader> self, float delay);
    void StopAll();
    void SetAlpha(float alpha);
    void SetCellsActive(bool active);

    engine::Tween mSeq; // the running fade
    engine::RoutineHandle m_routine;
};

} // namespace quillmoor::ui
