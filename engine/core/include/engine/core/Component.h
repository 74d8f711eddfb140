#pragma once
// Base of every behaviour. Hooks run in the usual engine order: Awake (once, the first time the object is
// active in the hierarchy), OnEnable, Start (before the first Update), Update, LateUpdate, OnDisable,
// OnDestroy; plus application focus, pause and quit.
#include <memory>
#include <string_view>

#include "engine/core/Cancellation.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class FieldVisitor;
class World;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* GetGameObject() const { return m_gameObject; }
    Transform& GetTransform() const;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const { return m_enabledCalled; }
    bool IsAwake() const { return m_awoken; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Cancelled when the component is destroyed (before its OnDestroy).
    CancellationToken DestroyCancellationToken();

    // The name the component was registered under ("" for unregistered types).
    std::string_view TypeName() const;

    // Lists the serialisable fields for templates.
    virtual void VisitFields(FieldVisitor&) {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { m_hasUpdate = false; }         // not overridden: dropped from the update list
    virtual void LateUpdate() { m_hasLateUpdate = false; } // likewise
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class World;
    friend class TemplateBuilder;
    friend class ObjectCopier;

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_enabledCalled = false;
    bool m_started = false;
    bool m_destroying = false;
    bool m_hasUpdate = true;
    bool m_hasLateUpdate = true;
    int m_updateIndex = -1;
    std::unique_ptr<CancellationTokenSource> m_destroyCts;
};

} // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T> T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
} // namespace engine
