/*
 * Gives the offer popups their back key handling, a spinner, template loading and a layout
 * refresh. The spinner runs a fade tween and a routine side by side: ShowAnimate starts the
 * routine, which starts the fade and then loops over the cells, and HideAnimate stops both before
 * it fades out. Code that runs after a wait reaches its objects through handles, because they may
 * be destroyed in the meantime.
 */
#include "ads/OfferPopups.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "ui/UIManager.h"
#include "ui/toolkit/UIScreenFactoryAbstract.h"

namespace quillmoor::ads {

void OfferPopupView::setScreenType() {
    SetCurrentScreenType(ScreenTypes::Other);
}

void OfferPopupView::EscapeRequest() {
    // The hold comes before the action: while both are set, the key does nothing at all.
    if (m_backKeyHeld) {
        return;
    }
    if (m_backKeyAction) {
        m_backKeyAction();
        return;
    }
    BaseScreen::EscapeRequest();
}

void HintForAdPopupCirclePreloader::VisitFields(engine::FieldVisitor& v) {
    v.Field("cg", cg);
    v.Field("activeCells", activeCells);
}

void HintForAdPopupCirclePreloader::ShowAnimate() {
    GetGameObject()->SetActive(true);
    if (!IsActiveAndEnabled()) {
        return; // under an inactive parent: nothing can run
    }
    // A second call starts the animation afresh; two routines would switch the same cells against
    // each other.
    if (m_routine.IsRunning()) {
        StopCoroutine(m_routine);
    }
    m_routine = StartCoroutine(Spin(engine::Handle<HintForAdPopupCirclePreloader>(this)));
}

// Static and given a handle, so that the component is looked up again after a wait instead of
// being used through a pointer that may have died.
engine::Routine HintForAdPopupCirclePreloader::Spin(engine::Handle<HintForAdPopupCirclePreloader> self) {
    // Owned by the routine and the tween's callback together, so neither depends on how long the
    // other lives.
    auto faded = std::make_shared<bool>(false);
    if (HintForAdPopupCirclePreloader* p = self.Get()) {
        p->mSeq.Kill();
        p->SetAlpha(0);
        for (const auto& cell : p->activeCells) {
            if (engine::GameObject* go = cell.Get()) {
                go->SetActive(false);
            }
        }
        // Without a group there is nothing to fade, and the flag is set at once; otherwise the
        // wait below would never end.
        if (engine::CanvasGroup* group = p->cg.Get()) {
            p->mSeq = engine::UiTweens::Fade(*group, 1, kFadeSeconds).SetEase(engine::Ease::Linear);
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
        // One pass lights the cells, the next puts them out: with 8 cells each pass takes 0.8 s
        // and a full round 1.6 s.
        for (bool on : {true, false}) {
            HintForAdPopupCirclePreloader* p = self.Get();
            const size_t count = p ? p->activeCells.size() : 0;
            // The wait matters here: without it an empty ring would loop forever inside one frame.
            if (count == 0) {
                co_await engine::Wait::Seconds(kCellSeconds);
                continue;
            }
            for (size_t i = 0; i < count; ++i) {
                // Both the component and the index are checked again for each cell, as either may
                // have become invalid during the wait before.
                if (HintForAdPopupCirclePreloader* host = self.Get(); host && i < host->activeCells.size()) {
                    if (engine::GameObject* cell = host->activeCells[i].Get()) {
                        cell->SetActive(on);
                    }
                }
                // Outside the checks, so a missing cell still takes its 0.1 s and the rhythm
                // holds.
                co_await engine::Wait::Seconds(kCellSeconds);
            }
        }
    }
}

void HintForAdPopupCirclePreloader::HideAnimate(std::function<void()> complete) {
    if (m_routine.IsRunning()) {
        StopCoroutine(m_routine);
    }
    m_routine = {};
    // Ends a fade-in still under way, which would pull the alpha against the fade-out.
    mSeq.Kill();
    engine::CanvasGroup* group = cg.Get();
    // No fade is possible here, so `complete` runs before this method returns; callers must be
    // ready for that.
    if (!group || !GetGameObject()->ActiveInHierarchy()) {
        SetAlpha(0);
        GetGameObject()->SetActive(false);
        if (complete) {
            complete();
        }
        return;
    }
    engine::Handle<HintForAdPopupCirclePreloader> self(this);
    mSeq = engine::UiTweens::Fade(*group, 0, kFadeSeconds).SetEase(engine::Ease::Linear);
    // The handle guards only the deactivation; `complete` does not depend on the spinner still
    // existing.
    mSeq.OnComplete([self, complete = std::move(complete)] {
        if (HintForAdPopupCirclePreloader* p = self.Get()) {
            p->GetGameObject()->SetActive(false);
        }
        if (complete) {
            complete();
        }
    });
}

void HintForAdPopupCirclePreloader::SetAlpha(float alpha) {
    if (engine::CanvasGroup* group = cg.Get()) {
        group->SetAlpha(alpha);
    }
}

void HintForAdPopupCirclePreloader::OnDisable() {
    mSeq.Kill();
    mSeq = {};
}

void HintForAdPopupCirclePreloader::OnDestroy() {
    mSeq.Kill();
}

engine::GameObject* LoadOfferPopup(std::string_view resourcePath) {
    engine::Transform* container = ui::UIManager::DynamicPopupsContainer();
    if (!container) {
        engine::Log::Warning("[OfferPopups::Load] no popups container for " + std::string(resourcePath));
        return nullptr;
    }
    return ui::UIScreenFactoryAbstract::LoadPrefab(container, resourcePath);
}

namespace {
engine::Routine RefreshAtEndOfFrame(std::vector<engine::Handle<engine::GameObject>> objects) {
    co_await engine::Wait::EndOfFrame();
    for (const auto& handle : objects) {
        // Objects hidden before the frame's end are skipped, as the second call would bring them
        // back on screen.
        if (engine::GameObject* go = handle.Get(); go && go->ActiveSelf()) {
            go->SetActive(false);
            go->SetActive(true);
        }
    }
}
} // namespace

void RefreshLayoutAtEndOfFrame(engine::Component& host,
                               std::vector<engine::Handle<engine::GameObject>> objects) {
    // Under an inactive host no routine is started and the objects stay untouched.
    if (host.IsActiveAndEnabled()) {
        (void)host.StartCoroutine(RefreshAtEndOfFrame(std::move(objects)));
    }
}

} // namespace quillmoor::ads
