/*
 * Connects the back key to the engine::Button on the same object: registration follows enabling
 * and disabling, and an escape request invokes the button's onClick.
 */
#include "core/input/EscapeReactBtn.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void EscapeReactBtn::Awake() {
    EscapeReactObjAbstract::Awake();
    m_button = engine::Handle<engine::Button>(GetComponent<engine::Button>());
}

void EscapeReactBtn::OnEnable() {
    // Enabling again after a disable appends at the end of the list, which makes this the topmost
    // receiver.
    RegisterForEscape();
}

void EscapeReactBtn::OnDisable() {
    UnRegisterForEscape();
}

void EscapeReactBtn::EscapeRequest() {
    if (!m_button) {
        m_button =
            engine::Handle<engine::Button>(GetComponent<engine::Button>()); // added after this component
    }
    if (engine::Button* button = m_button.Get()) {
        button->onClick.Invoke();
    }
}
