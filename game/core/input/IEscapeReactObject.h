#pragma once
// Something that reacts to the platform's back key while it is registered with EscapeManager.
class IEscapeReactObject {
public:
    virtual ~IEscapeReactObject() = default;
    virtual void OnEscape() = 0;
};
