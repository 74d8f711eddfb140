/*
 * Holds scroll views that follow the first touch, a nested list that shares its drag with a
 * parent, and scrollbars that fade when idle or keep a minimum size. In the nested case both views
 * begin and end the drag together, while each movement in between goes to just one of them: the
 * parent until it reaches its end in that direction, then the inner list. The hiding bar is driven
 * by value changes, which push back a deadline that Update checks.
 */
#include "ui/toolkit/ScrollWidgets.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace quillmoor::ui {

namespace {

constexpr float kSnapLow = 0.001f;
constexpr float kSnapHigh = 0.999f;

// Puts the first touch's position into the event; false when no touch is down (the event is then ignored).
bool TakeFirstTouch(engine::PointerEventData& eventData) {
    if (engine::Input::TouchCount() < 1) {
        return false;
    }
    eventData.position = engine::Input::GetTouch(0).position;
    return true;
}

} // namespace

// The results at the ends are exactly 0 and 1, which lets OnDrag compare with == and <. For
// example 0.9995 becomes 1 and 0.0004 becomes 0, while 0.5 is returned as it is.
float SnapNormalized(float p) {
    p = std::clamp(p, 0.0f, 1.0f);
    if (p > kSnapHigh) {
        return 1;
    }
    if (p < kSnapLow) {
        return 0;
    }
    return p;
}

// [UIScrollRect2]

void UIScrollRect2::OnBeginDrag(engine::PointerEventData& eventData) {
    if (TakeFirstTouch(eventData)) {
        engine::ScrollRect::OnBeginDrag(eventData);
    }
}

void UIScrollRect2::OnDrag(engine::PointerEventData& eventData) {
    if (TakeFirstTouch(eventData)) {
        engine::ScrollRect::OnDrag(eventData);
    }
}

// [ScrollRectDependOnParentScrollRect]

void ScrollRectDependOnParentScrollRect::VisitFields(engine::FieldVisitor& v) {
    engine::ScrollRect::VisitFields(v);
    v.Field("parentScrollRect", parentScrollRect);
}

void ScrollRectDependOnParentScrollRect::OnBeginDrag(engine::PointerEventData& eventData) {
    if (!TakeFirstTouch(eventData)) {
        return;
    }
    if (eventData.button != engine::InputButton::Left || !IsActiveAndEnabled()) {
        return;
    }
    // Holds a screen position, despite the name; OnDrag measures the finger's vertical step from
    // it.
    mPointerLastLocalCursor = eventData.position;
    // The parent starts its drag too, so that it can take over movements later in the same
    // gesture.
    if (UIScrollRect2* parent = parentScrollRect.Get()) {
        parent->OnBeginDrag(eventData);
    }
    engine::ScrollRect::OnBeginDrag(eventData);
}

void ScrollRectDependOnParentScrollRect::OnDrag(engine::PointerEventData& eventData) {
    if (!TakeFirstTouch(eventData)) {
        return;
    }
    if (eventData.button != engine::InputButton::Left || !IsActiveAndEnabled()) {
        return;
    }
    engine::RectTransform* view = Viewport();
    engine::Vec2 local;
    // Only the success of the conversion matters here; the local point itself is not used.
    if (!view || !view->ScreenPointToLocalPoint(eventData.position, local)) {
        return;
    }
    const float previousY = mPointerLastLocalCursor.y;
    const float dy = previousY - eventData.position.y;
    mPointerLastLocalCursor = eventData.position;
    UIScrollRect2* parent = parentScrollRect.Get();
    if (!parent) {
        engine::ScrollRect::OnDrag(eventData);
        return;
    }
    // A vertical position of 1 is the top and 0 the bottom. A finger going from y 500 to 520 gives
    // dy = -20, which the parent takes as long as it is above its bottom; at p = 0 the inner list
    // scrolls instead. A dy of 0 also goes to the inner list.
    const float p = SnapNormalized(parent->VerticalNormalizedPosition());
    // Screen y grows upwards: dy < 0 is a finger moving up the screen, which scrolls towards the bottom.
    const bool parentTakesUp = dy < 0 && p > 0;
    const bool parentTakesDown = dy > 0 && p < 1;
    if (!parentTakesUp && !parentTakesDown) {
        engine::ScrollRect::OnDrag(eventData);
        return;
    }
    // The parent starts moving again from its resting end: its drag restarts at the previous pointer
    // position, so that it does not jump by the distance the inner list covered meanwhile.
    if ((parentTakesUp && p == 1) || (parentTakesDown && p == 0)) {
        // The event is shared, so its real position is put back after the restart. With 500 before
        // and 520 now, the parent begins at 500 and the Drag below moves it by just this step of
        // 20.
        const float y = eventData.position.y;
        parent->EndDrag(eventData);
        eventData.position.y = previousY;
        parent->BeginDrag(eventData);
        eventData.position.y = y;
    }
    parent->Drag(eventData);
}

void ScrollRectDependOnParentScrollRect::OnEndDrag(engine::PointerEventData& eventData) {
    // Ends the parent's drag as well, whichever view took the last movement, since both were
    // begun.
    if (UIScrollRect2* parent = parentScrollRect.Get()) {
        parent->EndDrag(eventData);
    }
    engine::ScrollRect::OnEndDrag(eventData);
}

// [ScrollBarHideOnIdle]

void ScrollBarHideOnIdle::Awake() {
    mCG = GetGameObject()->GetComponent<engine::CanvasGroup>();
    m_ScrollBar = GetGameObject()->GetComponent<engine::Scrollbar>();
}

void ScrollBarHideOnIdle::Start() {
    if (engine::Scrollbar* bar = m_ScrollBar.Get()) {
        bar->onValueChanged.AddListener(this, &ScrollBarHideOnIdle::OnValueChanged);
    }
    SetAlpha(0);
}

void ScrollBarHideOnIdle::OnValueChanged(float v) {
    mLastValue = v;
    // A list resting at either end neither shows the bar nor extends its time; a deadline set
    // earlier still runs out.
    if (v == 0 || v == 1) {
        return;
    }
    mHideSeq.Kill();
    // Every further change moves the deadline, so the bar hides only after the value has been
    // quiet for kHideAfterSeconds. Unscaled time keeps this independent of the game's time scale.
    mHideAt = engine::Time::UnscaledTime() + kHideAfterSeconds;
    Show();
}

void ScrollBarHideOnIdle::Update() {
    // A negative mHideAt means that no hiding is due; it is reset before Hide so that the deadline
    // fires once.
    if (mHideAt >= 0 && engine::Time::UnscaledTime() >= mHideAt) {
        mHideAt = -1;
        Hide();
    }
}

void ScrollBarHideOnIdle::Show() {
    if (mShowed) {
        return;
    }
    mShowed = true;
    StopFades();
    if (engine::CanvasGroup* cg = mCG.Get()) {
        mShowSeq = engine::UiTweens::Fade(*cg, 1, kShowSeconds).SetEase(engine::Ease::Linear);
    }
}

void ScrollBarHideOnIdle::Hide() {
    if (!mShowed) {
        return;
    }
    // Cleared as the fade-out begins, so a change during the fade gets past the check in Show and
    // brings the bar back.
    mShowed = false;
    StopFades();
    if (engine::CanvasGroup* cg = mCG.Get()) {
        mHideSeq = engine::UiTweens::Fade(*cg, 0, kHideSeconds).SetEase(engine::Ease::Linear);
    }
}

void ScrollBarHideOnIdle::SetAlpha(float a) {
    if (engine::CanvasGroup* cg = mCG.Get()) {
        cg->SetAlpha(a);
    }
}

void ScrollBarHideOnIdle::StopFades() {
    mShowSeq.Kill();
    mHideSeq.Kill();
}

void ScrollBarHideOnIdle::OnEnable() {
    mShowed = false;
    SetAlpha(0);
}

void ScrollBarHideOnIdle::OnDisable() {
    // Must be reset along with the alpha: if it stayed true, Show would return early and leave the
    // bar invisible.
    mShowed = false;
    mHideAt = -1;
    SetAlpha(0);
    StopFades();
}

void ScrollBarHideOnIdle::OnDestroy() {
    StopFades();
}

// [ScrollbarAdvanced]

void ScrollbarAdvanced::setSize(float value) {
    // The inner min keeps the lower bound at or below 1, as std::clamp requires. With m_MinSize
    // 0.2 a value of 0.05 becomes 0.2, so the handle does not shrink further in a long list.
    SetSize(std::clamp(value, std::min(m_MinSize, 1.0f), 1.0f));
}

void ScrollbarAdvanced::VisitFields(engine::FieldVisitor& v) {
    engine::Scrollbar::VisitFields(v);
    v.Field("m_MinSize", m_MinSize);
}

} // namespace quillmoor::ui
