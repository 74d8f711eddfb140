/*
 * Runs the life of game objects and components, from waking through updates to destruction.
 * Activate leads to EnableComponent, which queues a component for RunStarts and gives it a slot in
 * the list that RunUpdates and RunLateUpdates walk; disabling empties the slot. Destroy only
 * queues an object, and FlushDestroys later passes it to the same DestroyNow that DestroyImmediate
 * calls at once. Hooks may destroy, move or toggle objects midway, so the activation and
 * destruction loops work on snapshots of handles and recheck state as they go.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "RoutineScheduler.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/core/Runtime.h"

namespace engine {

World& World::Current() {
    QM_ASSERT_MAIN_THREAD("World::Current");
    return Runtime::Current().GetWorld();
}

// The teardown runs here, while the members still exist, because DestroyNow and the hooks it calls
// use the root list and the queues.
World::~World() {
    DestroyAll();
}

void Object::Destroy(Object* obj) {
    QM_ASSERT_MAIN_THREAD("Object::Destroy");
    if (obj) {
        World::Current().QueueDestroy(obj);
    }
}

void Object::DestroyImmediate(Object* obj) {
    QM_ASSERT_MAIN_THREAD("Object::DestroyImmediate");
    if (!obj) {
        return;
    }
    World& w = World::Current();
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        w.DestroyNow(go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        w.DestroyNow(c);
    }
}

// "Menu/Play" looks for an active root named "Menu" and asks it for "Play". A root that matches
// but has no active target does not end the search, so a later root of the same name can still
// answer. Without a slash, substr takes the whole text as the root name.
GameObject* World::Find(std::string_view nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    std::string_view rootName = nameOrPath.substr(0, slash);
    for (auto& root : m_roots) {
        if (root->Name() == rootName && root->ActiveInHierarchy()) {
            if (slash == std::string_view::npos) {
                return root.get();
            }
            GameObject* g = root->Find(nameOrPath.substr(slash + 1));
            if (g && g->ActiveInHierarchy()) {
                return g;
            }
        }
    }
    return nullptr;
}

size_t World::ObjectCount() const {
    size_t n = 0;
    std::vector<const GameObject*> stack;
    for (auto& r : m_roots) {
        stack.push_back(r.get());
    }
    while (!stack.empty()) {
        const GameObject* g = stack.back();
        stack.pop_back();
        ++n;
        for (size_t i = 0; i < g->ChildCount(); ++i) {
            stack.push_back(g->Child(i));
        }
    }
    return n;
}

void World::AddRoot(std::unique_ptr<GameObject> go) {
    m_roots.push_back(std::move(go));
}

// Ownership passes to the caller: dropping the returned pointer deletes the object. The result is
// null when the object is not in the list its parent link points to.
std::unique_ptr<GameObject> World::DetachFromParent(GameObject* go) {
    auto& list = go->m_parent ? go->m_parent->m_children : m_roots;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == go) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            list.erase(it);
            go->m_parent = nullptr;
            return owned;
        }
    }
    return nullptr;
}

// Suspensions nest, so with a count of 2 the first call only lowers it to 1 and the second runs
// the hooks. The object must still be active by then.
void World::ResumeLifecycle(GameObject* activated) {
    if (m_suspended > 0) {
        --m_suspended;
    }
    if (m_suspended == 0 && activated && activated->m_activeInHierarchy) {
        Activate(activated);
    }
}

void World::Activate(GameObject* go) {
    go->m_activeInHierarchy = true;
    // While suspended, only the active flags spread down the tree. No hook runs and nothing is
    // enabled until Activate is called again after the count reaches zero.
    if (m_suspended > 0) {
        for (auto& child : go->m_children) {
            if (child->m_activeSelf) {
                Activate(child.get());
            }
        }
        return;
    }
    Handle<GameObject> self(go);
    std::vector<Handle<Component>> comps;
    comps.reserve(go->m_components.size());
    for (auto& c : go->m_components) {
        comps.emplace_back(c.get());
    }
    for (auto& h : comps) {
        Component* c = h.Get();
        // An earlier component's hook may have destroyed this one or its owner, or switched the
        // owner off. The handles are tested before the raw pointers are read.
        if (!c || !self || !go->m_activeInHierarchy || c->m_destroying || c->m_gameObject != go) {
            continue;
        }
        if (!c->m_awoken) {
            // Set before the call so that a nested Activate from inside Awake cannot run Awake a
            // second time.
            c->m_awoken = true;
            c->Awake();
            if (!h || !self || !go->m_activeInHierarchy) {
                continue;
            }
        }
        // Awake may itself have caused the component to be enabled; m_enabledCalled keeps OnEnable
        // from running twice.
        if (c->m_enabled && !c->m_enabledCalled && !c->m_destroying) {
            EnableComponent(c);
        }
    }
    if (!self || !go->m_activeInHierarchy) {
        return;
    }
    std::vector<Handle<GameObject>> kids;
    kids.reserve(go->m_children.size());
    for (auto& k : go->m_children) {
        kids.emplace_back(k.get());
    }
    for (auto& h : kids) {
        GameObject* k = h.Get();
        if (k && self && go->m_activeInHierarchy && k->m_parent == go && k->m_activeSelf &&
            !k->m_destroying) {
            Activate(k);
        }
    }
}

// Only m_activeInHierarchy changes. The children keep m_activeSelf, which is how a later Activate
// knows which of them to bring back.
void World::Deactivate(GameObject* go) {
    go->m_activeInHierarchy = false;
    Handle<GameObject> self(go);
    std::vector<Handle<Component>> comps;
    for (auto& c : go->m_components) {
        comps.emplace_back(c.get());
    }
    // An OnDisable may turn the object back on; what is left then stays on, as in Activate.
    for (auto& h : comps) {
        if (!self || go->m_activeInHierarchy) {
            return;
        }
        if (Component* c = h.Get(); c && c->m_enabledCalled) {
            DisableComponent(c);
        }
    }
    if (!self || go->m_activeInHierarchy) {
        return;
    }
    std::vector<Handle<GameObject>> kids;
    for (auto& k : go->m_children) {
        kids.emplace_back(k.get());
    }
    for (auto& h : kids) {
        if (!self || go->m_activeInHierarchy) {
            return;
        }
        if (GameObject* k = h.Get(); k && k->m_parent == go && k->m_activeInHierarchy) {
            Deactivate(k);
        }
    }
}

void World::EnableComponent(Component* c) {
    c->m_enabledCalled = true;
    // A component disabled before its Start and enabled again is queued twice. RunStarts checks
    // m_started, so Start still runs once.
    if (!c->m_started) {
        m_startQueue.emplace_back(c);
    }
    if ((c->m_hasUpdate || c->m_hasLateUpdate) && c->m_updateIndex < 0) {
        c->m_updateIndex = static_cast<int>(m_updateList.size());
        m_updateList.push_back(c);
    }
    c->OnEnable();
}

void World::DisableComponent(Component* c) {
    c->m_enabledCalled = false;
    if (c->m_updateIndex >= 0) {
        // The slot is emptied, not erased, because an update loop may be walking the list and
        // other components hold indexes into it. The list stores raw pointers, so a component must
        // pass through here before it is freed or the loop would reach a dead object.
        m_updateList[static_cast<size_t>(c->m_updateIndex)] = nullptr;
        c->m_updateIndex = -1;
    }
    Runtime::Current().Routines().StopAllFor(c);
    c->OnDisable();
}

void World::QueueDestroy(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        // Repeated requests for one game object collapse into a single entry. Components can be
        // queued twice, but the second entry then finds a null handle or a set m_destroying flag.
        if (go->m_destroyPending || go->m_destroying) {
            return;
        }
        go->m_destroyPending = true;
    }
    m_destroyQueue.emplace_back(obj);
}

void World::FlushDestroys() {
    while (!m_destroyQueue.empty()) {
        std::vector<Handle<Object>> batch;
        // Swapping leaves the member queue free to take requests made by hooks during this batch.
        // The outer loop then handles those too, before returning.
        batch.swap(m_destroyQueue);
        for (auto& h : batch) {
            Object* obj = h.Get();
            // Null when an earlier entry already took this object along, such as a child queued
            // after its parent.
            if (!obj) {
                continue;
            }
            if (auto* go = dynamic_cast<GameObject*>(obj)) {
                DestroyNow(go);
            } else if (auto* c = dynamic_cast<Component*>(obj)) {
                DestroyNow(c);
            }
        }
    }
}

namespace {
void MarkDestroying(GameObject* go, std::vector<Handle<GameObject>>& order) {
    order.emplace_back(go);
    for (size_t i = 0; i < go->ChildCount(); ++i) {
        MarkDestroying(go->Child(i), order);
    }
}
} // namespace

void World::DestroyNow(GameObject* go) {
    if (!go || go->m_destroying) {
        return;
    }
    std::vector<Handle<GameObject>> order; // parent first, depth first
    MarkDestroying(go, order);
    for (auto& h : order) {
        // No hook has run yet, so every handle still resolves. The whole subtree is marked first,
        // so that a hook cannot activate a child or start a second destruction of any object in
        // it.
        h.Get()->m_destroying = true;
    }
    // OnDisable for everything still enabled, then OnDestroy for everything that woke.
    for (auto& h : order) {
        GameObject* g = h.Get();
        if (!g) {
            continue;
        }
        g->m_activeInHierarchy = false;
        std::vector<Handle<Component>> comps;
        for (auto& c : g->m_components) {
            comps.emplace_back(c.get());
        }
        for (auto& ch : comps) {
            if (Component* c = ch.Get(); c && c->m_enabledCalled) {
                DisableComponent(c);
            }
        }
    }
    for (auto& h : order) {
        GameObject* g = h.Get();
        if (!g) {
            continue;
        }
        std::vector<Handle<Component>> comps;
        for (auto& c : g->m_components) {
            comps.emplace_back(c.get());
        }
        for (auto& ch : comps) {
            Component* c = ch.Get();
            if (!c || c->m_destroying) {
                continue; // destroyed on its own from an earlier hook: its OnDestroy already ran
            }
            c->m_destroying = true;
            // DisableComponent covered only components that were enabled, and an OnDisable hook
            // may have started new routines since, so they are stopped again.
            Runtime::Current().Routines().StopAllFor(c);
            if (c->m_destroyCts) {
                c->m_destroyCts->Cancel();
            }
            if (c->m_awoken) {
                c->OnDestroy();
            }
        }
    }
    if (order.front()) { // a hook may have destroyed an ancestor, and this object with it
        // Freeing the top object frees its remaining children and components through their owning
        // lists, so this must come after all the hooks.
        std::unique_ptr<GameObject> owned = DetachFromParent(go);
        owned.reset();
    }
}

void World::DestroyNow(Component* c) {
    if (!c || c->m_destroying) {
        return;
    }
    Handle<Component> h(c);
    // Set before any hook, so a nested destroy of the same component returns at once.
    c->m_destroying = true;
    if (c->m_enabledCalled) {
        DisableComponent(c);
    }
    // OnDisable may have led to the owner being freed, and this component with it; c must not be
    // read until the handle confirms it. The same holds after OnDestroy.
    if (!h) {
        return;
    }
    Runtime::Current().Routines().StopAllFor(c);
    if (c->m_destroyCts) {
        c->m_destroyCts->Cancel();
    }
    if (c->m_awoken) {
        c->OnDestroy();
    }
    if (!h) {
        return;
    }
    GameObject* go = c->m_gameObject;
    if (go->m_destroying) {
        return; // the owner's destruction frees it
    }
    auto& list = go->m_components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
            // Moved out first so that the component is deleted when owned leaves scope, after the
            // list has been closed up.
            std::unique_ptr<Component> owned = std::move(*it);
            list.erase(it);
            break;
        }
    }
}

void World::RunStarts() {
    // Components enabled by a Start land in the fresh queue and are started in this same call. One
    // that is disabled by now is dropped, and enabling it again queues it anew.
    while (!m_startQueue.empty()) {
        std::vector<Handle<Component>> batch;
        batch.swap(m_startQueue);
        for (auto& h : batch) {
            Component* c = h.Get();
            if (c && c->m_enabledCalled && !c->m_started && !c->m_destroying) {
                c->m_started = true;
                RunLoggingExceptions([c] { c->Start(); });
            }
        }
    }
}

namespace {
void Compact(std::vector<Component*>& list) {
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
        Component* c = list[r];
        if (!c) {
            continue;
        }
        list[w] = c;
        ++w;
    }
    list.resize(w);
}
} // namespace

void World::RunUpdates() {
    // The count is fixed up front, so components added during the loop wait for a later pass.
    // Access is by index because an append may reallocate the vector and invalidate iterators.
    size_t n = m_updateList.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_updateList[i];
        // Requires m_started, so RunStarts has to come first for a new component to be updated in
        // the same frame.
        if (c && c->m_started && c->m_hasUpdate) {
            RunLoggingExceptions([c] { c->Update(); });
        }
    }
}

void World::RunLateUpdates() {
    size_t n = m_updateList.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_updateList[i];
        if (c && c->m_started && c->m_hasLateUpdate) {
            RunLoggingExceptions([c] { c->LateUpdate(); });
        }
    }
    // Drop disabled entries and components that override neither hook, then renumber.
    for (auto& c : m_updateList) {
        if (c && !c->m_hasUpdate && !c->m_hasLateUpdate) {
            c->m_updateIndex = -1;
            c = nullptr;
        }
    }
    // Closing gaps moves entries, so it waits until the walk is over. [A, null, B] becomes [A, B],
    // and B's index drops from 2 to 1; a stale index would make DisableComponent clear the wrong
    // slot.
    Compact(m_updateList);
    for (size_t i = 0; i < m_updateList.size(); ++i) {
        m_updateList[i]->m_updateIndex = static_cast<int>(i);
    }
}

namespace {
template <class F> void ForEachComponent(const std::vector<std::unique_ptr<GameObject>>& roots, F f) {
    // All components are gathered before the first call, since a callback may change the tree.
    // Whether each is active is checked just before its own call, so one switched off by an
    // earlier callback is skipped.
    std::vector<Handle<Component>> all;
    std::vector<const GameObject*> stack;
    for (auto& r : roots) {
        stack.push_back(r.get());
    }
    while (!stack.empty()) {
        const GameObject* g = stack.back();
        stack.pop_back();
        for (size_t i = 0; i < g->ComponentCount(); ++i) {
            all.emplace_back(g->ComponentAt(i));
        }
        // Pushed in reverse so that the first child is popped first. Roots are pushed in forward
        // order, so the last root is visited first.
        for (size_t i = g->ChildCount(); i > 0; --i) {
            stack.push_back(g->Child(i - 1));
        }
    }
    for (auto& h : all) {
        if (Component* c = h.Get(); c && c->IsActiveAndEnabled()) {
            f(c);
        }
    }
}
} // namespace

void World::BroadcastFocus(bool hasFocus) {
    ForEachComponent(m_roots, [hasFocus](Component* c) { c->OnApplicationFocus(hasFocus); });
}
void World::BroadcastPause(bool paused) {
    ForEachComponent(m_roots, [paused](Component* c) { c->OnApplicationPause(paused); });
}
void World::BroadcastQuit() {
    ForEachComponent(m_roots, [](Component* c) { c->OnApplicationQuit(); });
}

void World::DestroyNonPersistentRoots() {
    // DestroyNow erases from m_roots, so the targets are collected beforehand. One that a hook has
    // since moved under another parent is still destroyed.
    std::vector<Handle<GameObject>> doomed;
    for (auto& r : m_roots) {
        if (!r->m_persistent) {
            doomed.emplace_back(r.get());
        }
    }
    for (auto& h : doomed) {
        if (GameObject* g = h.Get()) {
            DestroyNow(g);
        }
    }
}

void World::DestroyAll() {
    // Takes persistent roots as well, and rereads the list each time, so roots created by
    // OnDestroy hooks are destroyed too.
    while (!m_roots.empty()) {
        DestroyNow(m_roots.back().get());
    }
    // Cleared last, because the hooks above can still add entries to these lists.
    m_startQueue.clear();
    m_updateList.clear();
    m_destroyQueue.clear();
}

} // namespace engine
