#pragma once
// Wires the services of a scene that holds them without a services root (a test scene, a tool scene): the
// analytics manager gets the events backend (both searched in the whole loaded scene), the milestone handler
// the ads manager as its ad-watch dispatcher, and the configuration manager the ads manager (these three
// searched below this object). It registers nothing and starts no service.
#include "engine/core/Component.h"

class RootDI : public engine::Component {
public:
    // The first component of type T on this object or below it, inactive ones included, depth first.
    template <class T> T* Get() const { return GetGameObject()->GetComponentInChildren<T>(true); }

protected:
    void Awake() override;
};
