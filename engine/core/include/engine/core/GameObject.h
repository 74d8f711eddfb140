/*
 * Defines a tree node that owns its children and components through unique pointers and refers to
 * its parent by a plain one. GetComponent and GetComponents search a single object, and the other
 * lookup templates recurse down or climb up the tree and call them on each node they visit. The
 * pointers they return are borrowed; code that keeps one across frames can hold a Handle, which
 * stops resolving once the object is destroyed.
 */
#pragma once
// A named node of the object tree: active flag, parent and ordered children, a transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

// Only declared at this point because Component.h includes this header in turn. The destructor has
// no inline body for the same reason: destroying m_components needs the complete type.
class Component;

class GameObject final : public Object {
public:
    // Creates an active object under `parent` (a scene root when null).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    int Layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }

    GameObject* Parent() const { return m_parent; }
    // Re-parents (null: becomes a scene root). Keeps the world position unless told otherwise.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    size_t ChildCount() const { return m_children.size(); }
    GameObject* Child(size_t index) const {
        return index < m_children.size() ? m_children[index].get() : nullptr;
    }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    // A descendant by path of names separated by '/' ("Window/OkBtn"); null when absent.
    GameObject* Find(std::string_view path) const;
    GameObject* Root();
    bool IsChildOf(const GameObject* ancestor) const;

    // Survives scene loads (applies to the root of this object's tree).
    void DontDestroyOnLoad();
    bool SurvivesSceneLoads() const;
    bool IsBeingDestroyed() const { return m_destroyPending || m_destroying; }

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        // The constructor of T runs before the component is attached, so GetGameObject() is still
        // null there; setup that needs the object belongs in Awake or later. The raw pointer is
        // taken before the move, which empties c.
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    template <class T> T* GetComponent() const {
        for (auto& c : m_components) {
            // dynamic_cast lets T be a base class or an interface as well as the exact type; the
            // first match in list order wins.
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsDying(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    // Appends to out without clearing it, so one vector can gather results from several objects.
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (auto& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsDying(c.get())) {
                out.push_back(t);
            }
        }
    }
    // Depth first from this object; inactive objects only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        // Tested again at each level, so an inactive child hides its whole subtree. With children
        // A and B, everything under A is searched before B.
        if (!includeInactive && !m_activeInHierarchy) {
            return nullptr;
        }
        if (T* t = GetComponent<T>()) {
            return t;
        }
        for (auto& child : m_children) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) {
            return;
        }
        GetComponents<T>(out);
        for (auto& child : m_children) {
            child->GetComponentsInChildren<T>(out, includeInactive);
        }
    }
    // Starts at this object itself and, unlike the downward searches, does not look at active
    // flags.
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->m_parent) {
            if (T* t = g->GetComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    size_t ComponentCount() const { return m_components.size(); }
    // Does not skip dying components as GetComponent does.
    Component* ComponentAt(size_t index) const {
        return index < m_components.size() ? m_components[index].get() : nullptr;
    }

private:
    friend class World;
    friend class Component;
    friend class TemplateBuilder;
    friend class ObjectCopier;
    explicit GameObject(std::string name);
    void AttachComponent(std::unique_ptr<Component> c);
    static bool IsDying(const Component* c);

    std::string m_name;
    int m_layer = 0;
    bool m_activeSelf = true;
    // Starts false although m_activeSelf starts true, so a bare new object does not yet count as
    // active.
    bool m_activeInHierarchy = false;
    bool m_persistent = false;
    bool m_destroyPending = false;
    bool m_destroying = false;
    GameObject* m_parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    // Declared last, so it is built after the other members and implicit destruction reaches it
    // before them.
    Transform m_transform{this};
};

} // namespace engine

#include "engine/core/Component.h" // completes Component for the templates above
