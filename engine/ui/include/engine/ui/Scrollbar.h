#pragma once
// A handle that slides along a track: value 0..1 is its position, size 0..1 its length as a share of the
// track (a scroll view sets both). numberOfSteps above 1 snaps the value to that many positions.
//
// Template fields: "handleRect" (a reference to a RectTransform inside the track), "direction"
// ("LeftToRight" | "RightToLeft" | "BottomToTop" | "TopToBottom"), "value", "size", "numberOfSteps"; and
// those of Selectable.
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Scrollbar : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Scrollbar();
    ~Scrollbar() override;

    float Value() const;
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float Size() const { return m_size; }
    void SetSize(float size);
    int NumberOfSteps() const { return m_numberOfSteps; }
    void SetNumberOfSteps(int steps);
    Direction GetDirection() const { return m_direction; }
    void SetDirection(Direction direction);
    RectTransform* HandleRect() const { return m_handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    UiEvent<float> onValueChanged;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void MoveHandleTo(const PointerEventData& eventData);
    int AxisOf() const;
    bool Reverse() const;

    float m_value = 0;
    float m_size = 0.2f;
    int m_numberOfSteps = 0;
    Direction m_direction = Direction::LeftToRight;
    Handle<RectTransform> m_handleRect;
    Vec2 m_grabOffset; // pointer position relative to the handle's centre when it was pressed
};

} // namespace engine
