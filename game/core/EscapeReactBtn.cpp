/*
 * Ties the back key to the IButton beside this component: enabling registers it, disabling
 * unregisters it, and an escape request runs the button's click listeners.
 */
#include "core/EscapeReactBtn.h"

#include "engine/core/GameObject.h"

void EscapeReactBtn::Awake() {
    EscapeReactObjAbstract::Awake();
    m_button = engine::Handle<IButton>(GetComponent<IButton>());
}

void EscapeReactBtn::OnEnable() {
    RegisterForEscape();
}

void EscapeReactBtn::OnDisable() {
    UnRegisterForEscape();
}

void EscapeReactBtn::EscapeRequest() {
    if (!m_button) {
        m_button = engine::Handle<IButton>(GetComponent<IButton>()); // added after this component
    }
    // With no button on the object the request simply does nothing.
    if (IButton* button = m_button.Get()) {
        button->InvokeClickListeners();
    }
}
