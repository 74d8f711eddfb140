/*
 * Derives one selection state from interactability, press, selection and hover, and shows it as a
 * tint, a scale or both. Event handlers just set a flag and call
 * EvaluateAndTransitionToSelectionState, which computes the state, starts the transition and
 * reports a change to listeners. Update repeats that evaluation each frame and advances the scale
 * animation, while colour fades are handed to the graphic. Scaling is relative to the rest scale
 * taken in Awake, which OnDisable puts back.
 */
#include "engine/ui/Selectable.h"

#include "UiFields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

Selectable::Selectable() = default;
Selectable::~Selectable() = default;

void Selectable::SetInteractable(bool interactable) {
    if (interactable == m_interactable) {
        return;
    }
    m_interactable = interactable;
    // A control that can't be used gives up the event system's selection if it holds it. This
    // comes before the evaluation, so the new state is computed with the selection already
    // cleared.
    if (!interactable && Runtime::HasCurrent()) {
        if (EventSystem* events = Runtime::Current().FindService<EventSystem>();
            events && events->CurrentSelectedGameObject() == GetGameObject()) {
            events->SetSelectedGameObject(nullptr);
        }
    }
    EvaluateAndTransitionToSelectionState();
}

// Both the control's own flag and the canvas groups must allow it, so setting the flag alone may
// not make it usable.
bool Selectable::IsInteractable() const {
    return m_interactable && CanvasGroup::GroupsAllowInteraction(GetGameObject());
}

// Like the other appearance setters, applies the current state again without a fade, even though
// the state itself hasn't changed.
void Selectable::SetTransition(Transition transition) {
    m_transition = transition;
    EvaluateAndTransitionToSelectionState(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    m_colors = colors;
    EvaluateAndTransitionToSelectionState(true);
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    m_targetGraphic = graphic;
    EvaluateAndTransitionToSelectionState(true);
}

// The order of the tests is the priority: a disabled control shows Disabled even while held down,
// and a selected one under the pointer shows Selected, not Highlighted.
Selectable::SelectionState Selectable::ComputeState() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (IsPressed()) {
        return SelectionState::Pressed;
    }
    if (m_selected) {
        return SelectionState::Selected;
    }
    if (m_pointerInside) {
        return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

// `instant` forces the visuals to be applied again, but listeners hear of real changes alone.
// m_state is stored before they are called, so a listener that triggers another evaluation doesn't
// get the same change twice.
void Selectable::EvaluateAndTransitionToSelectionState(bool instant) {
    if (!IsActiveAndEnabled()) {
        return;
    }
    const SelectionState state = ComputeState();
    const bool changed = state != m_state;
    m_state = state;
    if (changed || instant) {
        DoStateTransition(state, instant);
    }
    if (changed) {
        onStateChanged.Invoke(state);
    }
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    const bool tint = m_transition == Transition::ColorTint || m_transition == Transition::ColorTintAndScale;
    const bool scale = m_transition == Transition::Scale || m_transition == Transition::ColorTintAndScale;
    if (Graphic* graphic = m_targetGraphic.Get(); graphic && tint) {
        Color c = m_colors.normalColor;
        switch (state) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            c = m_colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = m_colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = m_colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = m_colors.disabledColor;
            break;
        }
        const float k = m_colors.colorMultiplier;
        // The multiplier can brighten, but each channel stops at 1: with a multiplier of 2, 0.4
        // becomes 0.8 and 0.7 becomes 1. Alpha is multiplied as well.
        graphic->CrossFadeColor({std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f),
                                 std::min(c.a * k, 1.0f)},
                                instant ? 0.0f : m_colors.fadeDuration);
    }
    if (scale) {
        // Starts from the scale currently shown, so a release in the middle of the press animation
        // turns round without a jump.
        m_scaleFrom = m_scaleFactor;
        m_scaleTo = state == SelectionState::Pressed ? m_pressedScale : 1.0f;
        m_scaleElapsed = 0;
        if (instant || m_scaleDuration <= 0) {
            // Equal factors also tell Update that there is nothing left to animate.
            m_scaleFactor = m_scaleFrom = m_scaleTo;
        }
        const Vec3 s = m_restScale;
        GetTransform().SetLocalScale({s.x * m_scaleFactor, s.y * m_scaleFactor, s.z});
    }
}

void Selectable::Update() {
    // Canvas groups above change interactability behind the selectable's back.
    EvaluateAndTransitionToSelectionState();
    if (m_scaleFactor != m_scaleTo) {
        m_scaleElapsed += Time::UnscaledDeltaTime();
        const float t = m_scaleDuration > 0 ? math::Clamp01(m_scaleElapsed / m_scaleDuration) : 1.0f;
        // Going from 1 to 0.9, half the duration gives 0.95. At the end the target is assigned
        // exactly, since the comparison above ends the animation on equality and an interpolated
        // value might miss it.
        m_scaleFactor = t >= 1 ? m_scaleTo : math::Lerp(m_scaleFrom, m_scaleTo, t);
        const Vec3 s = m_restScale;
        GetTransform().SetLocalScale({s.x * m_scaleFactor, s.y * m_scaleFactor, s.z});
    }
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) {
        return;
    }
    // The flag is kept even while the control is not interactable; ComputeState ranks Disabled
    // above it, so the right state appears once interaction is allowed again.
    m_pointerDown = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) {
        return;
    }
    // Just the left button clears the flag, matching OnPointerDown, so releasing another button
    // doesn't end a press.
    m_pointerDown = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_pointerInside = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_pointerInside = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect() {
    m_selected = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect() {
    m_selected = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::Awake() {
    // A graphic that was assigned explicitly is kept; the one on the same object is the fallback.
    if (!m_targetGraphic) {
        m_targetGraphic = GetComponent<Graphic>();
    }
    // Must be read before any transition scales the object. Later transitions multiply this value,
    // so a local scale set from elsewhere afterwards is overwritten by the next one.
    m_restScale = GetTransform().LocalScale();
}

void Selectable::OnEnable() {
    // Sets the state directly and applies it without a fade, so enabling raises no onStateChanged.
    m_state = ComputeState();
    DoStateTransition(m_state, true);
}

void Selectable::OnDisable() {
    // Cleared so that a press or hover from before doesn't show when the control is enabled again.
    m_pointerDown = false;
    m_pointerInside = false;
    m_selected = false;
    // Leaves the graphic and the scale as they were before any transition.
    if (Graphic* graphic = m_targetGraphic.Get();
        graphic && (m_transition == Transition::ColorTint || m_transition == Transition::ColorTintAndScale)) {
        graphic->CrossFadeColor(Color::White(), 0);
    }
    if (m_transition == Transition::Scale || m_transition == Transition::ColorTintAndScale) {
        // All three factors go back together; otherwise Update would continue the old animation
        // after the next enable.
        m_scaleFactor = m_scaleFrom = m_scaleTo = 1;
        GetTransform().SetLocalScale(m_restScale);
    }
    // Assigned directly, without telling listeners.
    m_state = SelectionState::Normal;
}

// Just stores the values; OnEnable is what brings them to the graphic and the scale.
void Selectable::VisitFields(FieldVisitor& v) {
    v.Field("interactable", m_interactable);
    v.EnumField("transition", m_transition,
                {{"None", Transition::None},
                 {"ColorTint", Transition::ColorTint},
                 {"Scale", Transition::Scale},
                 {"ColorTintAndScale", Transition::ColorTintAndScale}});
    v.Field("targetGraphic", m_targetGraphic);
    v.Field("normalColor", m_colors.normalColor);
    v.Field("highlightedColor", m_colors.highlightedColor);
    v.Field("pressedColor", m_colors.pressedColor);
    v.Field("selectedColor", m_colors.selectedColor);
    v.Field("disabledColor", m_colors.disabledColor);
    v.Field("colorMultiplier", m_colors.colorMultiplier);
    v.Field("fadeDuration", m_colors.fadeDuration);
    v.Field("pressedScale", m_pressedScale);
    v.Field("scaleDuration", m_scaleDuration);
}

} // namespace engine
