#pragma once
// What the offer popups share: the view base (a popup of the screen base whose back key can be held while an
// advertisement runs, so that closing it then cannot drop the reward of a watched ad), the small looping
// spinner they show while they wait for an ad, and the loading of a popup template under the popups
// container.
//
// Index: [View base] [Spinner] [Loading]
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "ui/toolkit/BaseScreen.h"

namespace engine {
class CanvasGroup;
class FieldVisitor;
class GameObject;
} // namespace engine

namespace quillmoor::ads {

// [View base] setScreenType sets the screen type to Other; ScreenHided does nothing (the controllers listen
// to OnHideEvent).
class OfferPopupView : public ui::BaseScreen {
public:
    // While set the back key does nothing (an advertisement of this popup is on screen).
    void SetBackKeyHeld(bool held) { m_backKeyHeld = held; }
    bool BackKeyHeld() const { return m_backKeyHeld; }
    // What the back key does instead of hiding the popup (empty: it hides it).
    void SetBackKeyAction(std::function<void()> action) { m_backKeyAction = std::move(action); }

protected:
    void setScreenType() override;
    void ScreenHided() override {}
    void EscapeRequest() override;

private:
    bool m_backKeyHeld = false;
    std::function<void()> m_backKeyAction;
};

// [Spinner] A ring of cells that light one after another: fades in over 0.2 s, waits 0.1 s, then lights the
// cells one by one in array order and puts them out again in the same order, 0.1 s each, without end.
class HintForAdPopupCirclePreloader : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kCellSeconds = 0.1f;

    // [Template fields]
    engine::Handle<engine::CanvasGroup> cg;
    std::vector<engine::Handle<engine::GameObject>> activeCells;

    // Activates the spinner and starts its animation.
    void ShowAnimate();
    // Fades it out over 0.2 s, deactivates it, then `complete` (may be empty).
    void HideAnimate(std::function<void()> complete);
    bool IsSpinning() const { return m_routine.IsRunning(); }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    static engine::Routine Spin(engine::Handle<HintForAdPopupCirclePreloader> self);
    void SetAlpha(float alpha);

    engine::Tween mSeq;
    engine::RoutineHandle m_routine;
};

// The ad-free period popup's spinner: the same ring.
class RemoveAdsPopupCirclePreloader : public HintForAdPopupCirclePreloader {};

// [Loading] The template at `resourcePath` made under the popups container, filling it (local position 0,
// scale 1, anchors at the corners with zero offsets) and inactive; null (logged) without a UI root or when
// the template cannot be made.
engine::GameObject* LoadOfferPopup(std::string_view resourcePath);

// Deactivates and activates an object again at the end of this frame, so that its layout is rebuilt around
// texts set this frame.
void RefreshLayoutAtEndOfFrame(engine::Component& host,
                               std::vector<engine::Handle<engine::GameObject>> objects);

} // namespace quillmoor::ads
