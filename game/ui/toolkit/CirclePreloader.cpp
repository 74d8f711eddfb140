/*
 * Runs the spinner as one coroutine plus one fade tween. Showing activates the object, ends
 * whatever still runs and starts Spin, which fades the group in and then switches the cells on and
 * off in turn without end. Hiding stops that routine before it fades out, so the two do not
 * compete for the alpha. StopAll clears both mSeq and m_routine before a new phase begins.
 */
#include "ui/toolkit/CirclePreloader.h"

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

namespace quillmoor::ui {

void CirclePreloader::VisitFields(engine::FieldVisitor& v) {
    v.Field("cg", cg);
    v.Field("activeCells", activeCells);
}

void CirclePreloader::ShowAnimate(float delay) {
    GetGameObject()->SetActive(true);
    if (!IsActiveAndEnabled()) {
        return; // under an inactive parent: nothing can run
    }
    // A second call while spinning starts over: Spin sets the alpha to 0 and turns all cells off
    // again before it waits for the delay.
    StopAll();
    m_routine = StartCoroutine(Spin(engine::Handle<CirclePreloader>(this), delay));
}

// Static and given a handle, because the component may be destroyed during a wait; the pointer is
// fetched again after each one.
engine::Routine CirclePreloader::Spin(engine::Handle<CirclePreloader> self, float delay) {
    {
        CirclePreloader* p = self.Get();
        p->mSeq.Kill();
        p->SetAlpha(0);
        p->SetCellsActive(false);
    }
    if (delay > 0) {
        co_await engine::Wait::Seconds(delay);
    }
    // Shared by the routine and the tween's callback, so the flag stays valid whichever of the two
    // is released first.
    auto faded = std::make_shared<bool>(false);
    if (CirclePreloader* p = self.Get()) {
        if (engine::CanvasGroup* group = p->cg.Get()) {
            p->mSeq = engine::UiTweens::Fade(*group, 1, kFadeInSeconds).SetEase(engine::Ease::Linear);
            p->mSeq.OnComplete([faded] { *faded = true; });
        } else {
            *faded = true;
        }
    }
    // Named first: g++ 12 frees a capturing lambda twice when it is built inside the co_await expression.
    auto fadeDone = [faded] { return *faded; };
    engine::RoutineWait fadeWait = engine::Wait::Until(fadeDone);
    co_await std::move(fadeWait);
    co_await engine::Wait::Seconds(kCellSeconds);
    for (;;) {
        for (bool on : {true, false}) {
            CirclePreloader* p = self.Get();
            const size_t count = p ? p->activeCells.size() : 0;
            if (count == 0) {
                // Without this wait an empty list would loop without ever giving control back.
                co_await engine::Wait::Seconds(kCellSeconds); // nothing to light: turn in place
                continue;
            }
            // The count is taken once per pass, so the index is checked again after every wait in
            // case the list has become shorter. With 3 cells, 0.3 s go to lighting them and 0.3 s
            // to clearing them.
            for (size_t i = 0; i < count; ++i) {
                if (CirclePreloader* host = self.Get(); host && i < host->activeCells.size()) {
                    if (engine::GameObject* cell = host->activeCells[i].Get()) {
                        cell->SetActive(on);
                    }
                }
                co_await engine::Wait::Seconds(kCellSeconds);
            }
        }
    }
}

void CirclePreloader::HideAnimate(std::function<void()> complete) {
    StopAll();
    engine::CanvasGroup* group = cg.Get();
    // No fade is possible here, so the end state is set at once and the callback runs before this
    // method returns.
    if (!group || !GetGameObject()->ActiveInHierarchy()) {
        SetAlpha(0);
        GetGameObject()->SetActive(false);
        if (complete) {
            complete();
        }
        return;
    }
    engine::Handle<CirclePreloader> self(this);
    mSeq = engine::UiTweens::Fade(*group, 0, kFadeOutSeconds).SetEase(engine::Ease::Linear);
    // The handle guards only the deactivation; the caller's callback runs even if the spinner is
    // gone by then.
    mSeq.OnComplete([self, complete = std::move(complete)] {
        if (CirclePreloader* p = self.Get()) {
            p->GetGameObject()->SetActive(false);
        }
        if (complete) {
            complete();
        }
    });
}

void CirclePreloader::HideImmediate() {
    StopAll();
    SetAlpha(0);
    GetGameObject()->SetActive(false);
}

bool CirclePreloader::IsSpinning() const {
    return m_routine.IsRunning();
}

void CirclePreloader::StopAll() {
    if (m_routine.IsRunning()) {
        StopCoroutine(m_routine);
    }
    m_routine = {};
    mSeq.Kill();
    mSeq = {};
}

void CirclePreloader::SetAlpha(float alpha) {
    if (engine::CanvasGroup* group = cg.Get()) {
        group->SetAlpha(alpha);
    }
}

void CirclePreloader::SetCellsActive(bool active) {
    for (const auto& cell : activeCells) {
        if (engine::GameObject* go = cell.Get()) {
            go->SetActive(active);
        }
    }
}

void CirclePreloader::OnDisable() {
    // The routine ends with the disable by itself; the fade is stopped here.
    mSeq.Kill();
    mSeq = {};
}

void CirclePreloader::OnDestroy() {
    mSeq.Kill();
}

} // namespace quillmoor::ui
