#pragma once
// A value between minValue and maxValue chosen by pressing or dragging along the slider. The fill rectangle
// spans from the start to the value (or, when its Image is of type Filled, stays whole and its fill amount
// follows the value); the handle rectangle sits at the value. Both are laid out in their parents'
// rectangles, which should match the slider's track.
//
// Template fields: "fillRect", "handleRect" (references to RectTransforms), "direction" ("LeftToRight" |
// "RightToLeft" | "BottomToTop" | "TopToBottom"), "minValue", "maxValue", "wholeNumbers", "value"; and
// those of Selectable.
#include "engine/ui/Selectable.h"

namespace engine {

class Image;
class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider();
    ~Slider() override;

    float MinValue() const { return m_minValue; }
    void SetMinValue(float value);
    float MaxValue() const { return m_maxValue; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool whole);
    float Value() const;
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0..1 between min and max.
    float NormalizedValue() const;
    void SetNormalizedValue(float value);
    Direction GetDirection() const { return m_direction; }
    void SetDirection(Direction direction);

    RectTransform* FillRect() const { return m_fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return m_handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);
    // The Image on the fill rectangle (null when none).
    Image* FillImage() const;

    UiEvent<float> onValueChanged;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    float ClampValue(float value) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    bool ReverseValue() const;
    int AxisOf() const;

    float m_minValue = 0;
    float m_maxValue = 1;
    bool m_wholeNumbers = false;
    float m_value = 0;
    Direction m_direction = Direction::LeftToRight;
    Handle<RectTransform> m_fillRect;
    Handle<RectTransform> m_handleRect;
    Vec2 m_handleOffset; // where on the handle the press began (local units of the handle)
};

} // namespace engine
