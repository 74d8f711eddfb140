#pragma once
// Multicast event. A raise calls the handlers present when it began (like an immutable delegate list), so
// adding or removing during a raise is safe. Handlers can be identified by (object, member function) so that
// "remove, then add" never attaches the same handler twice; handlers whose engine object died are skipped and
// dropped.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/ObjectId.h"

namespace engine {

using EventHandlerId = uint64_t;

namespace detail {
struct HandlerKey {
    const void* target = nullptr;
    std::array<unsigned char, 16> method{};
    bool operator==(const HandlerKey&) const = default;
};
template <class M> HandlerKey MakeKey(const void* target, M method) {
    static_assert(sizeof(M) <= 16, "member function pointer too large");
    HandlerKey k;
    k.target = target;
    std::memcpy(k.method.data(), &method, sizeof(M));
    return k;
}
template <class C> ObjectId LifetimeOf(const C* obj) {
    if constexpr (requires(const C* c) { c->GetObjectId(); }) {
        return obj ? obj->GetObjectId() : ObjectId{};
    } else {
        return ObjectId{};
    }
}
EventHandlerId NextHandlerId();
} // namespace detail

template <class... Args> class Event {
public:
    using Fn = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Anonymous handler: remove it with the returned id.
    EventHandlerId Add(Fn fn) { return Insert(std::move(fn), {}, ObjectId{}); }

    // Handler bound to an engine object's lifetime (skipped and dropped once the object is destroyed).
    template <class C> EventHandlerId AddBound(const C* owner, Fn fn) {
        return Insert(std::move(fn), {}, detail::LifetimeOf(owner));
    }

    // Member-function handler, identified by (object, method).
    template <class C> EventHandlerId Add(C* obj, void (C::*method)(Args...)) {
        return Insert([obj, method](Args... a) { (obj->*method)(a...); }, detail::MakeKey(obj, method),
                      detail::LifetimeOf(obj));
    }
    template <class C> void Remove(C* obj, void (C::*method)(Args...)) {
        RemoveIf([key = detail::MakeKey(obj, method)](const Entry& e) { return e.key == key; });
    }
    template <class C> bool Contains(C* obj, void (C::*method)(Args...)) const {
        auto key = detail::MakeKey(obj, method);
        for (auto& e : *m_entries) {
            if (e.key == key) {
                return true;
            }
        }
        return false;
    }
    void Remove(EventHandlerId id) {
        RemoveIf([id](const Entry& e) { return e.id == id; });
    }
    void Clear() { m_entries = std::make_shared<const List>(); }
    size_t Count() const { return m_entries->size(); }
    bool Empty() const { return m_entries->empty(); }

    void Raise(Args... args) const {
        std::shared_ptr<const List> snapshot = m_entries;
        bool sawDead = false;
        for (const Entry& e : *snapshot) {
            if (e.lifetime && !slots::Alive(e.lifetime)) {
                sawDead = true;
                continue;
            }
            e.fn(args...);
        }
        if (sawDead) {
            const_cast<Event*>(this)->RemoveIf(
                [](const Entry& e) { return e.lifetime && !slots::Alive(e.lifetime); }, true);
        }
    }
    void operator()(Args... args) const { Raise(args...); }

private:
    struct Entry {
        EventHandlerId id;
        detail::HandlerKey key;
        ObjectId lifetime;
        Fn fn;
    };
    using List = std::vector<Entry>;

    EventHandlerId Insert(Fn fn, detail::HandlerKey key, ObjectId lifetime) {
        auto next = std::make_shared<List>(*m_entries);
        EventHandlerId id = detail::NextHandlerId();
        next->push_back(Entry{id, key, lifetime, std::move(fn)});
        m_entries = std::move(next);
        return id;
    }
    template <class P> void RemoveIf(P pred, bool all = false) {
        auto next = std::make_shared<List>();
        next->reserve(m_entries->size());
        bool removed = false;
        for (const Entry& e : *m_entries) {
            if ((all || !removed) && pred(e)) {
                removed = true; // one handler per call, as a delegate removal does, unless pruning
                continue;
            }
            next->push_back(e);
        }
        if (removed) {
            m_entries = std::move(next);
        }
    }

    std::shared_ptr<const List> m_entries = std::make_shared<const List>();
};

} // namespace engine
