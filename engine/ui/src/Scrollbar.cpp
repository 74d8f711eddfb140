/*
 * Turns a pointer position on a track into a value from 0 to 1 and shows it by the anchors of a
 * handle. Presses and drags go through MoveHandleTo to SetValue, which clamps the value, moves the
 * handle and notifies listeners if the visible value changed. The handle's parent rectangle is the
 * track, and the handle's size is a fraction of it. Interactability and pressed state come from
 * Selectable, whose handlers are called first where they are overridden.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "UiFields.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Scrollbar::Scrollbar() = default;
Scrollbar::~Scrollbar() = default;

int Scrollbar::AxisOf() const {
    return m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft ? 0 : 1;
}

bool Scrollbar::Reverse() const {
    return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom;
}

// Rounds on reading, while m_value keeps the exact number. With 5 steps there are 4 intervals, so
// 0.6 becomes round(2.4) / 4 = 0.5.
float Scrollbar::Value() const {
    if (m_numberOfSteps > 1) {
        const float steps = static_cast<float>(m_numberOfSteps - 1);
        return std::round(m_value * steps) / steps;
    }
    return m_value;
}

void Scrollbar::SetValue(float value) {
    Set(value, true);
}

void Scrollbar::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Scrollbar::Set(float value, bool notify) {
    const float before = Value();
    m_value = math::Clamp01(value);
    // Compares rounded values, so a movement within one step neither redraws nor notifies, though
    // m_value has been stored.
    if (Value() == before) {
        return;
    }
    UpdateVisuals();
    if (notify) {
        onValueChanged.Invoke(Value());
    }
}

void Scrollbar::SetSize(float size) {
    size = math::Clamp01(size);
    if (size != m_size) {
        m_size = size;
        UpdateVisuals();
    }
}

void Scrollbar::SetNumberOfSteps(int steps) {
    // Negative counts become 0; both 0 and 1 mean a continuous bar, since Value rounds from 2
    // steps on.
    m_numberOfSteps = std::max(0, steps);
    Set(m_value, true);
    UpdateVisuals();
}

void Scrollbar::SetDirection(Direction direction) {
    m_direction = direction;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* rect) {
    m_handleRect = rect;
    UpdateVisuals();
}

// Writes the handle's place as anchor fractions of its parent. The value runs over the part the
// handle leaves free: size 0.25 and value 0.5 give a movement of 0.375 and anchors 0.375 to 0.625.
// Reversed directions measure from the other end, so value 0 gives 0.75 to 1.
void Scrollbar::UpdateVisuals() {
    RectTransform* handle = m_handleRect.Get();
    if (!handle) {
        return;
    }
    const int axis = AxisOf();
    const float movement = Value() * (1 - m_size);
    Vec2 min{0, 0}, max{1, 1};
    if (Reverse()) {
        SetAxisValue(min, axis, 1 - movement - m_size);
        SetAxisValue(max, axis, 1 - movement);
    } else {
        SetAxisValue(min, axis, movement);
        SetAxisValue(max, axis, movement + m_size);
    }
    if (handle->AnchorMin() != min || handle->AnchorMax() != max) {
        handle->SetAnchors(min, max);
    }
}

void Scrollbar::MoveHandleTo(const PointerEventData& eventData) {
    RectTransform* handle = m_handleRect.Get();
    RectTransform* track = handle ? handle->ParentRect() : nullptr;
    if (!track) {
        return;
    }
    Vec2 local;
    if (!track->ScreenPointToLocalPoint(eventData.position, local)) {
        return;
    }
    const int axis = AxisOf();
    const Rect r = track->GetRect();
    const float trackLength = AxisValue(r.Size(), axis);
    const float free = trackLength * (1 - m_size);
    // A handle that fills the track has nowhere to go, and `free` is the divisor below.
    if (free <= 0) {
        return;
    }
    // The handle's lower (left or bottom) edge follows the pointer less where it was grabbed.
    const float handleLength = trackLength * m_size;
    // For a track of 200 from -100 with size 0.25, a pointer at 0 without grab offset gives 0 +
    // 100 - 25 = 75; with 150 free that is value 0.5.
    const float edge =
        AxisValue(local - m_grabOffset, axis) - AxisValue({r.x, r.y}, axis) - handleLength * 0.5f;
    const float v = math::Clamp01(edge / free);
    SetValue(Reverse() ? 1 - v : v);
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button != InputButton::Left || !IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    // Must be cleared before a press on the track, so that the handle is centred on the pointer. A
    // press on the handle records its distance from the centre instead, and the handle doesn't
    // jump when dragged.
    m_grabOffset = {};
    RectTransform* handle = m_handleRect.Get();
    if (handle && handle->ContainsScreenPoint(eventData.position)) {
        Vec2 local;
        if (handle->ScreenPointToLocalPoint(eventData.position, local)) {
            m_grabOffset = local - handle->GetRect().Center();
        }
    } else {
        MoveHandleTo(eventData); // a press on the track brings the handle under the pointer
    }
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    MoveHandleTo(eventData);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) {
    // Lets the handle follow from the first movement.
    eventData.useDragThreshold = false;
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    // VisitFields changes the fields without touching the handle, so it is placed here.
    UpdateVisuals();
}

void Scrollbar::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v.Field("handleRect", m_handleRect);
    DirectionField(v, "direction", m_direction);
    v.Field("value", m_value);
    // Visiting bypasses the setters, so their 0..1 range is restored here.
    m_value = math::Clamp01(m_value);
    v.Field("size", m_size);
    m_size = math::Clamp01(m_size);
    v.Field("numberOfSteps", m_numberOfSteps);
}

} // namespace engine
