#pragma once
// Base of the components that react to the back key. The base never registers by itself: each kind
// registers when it comes on screen and unregisters when it leaves; destruction always unregisters.
#include "core/input/IEscapeReactObject.h"
#include "engine/core/Component.h"

class EscapeReactObjAbstract : public engine::Component, public IEscapeReactObject {
public:
    bool mDontRegisterForEscape = false; // set per object in the scene: never registers

    void OnEscape() override { EscapeRequest(); }

    // Registers unless mDontRegisterForEscape.
    void RegisterForEscape();
    void UnRegisterForEscape();

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override {}
    // Derived kinds that override this call the base.
    void OnDestroy() override { UnRegisterForEscape(); }
    // What the back key does for this object.
    virtual void EscapeRequest() = 0;
};
