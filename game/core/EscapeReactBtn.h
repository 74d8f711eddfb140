#pragma once
// A button that the back key presses: registered while enabled, its back-key reaction runs the button's
// click listeners directly, as a tap would, whether or not the button is interactable.
#include "core/EscapeReactObjAbstract.h"
#include "engine/core/Object.h"

class EscapeReactBtn : public EscapeReactObjAbstract {
public:
    // The button on the same object as this component sees it. Until the UI toolkit's button exists, the
    // button (or an adapter beside it) implements this.
    class IButton {
    public:
        virtual ~IButton() = default;
        virtual void InvokeClickListeners() = 0;
    };

    IButton* Button() const { return m_button.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void EscapeRequest() override;

private:
    engine::Handle<IButton> m_button; // taken when the object is created
};
