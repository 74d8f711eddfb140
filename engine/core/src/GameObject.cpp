/*
 * Keeps the object tree and decides when component hooks run. Each object is owned by its parent's
 * child list or, without a parent, by the world's root list, so moving an object means moving its
 * unique_ptr between lists. Activity has two parts: the object's own flag and the effective state
 * that also depends on its ancestors. Changes to either end in the world's Activate, Deactivate,
 * EnableComponent or DisableComponent. Hooks can run arbitrary code, so state is tested again
 * after them.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "RoutineScheduler.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name) : m_name(std::move(name)) {}

GameObject::~GameObject() {
    // Components before children, mirroring creation; no hooks run here (World::DestroyNow ran them).
    m_components.clear();
    m_children.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    World& world = World::Current();
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    if (parent) {
        go->m_parent = parent;
        go->m_activeInHierarchy = parent->m_activeInHierarchy;
        parent->m_children.push_back(std::move(owned));
    } else {
        go->m_activeInHierarchy = true;
        world.AddRoot(std::move(owned));
    }
    return go;
}

bool GameObject::IsDying(const Component* c) {
    return c->m_destroying;
}

// Takes ownership and, in an active tree, runs Awake and then enables the component. While the
// life cycle is suspended or the object is inactive, the component is only stored, with m_awoken
// left as it was.
void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->m_gameObject = this;
    m_components.push_back(std::move(c));
    World& world = World::Current();
    if (world.LifecycleSuspended() || !m_activeInHierarchy) {
        return;
    }
    Handle<Component> h(raw);
    // Set before the call, so that a SetEnabled from inside Awake does not run Awake a second
    // time.
    raw->m_awoken = true;
    raw->Awake();
    // Awake may have destroyed, disabled or already enabled the component, so the handle is tested
    // before raw is read again, and m_enabledCalled prevents a second enable.
    if (h && raw->m_enabled && m_activeInHierarchy && !raw->m_enabledCalled && !raw->m_destroying) {
        world.EnableComponent(raw);
    }
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active || m_destroying) {
        return;
    }
    m_activeSelf = active;
    bool parentActive = m_parent ? m_parent->m_activeInHierarchy : true;
    // Under an inactive parent only the flag is recorded; the effective state could not change.
    if (!parentActive) {
        return;
    }
    World& world = World::Current();
    if (active) {
        world.Activate(this);
    } else {
        world.Deactivate(this);
    }
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    // A descendant as the new parent would close a loop cut off from the roots, and the upward
    // walks in Root and IsChildOf would not end.
    if (parent == m_parent || parent == this || (parent && parent->IsChildOf(this))) {
        return;
    }
    World& world = World::Current();
    // World values depend on the current parent, so they are read before the object is detached.
    Vec3 worldPos = m_transform.Position();
    float worldRot = m_transform.RotationZ();
    Vec3 worldScale = m_transform.LossyScale();
    bool wasActive = m_activeInHierarchy;

    std::unique_ptr<GameObject> owned = world.DetachFromParent(this);
    if (parent) {
        m_parent = parent;
        parent->m_children.push_back(std::move(owned));
    } else {
        m_parent = nullptr;
        world.AddRoot(std::move(owned));
    }
    if (worldPositionStays) {
        m_transform.SetPosition(worldPos);
        m_transform.SetRotationZ(worldRot);
        Vec3 ps = parent ? parent->m_transform.LossyScale() : Vec3{1, 1, 1};
        // A zero parent scale cannot be divided out, so the world scale is kept. World scale 6
        // under parent scale 2 gives local 3; under parent scale 0 it stays 6.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        m_transform.SetLocalScale(
            {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    // Compared only after the move and the transform are complete, so hooks run with the object in
    // its new place.
    bool nowActive = m_activeSelf && (parent ? parent->m_activeInHierarchy : true);
    if (nowActive != wasActive) {
        if (nowActive) {
            world.Activate(this);
        } else {
            world.Deactivate(this);
        }
    }
}

int GameObject::SiblingIndex() const {
    if (!m_parent) {
        auto& roots = World::Current().Roots();
        for (size_t i = 0; i < roots.size(); ++i) {
            if (roots[i].get() == this) {
                return static_cast<int>(i);
            }
        }
        return 0;
    }
    for (size_t i = 0; i < m_parent->m_children.size(); ++i) {
        if (m_parent->m_children[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

// Moves the object among its siblings; an index out of range means last. With children A B C D,
// moving A to 2 first leaves B C D and then gives B C A D, so the index refers to the final order.
void GameObject::SetSiblingIndex(int index) {
    if (!m_parent) {
        return; // root order carries no meaning
    }
    auto& kids = m_parent->m_children;
    int from = SiblingIndex();
    int last = static_cast<int>(kids.size()) - 1;
    int to = index < 0 || index > last ? last : index;
    if (from == to) {
        return;
    }
    // The pointer is moved out first, because erasing a slot that still owned the object would
    // delete it.
    auto owned = std::move(kids[from]);
    kids.erase(kids.begin() + from);
    kids.insert(kids.begin() + to, std::move(owned));
}

// Walks one name per path segment, starting at the children of this object, and takes inactive
// objects too. The first child with a matching name is followed without backtracking: if two
// children are called A and only the second holds B, "A/B" yields null.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    size_t start = 0;
    while (start <= path.size() && cur) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        std::string_view seg = path.substr(start, end - start);
        const GameObject* next = nullptr;
        for (auto& c : cur->m_children) {
            if (c->m_name == seg) {
                next = c.get();
                break;
            }
        }
        cur = next;
        start = end + 1;
        if (end == path.size()) {
            break;
        }
    }
    return const_cast<GameObject*>(cur);
}

GameObject* GameObject::Root() {
    GameObject* g = this;
    while (g->m_parent) {
        g = g->m_parent;
    }
    return g;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* g = m_parent; g; g = g->m_parent) {
        if (g == ancestor) {
            return true;
        }
    }
    return false;
}

// Marks the root rather than this object, since scene loads destroy whole roots.
// SurvivesSceneLoads asks the root of the moment, so the answer can change after SetParent.
void GameObject::DontDestroyOnLoad() {
    Root()->m_persistent = true;
}
bool GameObject::SurvivesSceneLoads() const {
    const GameObject* g = this;
    while (g->m_parent) {
        g = g->m_parent;
    }
    return g->m_persistent;
}

// [Component]

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return m_gameObject->GetTransform();
}

// Records the flag first; hooks follow only for a live component in an active tree. A component
// that was attached while hooks could not run may get its Awake here, before it is enabled.
void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    m_enabled = enabled;
    World& world = World::Current();
    if (world.LifecycleSuspended() || !m_gameObject || !m_gameObject->ActiveInHierarchy() || m_destroying) {
        return;
    }
    if (enabled) {
        Handle<Component> h(this);
        if (!m_awoken) {
            m_awoken = true;
            Awake();
        }
        if (h && m_enabled && !m_enabledCalled) {
            world.EnableComponent(this);
        }
    } else if (m_enabledCalled) {
        // Reached only if the enable step has run, which keeps enable and disable paired.
        world.DisableComponent(this);
    }
}

// Runs the routine up to its first wait before returning, as the scheduler's Start resumes it at
// once.
RoutineHandle Component::StartCoroutine(Routine routine) {
    return Runtime::Current().Routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    Runtime::Current().Routines().Stop(handle.Id());
}

void Component::StopAllCoroutines() {
    Runtime::Current().Routines().StopAllFor(this);
}

CancellationToken Component::DestroyCancellationToken() {
    if (!m_destroyCts) {
        m_destroyCts = std::make_unique<CancellationTokenSource>();
        // The source is made on first request, so one asked for during destruction must be
        // cancelled at birth.
        if (m_destroying) {
            m_destroyCts->Cancel();
        }
    }
    return m_destroyCts->Token();
}

} // namespace engine
