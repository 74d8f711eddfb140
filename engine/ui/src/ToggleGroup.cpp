/*
 * Keeps the list of registered toggles and makes switching one on switch the others off.
 * Toggle::Set calls NotifyToggleOn, which changes the others' state directly instead of going back
 * through Set.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/Template.h"
#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    // Null and repeated registrations are ignored, so a toggle is in the list once.
    if (toggle && std::find(m_toggles.begin(), m_toggles.end(), toggle) == m_toggles.end()) {
        m_toggles.push_back(toggle);
    }
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    m_toggles.erase(std::remove(m_toggles.begin(), m_toggles.end(), toggle), m_toggles.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    const std::vector<Toggle*> toggles = m_toggles; // a callback may register or unregister
    for (Toggle* t : toggles) {
        if (t == toggle || !t->m_isOn) {
            continue;
        }
        // Going through Set would apply the switch-off rule again.
        t->m_isOn = false;
        t->PlayEffect(t->m_toggleTransition == Toggle::ToggleTransition::None);
        if (sendCallback) {
            t->onValueChanged.Invoke(false);
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_toggles.begin(), m_toggles.end(), [](const Toggle* t) { return t->IsOn(); });
}

// Active here means switched on; the result keeps registration order.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : m_toggles) {
        if (t->IsOn()) {
            on.push_back(t);
        }
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allow = m_allowSwitchOff;
    // The rule is lifted for the loop, or the last toggle still on would refuse to go off; the
    // earlier setting returns afterwards.
    m_allowSwitchOff = true;
    const std::vector<Toggle*> toggles = m_toggles;
    for (Toggle* t : toggles) {
        if (sendCallback) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
    m_allowSwitchOff = allow;
}

void ToggleGroup::EnsureValidState() {
    if (m_toggles.empty()) {
        return;
    }
    std::vector<Toggle*> on = ActiveToggles();
    if (on.empty() && !m_allowSwitchOff) {
        m_toggles.front()->SetIsOn(true);
    } else if (on.size() > 1) {
        // Of several toggles that are on, the one registered first stays on.
        NotifyToggleOn(on.front());
    }
}

void ToggleGroup::OnDestroy() {
    m_toggles.clear();
}

void ToggleGroup::VisitFields(FieldVisitor& v) {
    v.Field("allowSwitchOff", m_allowSwitchOff);
}

} // namespace engine
