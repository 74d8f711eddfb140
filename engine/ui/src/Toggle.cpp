/*
 * Holds an on/off state, shown by fading a check graphic, and keeps it in step with an optional
 * ToggleGroup. Clicks and setters go through Set, which asks the group's rule first, then stores
 * the state, has the group switch the others off, fades and notifies. The toggle is registered
 * with its group while enabled.
 */
#include "engine/ui/Toggle.h"

#include "UiFields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

Toggle::Toggle() = default;
Toggle::~Toggle() = default;

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (on == m_isOn) {
        return;
    }
    ToggleGroup* group = m_group.Get();
    // The group's rule binds only while both sides are active; otherwise the toggle switches
    // freely.
    const bool grouped = group && group->IsActiveAndEnabled() && IsActiveAndEnabled();
    if (grouped && !on && !group->AllowSwitchOff()) {
        // The group keeps one toggle on: switching off the only one that is on is refused.
        bool another = false;
        for (Toggle* t : group->Toggles()) {
            another = another || (t != this && t->m_isOn);
        }
        if (!another) {
            return;
        }
    }
    // Stored before the group is told, so callbacks of the other toggles already see this one on.
    // Their events come before its own.
    m_isOn = on;
    if (grouped && on) {
        group->NotifyToggleOn(this, notify);
    }
    PlayEffect(m_toggleTransition == ToggleTransition::None);
    if (notify) {
        onValueChanged.Invoke(m_isOn);
    }
}

void Toggle::PlayEffect(bool instant) {
    if (Graphic* check = m_graphic.Get()) {
        check->CrossFadeColor({1, 1, 1, m_isOn ? 1.0f : 0.0f}, instant ? 0.0f : kFadeDuration);
    }
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    m_graphic = graphic;
    PlayEffect(true);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_group.Get()) {
        old->UnregisterToggle(this);
    }
    m_group = group;
    // An inactive toggle only remembers the group; OnEnable registers it later.
    if (group && IsActiveAndEnabled()) {
        group->RegisterToggle(this);
        if (m_isOn) {
            group->NotifyToggleOn(this);
        }
    }
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    // Set may refuse this, so clicking the only toggle that is on in a strict group changes
    // nothing.
    SetIsOn(!m_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* group = m_group.Get()) {
        group->RegisterToggle(this);
        if (m_isOn && group->IsActiveAndEnabled()) {
            // Coming back switched on turns the others off without raising their events.
            group->NotifyToggleOn(this, false);
        }
    }
    PlayEffect(true);
}

void Toggle::OnDisable() {
    if (ToggleGroup* group = m_group.Get()) {
        group->UnregisterToggle(this);
    }
    Selectable::OnDisable();
}

void Toggle::Start() {
    PlayEffect(true);
}

void Toggle::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v.Field("isOn", m_isOn);
    v.Field("graphic", m_graphic);
    v.Field("group", m_group);
    v.EnumField("toggleTransition", m_toggleTransition,
                {{"None", ToggleTransition::None}, {"Fade", ToggleTransition::Fade}});
}

} // namespace engine
