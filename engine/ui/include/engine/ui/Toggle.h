#pragma once
// An on/off selectable: a click flips isOn (a toggle group may refuse switching its last toggle off), the
// check graphic is shown while on (faded in and out with toggleTransition Fade), and onValueChanged reports
// every change.
//
// Template fields: "isOn", "graphic" (a reference to the check Graphic), "group" (a reference to a
// ToggleGroup), "toggleTransition" ("None" | "Fade"); and those of Selectable.
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    enum class ToggleTransition : uint8_t { None, Fade };
    static constexpr float kFadeDuration = 0.1f;

    Toggle();
    ~Toggle() override;

    bool IsOn() const { return m_isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    Graphic* CheckGraphic() const { return m_graphic.Get(); }
    void SetCheckGraphic(Graphic* graphic);
    ToggleGroup* Group() const { return m_group.Get(); }
    void SetGroup(ToggleGroup* group);
    ToggleTransition GetToggleTransition() const { return m_toggleTransition; }
    void SetToggleTransition(ToggleTransition transition) { m_toggleTransition = transition; }

    UiEvent<bool> onValueChanged;

    void OnPointerClick(PointerEventData& eventData) override;
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void PlayEffect(bool instant);

    bool m_isOn = false;
    Handle<Graphic> m_graphic;
    Handle<ToggleGroup> m_group;
    ToggleTransition m_toggleTransition = ToggleTransition::Fade;
};

} // namespace engine
