#pragma once
// Base of every engine object (game objects and components) and the generational weak reference to one.
#include <type_traits>

#include "engine/base/ObjectId.h"

namespace engine {

class Object {
public:
    Object() : m_id(slots::Acquire(this)) {}
    virtual ~Object() { slots::Release(m_id); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId GetObjectId() const { return m_id; }

    // Deferred to the end of the frame; a game object takes its children and components with it.
    static void Destroy(Object* obj);
    // Now, in the middle of the frame (callers that must not see the object again this frame).
    static void DestroyImmediate(Object* obj);

private:
    ObjectId m_id;
};

// A weak reference that stops resolving once its object is destroyed. T may be an interface implemented by a
// component (the owner object is found by a cross-cast).
template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* ptr) : m_ptr(ptr) {
        if (ptr) {
            if constexpr (std::is_base_of_v<Object, T>) {
                m_id = static_cast<const Object*>(ptr)->GetObjectId();
            } else {
                const Object* owner = dynamic_cast<const Object*>(ptr);
                m_id = owner ? owner->GetObjectId() : ObjectId{};
                if (!owner) {
                    m_ptr = nullptr;
                }
            }
        }
    }
    T* Get() const { return m_ptr && slots::Alive(m_id) ? m_ptr : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    void Reset() { *this = Handle(); }
    ObjectId Id() const { return m_id; }
    bool operator==(const Handle& o) const { return m_id == o.m_id; }

private:
    T* m_ptr = nullptr;
    ObjectId m_id;
};

} // namespace engine
