/*
 * Moves a content rectangle behind a viewport by drags, glide, spring-back and scrollbars.
 * UpdateBounds measures both rectangles in the viewport's local space, and CalculateOffset turns
 * those bounds into the correction that brings the content back to an edge, so bounds must be
 * fresh before an offset is asked for. Drag handlers place the content directly from the pointer;
 * LateUpdate then moves a released content by velocity or spring. LateUpdate also compares
 * position and bounds with the previous snapshot and, on a difference, updates the scrollbars and
 * raises onValueChanged. Scrollbar changes come back through OnScrollbarValue, which a flag mutes
 * while the view itself is writing to the bars.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "UiFields.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

namespace {

constexpr float kRubberStiffness = 0.55f; // how hard an over-stretched drag pulls back
constexpr float kDragVelocityBlend = 10;  // per second: how fast the release velocity follows the drag

// How far a drag `overStretch` past the edge shows: diminishing towards the view's size.
float RubberDelta(float overStretch, float viewSize) {
    // A view without size would otherwise be a division by zero below.
    if (viewSize <= 0) {
        return 0;
    }
    const float k = 1 - 1 / (std::fabs(overStretch) * kRubberStiffness / viewSize + 1);
    return k * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` that arrives in about `smoothTime` seconds (the closed-form
// step of the standard smoothing filter); `velocity` carries over between frames.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    if (dt <= 0) {
        return current;
    }
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step crossed the target, and also when it began exactly on it. Both end on the
    // target with velocity zero, because `output` is set before the velocity is computed from it.
    if ((target - current > 0) == (output > target)) {
        output = target; // never overshoot
        velocity = (output - target) / dt;
    }
    return output;
}

Vec2 Min(const Rect& r) {
    return {r.x, r.y};
}
Vec2 Max(const Rect& r) {
    return {r.XMax(), r.YMax()};
}

} // namespace

ScrollRect::ScrollRect() = default;
ScrollRect::~ScrollRect() = default;

// Dropping m_hasPrev makes the next LateUpdate report a change, and keeps the jump between the old
// and the new content's position out of the drag velocity.
void ScrollRect::SetContent(RectTransform* content) {
    m_content = content;
    m_hasPrev = false;
}

// With no viewport assigned the view's own rectangle serves as one. The result can still be null,
// which callers check.
RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = m_viewport.Get()) {
        return v;
    }
    return GetComponent<RectTransform>();
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    m_viewport = viewport;
    m_hasPrev = false;
}

// The listener is added while this view is active and enabled; otherwise just the reference is
// stored and OnEnable calls this again to subscribe. The old bar is unhooked first, so passing the
// same bar twice does not leave two listeners.
void ScrollRect::SetHorizontalScrollbar(Scrollbar* scrollbar) {
    if (Scrollbar* old = m_horizontalScrollbar.Get()) {
        old->onValueChanged.RemoveListener(m_hScrollbarListener);
    }
    m_horizontalScrollbar = scrollbar;
    m_hScrollbarListener = 0;
    m_hasPrev = false; // the next LateUpdate brings the new scrollbar in line
    if (scrollbar && IsActiveAndEnabled()) {
        m_hScrollbarListener =
            scrollbar->onValueChanged.AddListener(this, [this](float v) { OnScrollbarValue(0, v); });
    }
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* scrollbar) {
    if (Scrollbar* old = m_verticalScrollbar.Get()) {
        old->onValueChanged.RemoveListener(m_vScrollbarListener);
    }
    m_verticalScrollbar = scrollbar;
    m_vScrollbarListener = 0;
    m_hasPrev = false;
    if (scrollbar && IsActiveAndEnabled()) {
        m_vScrollbarListener =
            scrollbar->onValueChanged.AddListener(this, [this](float v) { OnScrollbarValue(1, v); });
    }
}

void ScrollRect::OnScrollbarValue(int axis, float value) {
    // UpdateScrollbars sets bar values, which calls back here at once. Without the flag a stepped
    // bar would drag the content to its steps: with 3 steps, 0.3 is rounded to 0.5 and the content
    // would jump there. It would also lose its glide, since SetNormalizedAxis zeroes the velocity.
    if (!m_updatingScrollbars) {
        SetNormalizedAxis(value, axis);
    }
}

// [Bounds]
void ScrollRect::EnsureLayout() {
    if (LayoutRebuilder::HasPending()) {
        LayoutRebuilder::RebuildPending();
    }
}

// Refreshes m_viewBounds and m_contentBounds, both in the viewport's local space. Everything that
// reads those fields relies on this having run since the last move or resize.
void ScrollRect::UpdateBounds() {
    const RectTransform* view = Viewport();
    const RectTransform* content = m_content.Get();
    m_viewBounds = view ? view->GetRect() : Rect{};
    // The content bounds become an empty rectangle here, so later size comparisons take the path
    // for content that fits.
    if (!content || !view) {
        m_contentBounds = {};
        return;
    }
    Vec3 corners[4];
    // Going through world corners covers content that is scaled or rotated against the view: the
    // result is the axis-aligned box around its four transformed corners.
    content->GetWorldCorners(corners);
    const Affine2D toView = view->GetTransform().WorldToLocal();
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 hi{-lo.x, -lo.y};
    for (const Vec3& c : corners) {
        const Vec2 p = toView.Apply(c).XY();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Vec2 size = hi - lo;
    Vec2 center = (lo + hi) * 0.5f;
    // Content smaller than the view counts as the view's size, placed by the content's pivot, so that it
    // rests where its pivot puts it instead of being pulled to an edge.
    const Vec2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = AxisValue(m_viewBounds.Size(), axis) - AxisValue(size, axis);
        if (excess > 0) {
            // Grows the box by the excess while keeping the pivot's point fixed. With a view of
            // 100 and content at 30..70 with pivot 1, the excess is 60, the centre goes from 50 to
            // 20 and the box becomes -30..70: the upper edge stays, and CalculateOffset then
            // aligns that edge with the view's.
            SetAxisValue(center, axis, AxisValue(center, axis) - excess * (AxisValue(pivot, axis) - 0.5f));
            SetAxisValue(size, axis, AxisValue(m_viewBounds.Size(), axis));
        }
    }
    m_contentBounds = {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}

// Measures again on each call but does not run pending layout, so a queued size change is not yet
// visible in the result.
Rect ScrollRect::ContentBounds() {
    UpdateBounds();
    return m_contentBounds;
}

Rect ScrollRect::ViewBounds() {
    UpdateBounds();
    return m_viewBounds;
}

// Returns the correction to add once the content has been moved by `delta`; nothing is moved here.
// With a view of 0..100 and content at -20..180, a delta of 50 puts the start at 30, so the offset
// is -30. Axes that don't scroll and the Unrestricted type give zero. The 0.001 tolerance keeps
// rounding errors from counting as overscroll.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) {
    Vec2 offset;
    if (m_movementType == MovementType::Unrestricted) {
        return offset;
    }
    const Vec2 lo = Min(m_contentBounds) + delta;
    const Vec2 hi = Max(m_contentBounds) + delta;
    for (int axis = 0; axis < 2; ++axis) {
        if (!AxisEnabled(axis)) {
            continue;
        }
        const float toMin = AxisValue(Min(m_viewBounds), axis) - AxisValue(lo, axis);
        const float toMax = AxisValue(Max(m_viewBounds), axis) - AxisValue(hi, axis);
        if (toMin < -0.001f) {
            SetAxisValue(offset, axis, toMin); // the content's start has come into the view
        } else if (toMax > 0.001f) {
            SetAxisValue(offset, axis, toMax); // its end has come into the view
        }
    }
    return offset;
}

// The step through which drags and physics move the content. An axis that doesn't scroll keeps its
// current coordinate, and the bounds are measured again after a move so that the caller's next
// offset or scrollbar update is right.
void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    RectTransform* content = m_content.Get();
    if (!content) {
        return;
    }
    const Vec2 current = content->AnchoredPosition();
    if (!m_horizontal) {
        position.x = current.x;
    }
    if (!m_vertical) {
        position.y = current.y;
    }
    if (position != current) {
        content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

// [Normalized position]
float ScrollRect::NormalizedAxis(int axis) {
    UpdateBounds();
    const float contentSize = AxisValue(m_contentBounds.Size(), axis);
    const float viewSize = AxisValue(m_viewBounds.Size(), axis);
    const float contentMin = AxisValue(Min(m_contentBounds), axis);
    const float viewMin = AxisValue(Min(m_viewBounds), axis);
    // There is no hidden length to divide by, so the answer is one of the two ends.
    if (contentSize <= viewSize) {
        return viewMin > contentMin ? 1.0f : 0.0f;
    }
    return (viewMin - contentMin) / (contentSize - viewSize);
}

// The inverse of NormalizedAxis: it places the content's lower edge `value` times the hidden
// length before the view's. With 200 hidden, 0.25 puts that edge 50 before the view. `value` is
// not clamped, so one outside 0..1 moves the content past an edge.
void ScrollRect::SetNormalizedAxis(float value, int axis) {
    RectTransform* content = m_content.Get();
    if (!content) {
        return;
    }
    EnsureLayout();
    UpdateBounds();
    const float hidden = AxisValue(m_contentBounds.Size(), axis) - AxisValue(m_viewBounds.Size(), axis);
    const float targetMin = AxisValue(Min(m_viewBounds), axis) - value * hidden;
    const float move = targetMin - AxisValue(Min(m_contentBounds), axis);
    // Skips moves too small to see, which also leaves the glide running. A real move stops the
    // glide on this axis, as it would otherwise carry the content away from the requested place.
    if (std::fabs(move) > 0.01f) {
        Vec2 p = content->AnchoredPosition();
        SetAxisValue(p, axis, AxisValue(p, axis) + move);
        content->SetAnchoredPosition(p);
        SetAxisValue(m_velocity, axis, 0);
        UpdateBounds();
    }
}

Vec2 ScrollRect::NormalizedPosition() {
    return {NormalizedAxis(0), NormalizedAxis(1)};
}

void ScrollRect::SetNormalizedPosition(Vec2 value) {
    SetNormalizedAxis(value.x, 0);
    SetNormalizedAxis(value.y, 1);
}

float ScrollRect::HorizontalNormalizedPosition() {
    return NormalizedAxis(0);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedAxis(value, 0);
}

float ScrollRect::VerticalNormalizedPosition() {
    return NormalizedAxis(1);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedAxis(value, 1);
}

// [Drags]
void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) {
        return;
    }
    m_velocity = {}; // a finger on the view stops its glide
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    m_forwarding = false;
    m_forwardedTo.Reset();
    if (eventData.button != InputButton::Left || !IsActiveAndEnabled()) {
        return;
    }
    // Forwarding concerns views that scroll along one axis. In a vertical list, a first movement
    // of (30, 10) runs across and goes to the handler found from the parent upwards; equal
    // distances stay here. If no such handler exists, this view takes the drag itself.
    if (m_forwardCrossAxisDrags && m_horizontal != m_vertical) {
        const Vec2 d = eventData.position - eventData.pressPosition;
        const bool across = m_horizontal ? std::fabs(d.y) > std::fabs(d.x) : std::fabs(d.x) > std::fabs(d.y);
        if (across) {
            if (GameObject* parent =
                    ExecuteEvents::GetEventHandler<IBeginDragHandler>(GetGameObject()->Parent())) {
                m_forwarding = true;
                m_forwardedTo = parent;
                // The parent did not receive the press itself, so it gets the potential-drag event
                // before the begin event, in the order a direct drag would bring them.
                ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                    parent,
                    [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(eventData); });
                ExecuteEvents::Execute<IBeginDragHandler>(
                    parent, [&](IBeginDragHandler& h) { h.OnBeginDrag(eventData); });
                return;
            }
        }
    }
    RectTransform* view = Viewport();
    if (!view || !m_content) {
        return;
    }
    UpdateBounds();
    m_pointerStartLocal = {};
    view->ScreenPointToLocalPoint(eventData.position, m_pointerStartLocal);
    // OnDrag works from this pair of pointer and content positions, not from the previous event.
    m_contentStartPosition = m_content->AnchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    // Once handed on, the whole drag belongs to the parent. If that object has gone in the
    // meantime, the events are dropped and this view still doesn't move.
    if (m_forwarding) {
        if (GameObject* parent = m_forwardedTo.Get()) {
            ExecuteEvents::Execute<IDragHandler>(parent, [&](IDragHandler& h) { h.OnDrag(eventData); });
        }
        return;
    }
    if (!m_dragging || eventData.button != InputButton::Left || !IsActiveAndEnabled()) {
        return;
    }
    RectTransform* view = Viewport();
    RectTransform* content = m_content.Get();
    Vec2 local;
    if (!view || !content || !view->ScreenPointToLocalPoint(eventData.position, local)) {
        return;
    }
    UpdateBounds();
    // Start position plus the whole pointer movement, so rounding and limiting do not add up over
    // many events, and a pointer that returns to its start brings the content back too.
    Vec2 position = m_contentStartPosition + (local - m_pointerStartLocal);
    const Vec2 offset = CalculateOffset(position - content->AnchoredPosition());
    // Puts the content exactly at the edge if the drag went past it. That is final for Clamped;
    // Elastic adds part of the stretch again below.
    position += offset;
    if (m_movementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            const float o = AxisValue(offset, axis);
            if (o != 0) {
                // The offset points back towards the view, so subtracting its rubber part moves
                // outwards. For an offset of -100 in a view of 200, RubberDelta gives about -43
                // and the content shows 43 past the edge.
                SetAxisValue(position, axis,
                             AxisValue(position, axis) -
                                 RubberDelta(o, AxisValue(m_viewBounds.Size(), axis)));
            }
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (m_forwarding) {
        if (GameObject* parent = m_forwardedTo.Get()) {
            ExecuteEvents::Execute<IEndDragHandler>(parent,
                                                    [&](IEndDragHandler& h) { h.OnEndDrag(eventData); });
        }
        m_forwarding = false;
        m_forwardedTo.Reset();
        return;
    }
    if (eventData.button != InputButton::Left) {
        return;
    }
    // m_velocity is left alone: LateUpdate takes over from here and glides or springs with it.
    m_dragging = false;
}

// [Physics]
void ScrollRect::LateUpdate() {
    RectTransform* content = m_content.Get();
    if (!content) {
        return;
    }
    EnsureLayout();
    UpdateBounds();
    const float dt = Time::UnscaledDeltaTime();
    Vec2 offset = CalculateOffset({});
    if (!m_dragging && (offset != Vec2{} || m_velocity != Vec2{}) && dt > 0) {
        Vec2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float speed = AxisValue(m_velocity, axis);
            // Past an edge the spring takes over from the glide on that axis, starting with the
            // glide's speed. It works without inertia too, since an overstretched content has to
            // return in either case.
            if (m_movementType == MovementType::Elastic && AxisValue(offset, axis) != 0) {
                const float p = AxisValue(position, axis);
                SetAxisValue(position, axis,
                             SmoothDamp(p, p + AxisValue(offset, axis), speed, m_elasticity, dt));
                if (std::fabs(speed) < kStopSpeed) {
                    speed = 0;
                }
            } else if (m_inertia) {
                // The rate is the share of speed left after one second, applied as a power so that
                // it doesn't depend on the frame rate: a rate of 0.25 leaves half the speed after
                // 0.5 seconds.
                speed *= std::pow(m_decelerationRate, dt);
                if (std::fabs(speed) < kStopSpeed) {
                    speed = 0;
                }
                SetAxisValue(position, axis, AxisValue(position, axis) + speed * dt);
            } else {
                speed = 0;
            }
            SetAxisValue(m_velocity, axis, speed);
        }
        if (m_movementType == MovementType::Clamped) {
            // Tests the position the glide would reach and pulls it back to the edge before it is
            // applied, so Clamped content does not show a gap for a frame.
            offset = CalculateOffset(position - content->AnchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (m_dragging && m_inertia && dt > 0 && m_hasPrev) {
        const Vec2 dragVelocity = (content->AnchoredPosition() - m_prevPosition) / dt;
        // Blending evens out jerky pointer movement. At 60 frames per second the velocity goes a
        // sixth of the way to the drag's speed per frame; from 0.1 seconds per frame on, it takes
        // that speed over completely. Holding the pointer still lets it fade, so a release after a
        // pause hardly glides.
        m_velocity = Vec2::Lerp(m_velocity, dragVelocity, std::min(1.0f, dt * kDragVelocityBlend));
    }
    if (!m_hasPrev || m_viewBounds != m_prevViewBounds || m_contentBounds != m_prevContentBounds ||
        content->AnchoredPosition() != m_prevPosition) {
        UpdateScrollbars(offset);
        onValueChanged.Invoke(NormalizedPosition());
        UpdatePrevData();
    }
}

void ScrollRect::UpdatePrevData() {
    const RectTransform* content = m_content.Get();
    m_prevPosition = content ? content->AnchoredPosition() : Vec2{};
    m_prevViewBounds = m_viewBounds;
    m_prevContentBounds = m_contentBounds;
    m_hasPrev = true;
}

// `offset` is the overscroll and shortens the handles: a view of 100 over content of 400 gives
// size 0.25, and 20 past the edge gives 0.2.
void ScrollRect::UpdateScrollbars(Vec2 offset) {
    m_updatingScrollbars = true;
    Scrollbar* bars[2] = {m_horizontalScrollbar.Get(), m_verticalScrollbar.Get()};
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = bars[axis];
        if (!bar) {
            continue;
        }
        const float contentSize = AxisValue(m_contentBounds.Size(), axis);
        const float viewSize = AxisValue(m_viewBounds.Size(), axis);
        // Empty content fills the bar instead of dividing by zero.
        bar->SetSize(contentSize > 0
                         ? math::Clamp01((viewSize - std::fabs(AxisValue(offset, axis))) / contentSize)
                         : 1.0f);
        bar->SetValue(NormalizedAxis(axis));
    }
    m_updatingScrollbars = false;
}

// Passing the stored bars through their setters subscribes to them again after OnDisable removed
// the listeners.
void ScrollRect::OnEnable() {
    SetHorizontalScrollbar(m_horizontalScrollbar.Get());
    SetVerticalScrollbar(m_verticalScrollbar.Get());
    m_hasPrev = false;
}

void ScrollRect::OnDisable() {
    if (Scrollbar* bar = m_horizontalScrollbar.Get()) {
        bar->onValueChanged.RemoveListener(m_hScrollbarListener);
    }
    if (Scrollbar* bar = m_verticalScrollbar.Get()) {
        bar->onValueChanged.RemoveListener(m_vScrollbarListener);
    }
    m_hScrollbarListener = m_vScrollbarListener = 0;
    if (GameObject* parent = m_forwarding ? m_forwardedTo.Get() : nullptr) {
        // The drag this view handed on ends here (the event system no longer reaches this view): without
        // its end the parent would stay dragged, with no glide or spring back, until it is touched again.
        EventSystem* events = Runtime::HasCurrent() ? Runtime::Current().FindService<EventSystem>() : nullptr;
        // Without an event system the parent still gets its end event, with default pointer data.
        PointerEventData data = events ? events->PointerData() : PointerEventData{};
        ExecuteEvents::Execute<IEndDragHandler>(parent, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    m_dragging = false;
    m_forwarding = false;
    m_forwardedTo.Reset();
    // Keeps an old glide from resuming when the view is enabled again.
    m_velocity = {};
}

// Visits the settings and references. Velocity, drag state and the previous-frame snapshot are
// runtime state and stay out.
void ScrollRect::VisitFields(FieldVisitor& v) {
    v.Field("content", m_content);
    v.Field("viewport", m_viewport);
    v.Field("horizontal", m_horizontal);
    v.Field("vertical", m_vertical);
    v.EnumField("movementType", m_movementType,
                {{"Unrestricted", MovementType::Unrestricted},
                 {"Elastic", MovementType::Elastic},
                 {"Clamped", MovementType::Clamped}});
    v.Field("elasticity", m_elasticity);
    v.Field("inertia", m_inertia);
    v.Field("decelerationRate", m_decelerationRate);
    v.Field("horizontalScrollbar", m_horizontalScrollbar);
    v.Field("verticalScrollbar", m_verticalScrollbar);
    v.Field("forwardCrossAxisDrags", m_forwardCrossAxisDrags);
}

} // namespace engine
