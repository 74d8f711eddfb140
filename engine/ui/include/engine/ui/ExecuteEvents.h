#pragma once
// Delivery of an event to the components of an object that implement its handler interface.
#include <algorithm>
#include <array>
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
        // Handlers are gathered first, so one that adds or removes components cannot upset the walk. An
        // object rarely has more than a few, so they sit on the stack: a drag executes every frame.
        constexpr size_t kInline = 8;
        std::array<std::pair<Handle<Component>, I*>, kInline> inlineHandlers;
        std::vector<std::pair<Handle<Component>, I*>> moreHandlers;
        size_t count = 0;
        for (size_t i = 0; i < target->ComponentCount(); ++i) {
            Component* c = target->ComponentAt(i);
            if (I* h = dynamic_cast<I*>(c); h && c->IsActiveAndEnabled()) {
                if (count < kInline) {
                    inlineHandlers[count] = {Handle<Component>(c), h};
                } else {
                    moreHandlers.emplace_back(Handle<Component>(c), h);
                }
                ++count;
            }
        }
        auto call = [&fn](const std::pair<Handle<Component>, I*>& entry) {
            if (Component* c = entry.first.Get(); c && c->IsActiveAndEnabled()) {
                fn(*entry.second);
            }
        };
        for (size_t i = 0; i < std::min(count, kInline); ++i) {
            call(inlineHandlers[i]);
        }
        for (const auto& entry : moreHandlers) {
            call(entry);
        }
        return count > 0;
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
