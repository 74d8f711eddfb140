/*
 * Checks when component hooks run, and in what order, as objects are created, switched on and off,
 * moved, destroyed and carried across scene loads. Recorder writes "tag:hook" entries to the
 * fixture's log through a global pointer, and tests compare what Take() returns with an exact
 * list. Take() empties the log, so each comparison covers just the actions since the previous
 * call. Step() advances the runtime by a frame; many tests therefore do a Step() and a Take()
 * first to get the start-up hooks out of the way. Smaller components disturb the teardown or
 * throw, to show that the engine keeps its state in order.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

using namespace engine;
using testsupport::EngineTest;

namespace {
// Null outside a LifecycleTest, and Note() then writes nothing. Being global, it is reachable from
// Awake, which runs before a test can hand the component anything.
std::vector<std::string>* g_log = nullptr;

class Recorder : public Component {
public:
    // Awake and OnEnable run inside AddComponent on an active object, before the caller can set a
    // tag, so those two entries carry the default "r".
    std::string tag = "r";
    // Called after the "Update" entry is written, so whatever it causes appears behind that entry
    // in the log.
    std::function<void(Recorder*)> onUpdate;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) {
            onUpdate(this);
        }
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const char* hook) {
        if (g_log) {
            g_log->push_back(tag + ":" + hook);
        }
    }
};

class Plain : public Component {}; // overrides no hook

class LifecycleTest : public EngineTest {
protected:
    LifecycleTest() { g_log = &log; }
    // Runs before the base fixture is torn down, so hooks fired by that teardown find null instead
    // of a log that is already destroyed.
    ~LifecycleTest() override { g_log = nullptr; }
    std::vector<std::string> Take() {
        auto out = log;
        log.clear();
        return out;
    }
    std::vector<std::string> log;
};

using V = std::vector<std::string>;
} // namespace

// Awake and OnEnable come at once inside AddComponent. Start waits for the next frame and runs
// once, ahead of the first Update.
TEST_F(LifecycleTest, HooksRunInEngineOrder) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (V{"r:Awake", "r:OnEnable"}));
    Step();
    EXPECT_EQ(Take(), (V{"r:Start", "r:Update", "r:LateUpdate"}));
    Step();
    EXPECT_EQ(Take(), (V{"r:Update", "r:LateUpdate"}));
    Object::Destroy(go);
    EXPECT_TRUE(Take().empty()); // deferred
    // The object still gets its Update and LateUpdate in this frame; the teardown hooks follow at
    // its end.
    Step();
    EXPECT_EQ(Take(), (V{"r:Update", "r:LateUpdate", "r:OnDisable", "r:OnDestroy"}));
}

// Each action is checked without a Step() in between, so the hooks listed must run inside the call
// itself.
TEST_F(LifecycleTest, ActivationTable) {
    struct Case {
        const char* name;
        std::function<void(GameObject* parent, GameObject* child, Recorder* rc)> act;
        V expected;
    };
    std::vector<Case> cases = {
        {"deactivate parent disables child",
         [](GameObject* p, GameObject*, Recorder*) { p->SetActive(false); }, V{"c:OnDisable"}},
        {"reactivate does not awake again",
         [](GameObject* p, GameObject*, Recorder*) {
             p->SetActive(false);
             p->SetActive(true);
         },
         V{"c:OnDisable", "c:OnEnable"}},
        {"inactive child stays off when parent activates",
         [](GameObject* p, GameObject* c, Recorder*) {
             // The child is off by its own flag from here on, so toggling the parent adds neither
             // a second OnDisable nor an OnEnable.
             c->SetActive(false);
             p->SetActive(false);
             p->SetActive(true);
         },
         V{"c:OnDisable"}},
        {"disable component", [](GameObject*, GameObject*, Recorder* r) { r->SetEnabled(false); },
         V{"c:OnDisable"}},
        {"re-parent under inactive object",
         [](GameObject*, GameObject* c, Recorder*) {
             // This object outlives its case and takes the child with it. The child is inactive
             // there, so its Recorder adds nothing to the log of the case that follows.
             GameObject* off = GameObject::Create("off");
             off->SetActive(false);
             c->SetParent(off);
         },
         V{"c:OnDisable"}},
        {"destroy immediately", [](GameObject*, GameObject* c, Recorder*) { Object::DestroyImmediate(c); },
         V{"c:OnDisable", "c:OnDestroy"}},
    };
    for (auto& tc : cases) {
        GameObject* parent = GameObject::Create("p");
        GameObject* child = GameObject::Create("c", parent);
        auto* rc = child->AddComponent<Recorder>();
        // Set too late for Awake and OnEnable, which are logged as "r"; the Take() below discards
        // them together with the first frame.
        rc->tag = "c";
        Step();
        Take();
        tc.act(parent, child, rc);
        EXPECT_EQ(Take(), tc.expected) << tc.name;
        // Removes the pair so that its Update entries don't run on into the next case.
        Object::DestroyImmediate(parent);
        Step();
        Take();
    }
}

// Awake depends on the object being active, OnEnable on the object and the component both, and
// Start on the first frame after that.
TEST_F(LifecycleTest, ComponentOnInactiveObjectWakesOnFirstActivation) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->SetEnabled(false);
    Step();
    EXPECT_TRUE(Take().empty());
    go->SetActive(true); // Awake even though the component is disabled
    EXPECT_EQ(Take(), (V{"r:Awake"}));
    r->SetEnabled(true);
    EXPECT_EQ(Take(), (V{"r:OnEnable"}));
    Step();
    EXPECT_EQ(Take(), (V{"r:Start", "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyDuringUpdateIsDeferredButImmediateSkipsTheVictim) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    auto* ra = a->AddComponent<Recorder>();
    ra->tag = "a";
    // Added after the component on a, so it updates after it: when a's callback runs, b's Update
    // is still to come in the same frame.
    b->AddComponent<Recorder>()->tag = "b";
    Step();
    Take();
    ra->onUpdate = [b](Recorder* self) {
        Object::Destroy(b);
        self->onUpdate = nullptr;
    };
    Step();
    // A deferred destroy takes nothing from b in this frame: it gets both its updates, then goes.
    EXPECT_EQ(Take(),
              (V{"a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate", "b:OnDisable", "b:OnDestroy"}));

    GameObject* c = GameObject::Create("c");
    c->AddComponent<Recorder>()->tag = "c";
    Step();
    Take();
    Handle<GameObject> hc(c);
    ra->onUpdate = [c](Recorder* self) {
        Object::DestroyImmediate(c);
        self->onUpdate = nullptr;
    };
    Step();
    // The teardown hooks of c run in the middle of a's Update, and c gets no Update or LateUpdate,
    // though it was due later in this frame.
    EXPECT_EQ(Take(), (V{"a:Update", "c:OnDisable", "c:OnDestroy", "a:LateUpdate"}));
    EXPECT_FALSE(hc);
}

TEST_F(LifecycleTest, ComponentsAddedDuringUpdateStartNextFrame) {
    GameObject* a = GameObject::Create("a");
    auto* ra = a->AddComponent<Recorder>();
    ra->tag = "a";
    Step();
    Take();
    ra->onUpdate = [](Recorder* self) {
        // AddComponent returns after Awake and OnEnable, so both are logged as "r"; the tag "n"
        // shows from Start on.
        self->GetGameObject()->AddComponent<Recorder>()->tag = "n";
        self->onUpdate = nullptr;
    };
    Step();
    EXPECT_EQ(Take(), (V{"a:Update", "r:Awake", "r:OnEnable", "a:LateUpdate"})); // tagged after Awake
    Step();
    // Start of the newcomer comes before all updates of the frame, even that of the older
    // component a.
    EXPECT_EQ(Take(), (V{"n:Start", "a:Update", "n:Update", "a:LateUpdate", "n:LateUpdate"}));
}

// A handle has to tell destroyed from alive without touching the freed object, and must not start
// to resolve again when a new object takes its place.
TEST_F(LifecycleTest, HandlesStopResolvingAfterDestruction) {
    GameObject* go = GameObject::Create("a");
    auto* p = go->AddComponent<Plain>();
    Handle<GameObject> hg(go);
    Handle<Plain> hp(p);
    EXPECT_EQ(hg.Get(), go);
    Object::Destroy(p);
    EXPECT_TRUE(hp); // alive until the end of the frame
    Step();
    EXPECT_FALSE(hp);
    // Destroying a component leaves its object alone.
    EXPECT_TRUE(hg);
    Object::DestroyImmediate(go);
    EXPECT_FALSE(hg);
    GameObject* reused = GameObject::Create("b"); // may reuse the slot with a new generation
    EXPECT_FALSE(hg);
    EXPECT_TRUE(Handle<GameObject>(reused));
}

TEST_F(LifecycleTest, DepthFirstSearchIncludesInactiveOnlyWhenAsked) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* a1 = GameObject::Create("a1", a);
    GameObject* b = GameObject::Create("b", root);
    // This makes a1 inactive in the hierarchy as well, so a search without inactive objects passes
    // over the component on it and finds the one on b.
    a->SetActive(false);
    auto* deep = a1->AddComponent<Plain>();
    auto* shallow = b->AddComponent<Plain>();
    EXPECT_EQ(root->GetComponentInChildren<Plain>(false), shallow);
    EXPECT_EQ(root->GetComponentInChildren<Plain>(true), deep); // depth first: a's subtree before b
    // A lookup by path still goes through the inactive a.
    EXPECT_EQ(root->Find("a/a1"), a1);
    EXPECT_EQ(root->Find("a/zz"), nullptr);
}

TEST_F(LifecycleTest, ReparentKeepsWorldPosition) {
    GameObject* p = GameObject::Create("p");
    p->GetTransform().SetLocalPosition({10, 0, 0});
    p->GetTransform().SetLocalScale({2, 2, 1});
    p->GetTransform().SetLocalRotationZ(90);
    GameObject* c = GameObject::Create("c");
    c->GetTransform().SetLocalPosition({10, 4, 0});
    // By default the world position is kept and the local one is worked out anew, undoing the
    // parent's offset, rotation and scale in turn.
    c->SetParent(p);
    Vec3 w = c->GetTransform().Position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 4, 1e-4);
    Vec3 local = c->GetTransform().LocalPosition();
    EXPECT_NEAR(local.x, 2, 1e-4); // (0,4) rotated -90 and halved
    EXPECT_NEAR(local.y, 0, 1e-4);
    // With false the local values are kept instead: local (2, 0) without a parent is world (2, 0),
    // so the object jumps there.
    c->SetParent(nullptr, false);
    EXPECT_NEAR(c->GetTransform().Position().x, 2, 1e-4);
}

TEST_F(LifecycleTest, SceneLoadKeepsOnlyPersistentRoots) {
    WriteResource("scenes/one.json", R"({"name":"one","children":[{"name":"A"},{"name":"Keep"}]})");
    WriteResource("scenes/two.json", R"({"name":"two","children":[{"name":"B"}]})");
    ASSERT_TRUE(SceneManager::LoadScene("one"));
    World::Current().Find("Keep")->DontDestroyOnLoad();
    // The load only gets under way here. The old scene stays whole until the next frame, which
    // swaps the scenes and completes op.
    auto op = SceneManager::LoadSceneAsync("two");
    EXPECT_FALSE(op->IsDone());
    EXPECT_NE(World::Current().Find("A"), nullptr);
    Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(World::Current().Find("A"), nullptr);
    EXPECT_NE(World::Current().Find("Keep"), nullptr);
    EXPECT_NE(World::Current().Find("B"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "two");
    EXPECT_FALSE(SceneManager::LoadScene("missing"));
}

namespace {
// Counts its own OnDestroy calls and, when its object goes, can take a sibling or an ancestor with it.
class Sweeper : public Component {
public:
    // Must be set before the component is destroyed, since OnDestroy writes through it without a
    // check.
    int* destroyed = nullptr;
    Component* siblingOnDisable = nullptr;
    GameObject* ancestorOnDestroy = nullptr;

protected:
    void OnDisable() override {
        if (siblingOnDisable) {
            // The pointer is cleared before the call, so a nested run of this hook would find null
            // and not destroy the same component again.
            Object::DestroyImmediate(std::exchange(siblingOnDisable, nullptr));
        }
    }
    void OnDestroy() override {
        ++*destroyed;
        if (ancestorOnDestroy) {
            Object::DestroyImmediate(std::exchange(ancestorOnDestroy, nullptr));
        }
    }
};
} // namespace

TEST_F(LifecycleTest, DestroyInsideTeardownHooksRunsEachOnDestroyOnce) {
    // A sibling destroyed from OnDisable while its object goes.
    int firstDestroyed = 0, siblingDestroyed = 0;
    GameObject* go = GameObject::Create("go");
    auto* first = go->AddComponent<Sweeper>();
    auto* sibling = go->AddComponent<Sweeper>();
    first->destroyed = &firstDestroyed;
    sibling->destroyed = &siblingDestroyed;
    first->siblingOnDisable = sibling;
    // The OnDisable of first destroys sibling while the teardown of go is still on its way to it.
    // That teardown must then notice the sibling is gone and not run its hooks again.
    Object::DestroyImmediate(go);
    EXPECT_EQ(firstDestroyed, 1);
    EXPECT_EQ(siblingDestroyed, 1);

    // The parent destroyed from a child's OnDestroy while the child alone is going: the child's object is
    // freed by the parent's destruction before the outer call ends.
    int childDestroyed = 0, parentDestroyed = 0;
    GameObject* parent = GameObject::Create("parent");
    parent->AddComponent<Sweeper>()->destroyed = &parentDestroyed;
    GameObject* child = GameObject::Create("child", parent);
    auto* c = child->AddComponent<Sweeper>();
    c->destroyed = &childDestroyed;
    c->ancestorOnDestroy = parent;
    Handle<GameObject> hp(parent);
    // The child's OnDestroy destroys the parent, whose teardown meets the same child again. The
    // count of 1 shows the nested pass skips the OnDestroy already running.
    Object::DestroyImmediate(child);
    EXPECT_EQ(childDestroyed, 1);
    EXPECT_EQ(parentDestroyed, 1);
    EXPECT_FALSE(hp);
}

namespace {
// Turns its object back on from its first OnDisable.
class Reviver : public Component {
public:
    bool revived = false;

protected:
    void OnDisable() override {
        // revived is set before SetActive(true), so a later switch-off passes through without
        // turning the object on again.
        if (!std::exchange(revived, true)) {
            GetGameObject()->SetActive(true);
        }
    }
};
} // namespace

TEST_F(LifecycleTest, ReactivatingFromOnDisableLeavesTheRestEnabled) {
    GameObject* go = GameObject::Create("go");
    GameObject* kid = GameObject::Create("kid", go);
    go->AddComponent<Reviver>(); // first, so it revives the object before the others are switched off
    go->AddComponent<Recorder>()->tag = "a";
    kid->AddComponent<Recorder>()->tag = "kid";
    Step();
    Take();
    // Reviver is reached first and turns go back on inside this call. The outer switch-off must
    // then stop: going on would leave Recorders disabled on an active object.
    go->SetActive(false);
    EXPECT_TRUE(Take().empty()); // the object is on again: nothing else was switched off
    EXPECT_TRUE(go->ActiveInHierarchy());
    EXPECT_TRUE(kid->ActiveInHierarchy());
    EXPECT_TRUE(go->GetComponent<Recorder>()->IsActiveAndEnabled());
    EXPECT_TRUE(kid->GetComponent<Recorder>()->IsActiveAndEnabled());
    Step();
    EXPECT_EQ(Take(), (V{"a:Update", "kid:Update", "a:LateUpdate", "kid:LateUpdate"}));
}

namespace {
class Thrower : public Component {
public:
    int updates = 0;

protected:
    void Update() override {
        // Counted before the throw, so the number tells how often the hook was entered; 3 means
        // the component was not dropped after its first failure.
        ++updates;
        throw std::runtime_error("update failed");
    }
};
} // namespace

TEST_F(LifecycleTest, AnExceptionFromAHookIsLoggedAndTheFrameGoesOn) {
    testsupport::LogCapture logs;
    auto* thrower = GameObject::Create("t")->AddComponent<Thrower>();
    // Created after the thrower, so its Update is due after the one that throws.
    auto* after = GameObject::Create("r")->AddComponent<Recorder>();
    int hookRuns = 0;
    Rt().AddHook(FramePhase::LateUpdate, [&hookRuns] {
        ++hookRuns;
        throw std::runtime_error("hook failed");
    });
    Step(3);
    EXPECT_EQ(thrower->updates, 3);
    EXPECT_EQ(hookRuns, 3);
    EXPECT_EQ(logs.Count("update failed"), 3);
    EXPECT_EQ(logs.Count("hook failed"), 3);
    EXPECT_TRUE(after->IsActiveAndEnabled());
    // The log is never emptied in this test, so it holds all three frames.
    EXPECT_EQ(std::count(log.begin(), log.end(), "r:Update"), 3); // the component after it still updates
}
