#pragma once
// A button that the back key presses: registered while enabled, its back-key reaction runs the button's
// click listeners directly, as a tap would, whether or not the button is interactable.
#include "core/input/EscapeReactObjAbstract.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

class EscapeReactBtn : public EscapeReactObjAbstract {
public:
    engine::Button* Button() const { return m_button.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void EscapeRequest() override;

private:
    engine::Handle<engine::Button> m_button; // the button on the same object, taken when the object wakes
};
