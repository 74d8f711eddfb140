#pragma once
// Base of the interactive components (Button, Toggle, Slider, Scrollbar, InputField): the interactable flag
// (also switched off by a CanvasGroup above), the state the pointer puts it in, and the transition that shows
// the state: a colour tint faded onto the target graphic, a scale of the object, both, or none. Subclasses
// and other components can follow the state through onStateChanged or override DoStateTransition.
//
// Template fields: "interactable", "transition" ("None" | "ColorTint" | "Scale" | "ColorTintAndScale"),
// "targetGraphic" (a reference to a Graphic; default: the first Graphic on the object), "normalColor",
// "highlightedColor", "pressedColor", "selectedColor", "disabledColor", "colorMultiplier", "fadeDuration",
// "pressedScale", "scaleDuration".
#include <cstdint>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition : uint8_t { None, ColorTint, Scale, ColorTintAndScale };
    enum class SelectionState : uint8_t { Normal, Highlighted, Pressed, Selected, Disabled };

    struct ColorBlock {
        Color normalColor{1, 1, 1, 1};
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1};
        Color selectedColor{0.96f, 0.96f, 0.96f, 1};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1;
        float fadeDuration = 0.1f;
    };

    Selectable();
    ~Selectable() override;

    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    // The own flag and every CanvasGroup above.
    bool IsInteractable() const;

    Transition GetTransition() const { return m_transition; }
    void SetTransition(Transition transition);
    const ColorBlock& Colors() const { return m_colors; }
    void SetColors(const ColorBlock& colors);
    Graphic* TargetGraphic() const { return m_targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    float PressedScale() const { return m_pressedScale; }
    void SetPressedScale(float scale) { m_pressedScale = scale; }

    SelectionState CurrentSelectionState() const { return m_state; }
    bool IsPressed() const { return m_pointerDown && m_pointerInside; }
    bool IsHighlighted() const { return m_pointerInside; }

    // Raised whenever the state changes (after the built-in transition started).
    UiEvent<SelectionState> onStateChanged;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    // Shows a state; `instant` skips the fades (enable, disable).
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransitionToSelectionState(bool instant = false);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    SelectionState ComputeState() const;

    bool m_interactable = true;
    Transition m_transition = Transition::ColorTint;
    ColorBlock m_colors;
    Handle<Graphic> m_targetGraphic;
    float m_pressedScale = 0.95f;
    float m_scaleDuration = 0.08f;
    SelectionState m_state = SelectionState::Normal;
    bool m_pointerDown = false;
    bool m_pointerInside = false;
    bool m_selected = false;
    // Scale transition: the rest scale and the running fade towards the state's factor.
    Vec3 m_restScale{1, 1, 1};
    bool m_restScaleKnown = false;
    float m_scaleFactor = 1;
    float m_scaleFrom = 1;
    float m_scaleTo = 1;
    float m_scaleElapsed = 0;
};

} // namespace engine
