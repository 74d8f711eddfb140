#pragma once
// Delivery of an event to the components of an object that implement its handler interface.
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

class ExecuteEvents {
public:
    // Calls fn(handler) on every active and enabled component of `target` implementing I, in component order.
    // True when there was at least one. Components removed by an earlier call are skipped.
    template <class I, class F> static bool Execute(GameObject* target, F&& fn) {
        if (!target || !target->ActiveInHierarchy()) {
            return false;
        }
        std::vector<std::pair<Handle<Component>, I*>> handlers;
        for (size_t i = 0; i < target->ComponentCount(); ++i) {
            Component* c = target->ComponentAt(i);
            if (I* h = dynamic_cast<I*>(c); h && c->IsActiveAndEnabled()) {
                handlers.emplace_back(Handle<Component>(c), h);
            }
        }
        for (auto& [handle, handler] : handlers) {
            if (Component* c = handle.Get(); c && c->IsActiveAndEnabled()) {
                fn(*handler);
            }
        }
        return !handlers.empty();
    }

    template <class I> static bool CanHandle(const GameObject* target) {
        if (!target || !target->ActiveInHierarchy()) {
            return false;
        }
        for (size_t i = 0; i < target->ComponentCount(); ++i) {
            Component* c = target->ComponentAt(i);
            if (dynamic_cast<I*>(c) && c->IsActiveAndEnabled()) {
                return true;
            }
        }
        return false;
    }

    // The first of `target` and its parents that can handle I; null when none.
    template <class I> static GameObject* GetEventHandler(GameObject* target) {
        for (GameObject* g = target; g; g = g->Parent()) {
            if (CanHandle<I>(g)) {
                return g;
            }
        }
        return nullptr;
    }

    // Executes on the first object from `target` up that handles I; returns it (null when none).
    template <class I, class F> static GameObject* ExecuteHierarchy(GameObject* target, F&& fn) {
        GameObject* handler = GetEventHandler<I>(target);
        if (handler) {
            Execute<I>(handler, std::forward<F>(fn));
        }
        return handler;
    }
};

} // namespace engine
