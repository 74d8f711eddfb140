#pragma once
// The listener list of a UI component's event (a button's onClick, a slider's onValueChanged). Listeners run
// in the order they were added; adding or removing one while the event is raised is safe. A listener bound
// to an engine object is dropped once that object is destroyed.
#include <functional>

#include "engine/base/Event.h"

namespace engine {

template <class... Args> class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    EventHandlerId AddListener(Listener listener) { return m_event.Add(std::move(listener)); }
    // Dropped when `owner` (a component or game object) is destroyed.
    template <class C> EventHandlerId AddListener(const C* owner, Listener listener) {
        return m_event.AddBound(owner, std::move(listener));
    }
    // Identified by (object, method): removing and adding again never attaches it twice.
    template <class C> EventHandlerId AddListener(C* object, void (C::*method)(Args...)) {
        return m_event.Add(object, method);
    }
    void RemoveListener(EventHandlerId id) { m_event.Remove(id); }
    template <class C> void RemoveListener(C* object, void (C::*method)(Args...)) {
        m_event.Remove(object, method);
    }
    void RemoveAllListeners() { m_event.Clear(); }
    size_t ListenerCount() const { return m_event.Count(); }

    void Invoke(Args... args) const { m_event.Raise(args...); }

private:
    Event<Args...> m_event;
};

} // namespace engine
