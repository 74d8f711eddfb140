/*
 * Keeps a number within a range, shows it through the anchors of a fill rect and a handle rect,
 * and turns pointer positions back into that number. The value and range setters meet in Set,
 * which clamps, refreshes the visuals and raises onValueChanged when the stored number changed. A
 * press either grabs the handle or jumps to the pointer; drags then go through UpdateDrag and
 * SetNormalizedValue into the same Set. OnEnable clamps without raising the event.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "UiFields.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Slider::Slider() = default;
Slider::~Slider() = default;

int Slider::AxisOf() const {
    return m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::ReverseValue() const {
    return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom;
}

float Slider::ClampValue(float value) const {
    // The bounds are ordered first, so a range given backwards, such as min 10 and max 0, still
    // clamps to 0..10.
    value = math::Clamp(value, std::min(m_minValue, m_maxValue), std::max(m_minValue, m_maxValue));
    return m_wholeNumbers ? std::round(value) : value;
}

float Slider::Value() const {
    return m_wholeNumbers ? std::round(m_value) : m_value;
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::Set(float value, bool notify) {
    value = ClampValue(value);
    // An unchanged value still redraws, because the range may have moved around it: 5 in 0..10
    // sits at 0.5, but after SetMaxValue(20) at 0.25.
    if (value == m_value) {
        UpdateVisuals();
        return;
    }
    // The value is stored and drawn before listeners run, so a listener that reads the slider or
    // sets it again works on the new state.
    m_value = value;
    UpdateVisuals();
    if (notify) {
        onValueChanged.Invoke(value);
    }
}

void Slider::SetMinValue(float value) {
    m_minValue = value;
    // Setting the current value again pulls it into the new range: with value 2 and max 10, a
    // minimum of 5 moves it to 5 and notifies.
    Set(m_value, true);
}

void Slider::SetMaxValue(float value) {
    m_maxValue = value;
    Set(m_value, true);
}

void Slider::SetWholeNumbers(bool whole) {
    m_wholeNumbers = whole;
    Set(m_value, true);
}

float Slider::NormalizedValue() const {
    // An empty range has no length to divide by, so it counts as position 0.
    if (m_minValue == m_maxValue) {
        return 0;
    }
    return math::InverseLerp(m_minValue, m_maxValue, Value());
}

void Slider::SetNormalizedValue(float value) {
    SetValue(math::Lerp(m_minValue, m_maxValue, math::Clamp01(value)));
}

void Slider::SetDirection(Direction direction) {
    m_direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    m_fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    m_handleRect = rect;
    UpdateVisuals();
}

Image* Slider::FillImage() const {
    const RectTransform* fill = m_fillRect.Get();
    return fill ? fill->GetComponent<Image>() : nullptr;
}

void Slider::UpdateVisuals() {
    const int axis = AxisOf();
    const float n = NormalizedValue();
    if (RectTransform* fill = m_fillRect.Get()) {
        Vec2 min{0, 0}, max{1, 1};
        Image* image = FillImage();
        // A filled image keeps its rect over the whole track and is cut by its fill amount; other
        // fills are resized through their anchors.
        if (image && image->Type() == ImageType::Filled) {
            image->SetFillAmount(n);
        } else if (ReverseValue()) {
            // A reversed fill grows from the far end: at n = 0.25 it covers 0.75 to 1.
            SetAxisValue(min, axis, 1 - n);
        } else {
            SetAxisValue(max, axis, n);
        }
        if (fill->AnchorMin() != min || fill->AnchorMax() != max) {
            fill->SetAnchors(min, max);
        }
    }
    if (RectTransform* handle = m_handleRect.Get()) {
        Vec2 min{0, 0}, max{1, 1};
        const float at = ReverseValue() ? 1 - n : n;
        // Equal anchors on the sliding axis pin the handle to one point, while 0 and 1 on the
        // other axis span the track.
        SetAxisValue(min, axis, at);
        SetAxisValue(max, axis, at);
        if (handle->AnchorMin() != min || handle->AnchorMax() != max) {
            handle->SetAnchors(min, max);
        }
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // The track is the handle's parent (or the fill's when there is no handle).
    RectTransform* handle = m_handleRect.Get();
    RectTransform* track = handle ? handle->ParentRect() : (m_fillRect ? m_fillRect->ParentRect() : nullptr);
    if (!track) {
        return;
    }
    Vec2 local;
    if (!track->ScreenPointToLocalPoint(eventData.position, local)) {
        return;
    }
    const Rect r = track->GetRect();
    const int axis = AxisOf();
    const float length = AxisValue(r.Size(), axis);
    if (length <= 0) {
        return;
    }
    // Distance from the track's starting edge: local 30 with r.x = -50 and no offset gives 80,
    // which on a length of 200 is 0.4, or 0.6 when reversed.
    const float along = AxisValue(local - m_handleOffset, axis) - AxisValue({r.x, r.y}, axis);
    const float v = math::Clamp01(along / length);
    SetNormalizedValue(ReverseValue() ? 1 - v : v);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button != InputButton::Left || !IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    // Cleared on each accepted press, or the grab offset of an earlier drag would shift this one.
    m_handleOffset = {};
    RectTransform* handle = m_handleRect.Get();
    Vec2 local;
    if (handle && handle->ContainsScreenPoint(eventData.position) &&
        handle->ScreenPointToLocalPoint(eventData.position, local)) {
        // Pressed on the handle: it keeps its place under the pointer instead of jumping.
        m_handleOffset = local - handle->GetRect().Center();
    } else {
        UpdateDrag(eventData);
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // VisitFields writes m_value directly, past Set, so a loaded value is brought into range here.
    m_value = ClampValue(m_value);
    UpdateVisuals();
}

void Slider::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v.Field("fillRect", m_fillRect);
    v.Field("handleRect", m_handleRect);
    DirectionField(v, "direction", m_direction);
    v.Field("minValue", m_minValue);
    v.Field("maxValue", m_maxValue);
    v.Field("wholeNumbers", m_wholeNumbers);
    v.Field("value", m_value);
}

} // namespace engine
