#pragma once
// Scroll components over the engine's scroll view and scrollbar.
//
// The level library is a nested pair: an outer vertical UIScrollRect2 and, inside its content, the list of
// level rows on a ScrollRectDependOnParentScrollRect, which hands each drag step to the outer view until the
// outer view has reached its end in the direction of the finger; only then does the inner list move.
//
// Drags follow the first touch only. On the desktop the mouse is that touch: engine::Input reports the left
// button as touch 0 while it is held, so the same code serves a finger and a mouse. A drag event with no
// touch down (an event replayed from code, say) is ignored.
#include <cstdint>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

namespace engine {
class CanvasGroup;
class FieldVisitor;
class PointerEventData;
} // namespace engine

namespace quillmoor::ui {

// Scroll position helper shared by the views that read the outer view: below 0.001 counts as 0, above 0.999
// as 1, clamped to 0..1.
float SnapNormalized(float p);

class UIScrollRect2 : public engine::ScrollRect {
public:
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    // The engine's drag start and step with the event's own position (no touch substitution).
    void BeginDrag(engine::PointerEventData& eventData) { engine::ScrollRect::OnBeginDrag(eventData); }
    void Drag(engine::PointerEventData& eventData) { engine::ScrollRect::OnDrag(eventData); }
    void EndDrag(engine::PointerEventData& eventData) { engine::ScrollRect::OnEndDrag(eventData); }
};

class ScrollRectDependOnParentScrollRect : public engine::ScrollRect {
public:
    engine::Handle<UIScrollRect2> parentScrollRect;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    void VisitFields(engine::FieldVisitor& v) override;

private:
    engine::Vec2 mPointerLastLocalCursor;
};

// Shows its scrollbar only while it moves: it fades in on a change and out 0.35 s after the last one.
class ScrollBarHideOnIdle : public engine::Component {
public:
    static constexpr float kHideAfterSeconds = 0.35f;
    static constexpr float kShowSeconds = 0.1f;
    static constexpr float kHideSeconds = 0.5f;

    bool Showed() const { return mShowed; }
    void OnValueChanged(float v);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Show();
    void Hide();
    void SetAlpha(float a);
    void StopFades();

    engine::Handle<engine::CanvasGroup> mCG;
    engine::Tween mShowSeq;
    engine::Tween mHideSeq;
    bool mShowed = false;
    float mLastValue = 0;
    engine::Handle<engine::Scrollbar> m_ScrollBar;
    double mHideAt = -1; // unscaled time of the pending hide; negative: none
};

class ScrollbarAdvanced : public engine::Scrollbar {
public:
    float m_MinSize = 0;
    float size() const { return Size(); }
    // Limited to m_MinSize..1; only writers that address the scrollbar as this type get the limit.
    void setSize(float value);
    void VisitFields(engine::FieldVisitor& v) override;
};

// The engine's scroll view under a component type of its own.
class AdvancedScrollRect : public engine::ScrollRect {};

} // namespace quillmoor::ui
