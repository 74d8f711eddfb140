#pragma once
// A scroll view: the content rectangle moves inside the viewport (the view's own rectangle when none is
// set; give the viewport a RectMask2D to clip) while the pointer drags it, then glides on with inertia and,
// past an edge, springs back (Elastic), stops at the edge (Clamped) or goes on (Unrestricted). Physics runs
// in LateUpdate on unscaled time; onValueChanged reports the normalized position whenever the content moved
// or the bounds changed.
//
// Normalized position: 0 is the left / bottom end of the content in view, 1 the right / top end.
//
// Drags: the drag methods are virtual so that a subclass can hand a drag to something else (lift an item out
// of a strip, drive a parent scroll view). With forwardCrossAxisDrags on (the default), a view that scrolls
// along one axis only hands a drag that begins mostly along the other axis to the nearest drag handler above
// it (an enclosing scroll view), for the whole drag.
//
// Template fields: "content", "viewport" (references to RectTransforms), "horizontal", "vertical",
// "movementType" ("Unrestricted" | "Elastic" | "Clamped"), "elasticity", "inertia", "decelerationRate",
// "horizontalScrollbar", "verticalScrollbar" (references to Scrollbars), "forwardCrossAxisDrags".
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;
class Scrollbar;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType : uint8_t { Unrestricted, Elastic, Clamped };
    static constexpr float kStopSpeed = 1; // canvas units per second below which movement stops

    ScrollRect();
    ~ScrollRect() override;

    RectTransform* Content() const { return m_content.Get(); }
    void SetContent(RectTransform* content);
    // The viewport (the view's own rectangle when none is set).
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport);
    bool Horizontal() const { return m_horizontal; }
    void SetHorizontal(bool horizontal) { m_horizontal = horizontal; }
    bool Vertical() const { return m_vertical; }
    void SetVertical(bool vertical) { m_vertical = vertical; }
    MovementType GetMovementType() const { return m_movementType; }
    void SetMovementType(MovementType type) { m_movementType = type; }
    float Elasticity() const { return m_elasticity; }
    void SetElasticity(float elasticity) { m_elasticity = elasticity; }
    bool Inertia() const { return m_inertia; }
    void SetInertia(bool inertia) { m_inertia = inertia; }
    // The share of the velocity left after one second.
    float DecelerationRate() const { return m_decelerationRate; }
    void SetDecelerationRate(float rate) { m_decelerationRate = rate; }
    bool ForwardCrossAxisDrags() const { return m_forwardCrossAxisDrags; }
    void SetForwardCrossAxisDrags(bool forward) { m_forwardCrossAxisDrags = forward; }
    Scrollbar* HorizontalScrollbar() const { return m_horizontalScrollbar.Get(); }
    void SetHorizontalScrollbar(Scrollbar* scrollbar);
    Scrollbar* VerticalScrollbar() const { return m_verticalScrollbar.Get(); }
    void SetVerticalScrollbar(Scrollbar* scrollbar);

    Vec2 Velocity() const { return m_velocity; }
    void SetVelocity(Vec2 velocity) { m_velocity = velocity; }
    void StopMovement() { m_velocity = {}; }
    bool IsDragging() const { return m_dragging; }

    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 value);
    float HorizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);

    // Content and view bounds in the viewport's local space (after the content's current layout).
    Rect ContentBounds();
    Rect ViewBounds();

    UiEvent<Vec2> onValueChanged;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // The content's anchored position is about to change (subclasses may veto or adjust).
    virtual void SetContentAnchoredPosition(Vec2 position);
    // How far the content must move to be back inside its limits after moving by `delta`.
    Vec2 CalculateOffset(Vec2 delta);
    void UpdateBounds();

private:
    void UpdateScrollbars(Vec2 offset);
    void OnScrollbarValue(int axis, float value);
    void SetNormalizedAxis(float value, int axis);
    float NormalizedAxis(int axis);
    bool AxisEnabled(int axis) const { return axis == 0 ? m_horizontal : m_vertical; }
    void UpdatePrevData();
    void EnsureLayout();

    Handle<RectTransform> m_content;
    Handle<RectTransform> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;
    bool m_forwardCrossAxisDrags = true;
    Handle<Scrollbar> m_horizontalScrollbar;
    Handle<Scrollbar> m_verticalScrollbar;
    uint64_t m_hScrollbarListener = 0;
    uint64_t m_vScrollbarListener = 0;

    Vec2 m_velocity;
    bool m_dragging = false;
    Handle<GameObject> m_forwardedTo; // the drag of this press went to a parent handler
    bool m_forwarding = false;
    Vec2 m_pointerStartLocal;
    Vec2 m_contentStartPosition;
    Rect m_contentBounds;
    Rect m_viewBounds;
    Rect m_prevContentBounds;
    Rect m_prevViewBounds;
    Vec2 m_prevPosition;
    bool m_hasPrev = false;
    bool m_updatingScrollbars = false;
};

} // namespace engine
