#pragma once
// Controls that are usable only online, registered with the connectivity checker. A registered control
// unregisters itself before it is destroyed (a destroyed component is skipped in any case).
class IInternetDependentButton {
public:
    virtual ~IInternetDependentButton() = default;
    virtual void SetInteractable(bool interactable) = 0;
};

// A booster button: disabled while offline (the booster button's EnableBtn).
class IInternetDependentBooster {
public:
    virtual ~IInternetDependentBooster() = default;
    virtual void EnableBtn(bool enabled) = 0;
};
