#pragma once
// A process-wide registry from an interface type to the one object that serves it. The key is exactly the
// type named at registration: an object registered under an interface is not found under its concrete
// class or under another interface it implements. The first registration for a type wins.
//
// An engine object (a component) that has been destroyed no longer counts: its entry yields null and a new
// registration may take its place, so no caller ever receives a dangling pointer. Main thread only.
#include <type_traits>
#include <typeindex>

#include "engine/base/ObjectId.h"
#include "engine/core/Object.h"

class ServiceLocator {
public:
    // T must be named (RegisterService<IConfigsManager>(manager)): deducing it from the argument would key
    // the entry by the concrete class.
    template <class T> static void RegisterService(std::type_identity_t<T>* service) {
        Register(std::type_index(typeid(T)), service, LifetimeOf(service));
    }
    // The object registered under exactly T, or null.
    template <class T> static T* GetService() { return static_cast<T*>(Find(std::type_index(typeid(T)))); }

    // Forgets every registration (tests only: the registry otherwise lives for the process).
    static void ClearForTests();

private:
    template <class T> static engine::ObjectId LifetimeOf(T* service) {
        if constexpr (std::is_polymorphic_v<T>) {
            if (auto* obj = dynamic_cast<const engine::Object*>(service)) {
                return obj->GetObjectId();
            }
        }
        return {};
    }
    static void Register(std::type_index type, void* service, engine::ObjectId lifetime);
    static void* Find(std::type_index type);
};
