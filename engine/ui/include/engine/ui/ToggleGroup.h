#pragma once
// Radio behaviour for toggles: switching one on switches the others off. Without allowSwitchOff one toggle
// always stays on (clicking it does nothing; the first registered toggle is switched on when none is).
//
// Template fields: "allowSwitchOff".
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Toggle;

class ToggleGroup final : public Component {
public:
    bool AllowSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { m_allowSwitchOff = allow; }

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // `toggle` went on: every other toggle of the group goes off (with or without onValueChanged).
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Switches the first toggle on when none is and switching off is not allowed.
    void EnsureValidState();
    const std::vector<Toggle*>& Toggles() const { return m_toggles; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Start() override { EnsureValidState(); }
    void OnDestroy() override;

private:
    bool m_allowSwitchOff = false;
    std::vector<Toggle*> m_toggles;
};

} // namespace engine
