#pragma once
// The object tree of a runtime: scene roots, the life-cycle queues and deferred destruction.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

class World {
public:
    static World& Current();

    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return m_roots; }
    // An active object by name (a root's name or a path "Root/Child"); null when none.
    GameObject* Find(std::string_view nameOrPath) const;

    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& root : m_roots) {
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& root : m_roots) {
            root->GetComponentsInChildren<T>(out, includeInactive);
        }
        return out;
    }
    size_t ObjectCount() const;

    // While suspended (template instantiation), new objects get no hooks; Resume runs them for the given
    // tree.
    void SuspendLifecycle() { ++m_suspended; }
    void ResumeLifecycle(GameObject* activated);
    bool LifecycleSuspended() const { return m_suspended > 0; }

    // Frame phases, driven by the runtime.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroys();
    void BroadcastFocus(bool hasFocus);
    void BroadcastPause(bool paused);
    void BroadcastQuit();
    // Destroys every root that does not survive scene loads (a scene load).
    void DestroyNonPersistentRoots();
    void DestroyAll();

private:
    friend class GameObject;
    friend class Component;
    friend class Object;
    friend class Runtime;
    friend class TemplateBuilder;
    World() = default;

public:
    ~World();

private:
    void AddRoot(std::unique_ptr<GameObject> go);
    std::unique_ptr<GameObject> DetachFromParent(GameObject* go);
    void Activate(GameObject* go);   // Awake/OnEnable down the active part of the tree
    void Deactivate(GameObject* go); // OnDisable down the tree
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void DestroyNow(GameObject* go);
    void DestroyNow(Component* c);
    void QueueDestroy(Object* obj);

    std::vector<std::unique_ptr<GameObject>> m_roots;
    std::vector<Handle<Component>> m_startQueue;
    std::vector<Component*> m_updateList; // null entries are removed after the walk
    bool m_walkingUpdates = false;
    std::vector<Handle<Object>> m_destroyQueue;
    int m_suspended = 0;
};

} // namespace engine
