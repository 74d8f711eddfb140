/*
 * Instantiates JSON templates and checks the object trees, field values and error texts that come
 * out. The small components below list their fields in VisitFields, and the strings passed there
 * are the keys a template uses to set them. Tests write a template as a resource or parse it
 * inline, instantiate it, then look objects up by path and compare pointers. The fixture registers
 * the component names first, because a template that names an unknown type fails. Several tests
 * share one Popup document, either alone or nested inside another template.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "EngineTest.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

using namespace engine;
using testsupport::EngineTest;
using testsupport::LogCapture;

namespace {
// The values skip 2, so an enumerator's place in the EnumField list is not its value: Filled is
// third in the list but holds 3.
enum class Kind { Simple = 0, Sliced = 1, Filled = 3 };

class Button : public Component {
public:
    int clicks = 0;
    void VisitFields(FieldVisitor& v) override { v.Field("clicks", clicks); }
};

// Does not derive from Component, so a field of this type can only be filled by finding a
// component that also implements the interface.
class IScreen {
public:
    virtual ~IScreen() = default;
};

class Screen : public Component, public IScreen {
public:
    Button* okBtn = nullptr;
    GameObject* window = nullptr;
    std::vector<Button*> buttons;
    float fade = 0;
    std::string title;
    Vec2 size;
    Color tint;
    Kind kind = Kind::Simple;
    bool sawRefsInAwake = false;
    void VisitFields(FieldVisitor& v) override {
        v.Field("okBtn", okBtn);
        v.Field("window", window);
        v.Field("buttons", buttons);
        // The key differs from the member name. Templates and error messages both use the key, as
        // in "Screen.backFadeValue".
        v.Field("backFadeValue", fade);
        v.Field("title", title);
        v.Field("size", size);
        v.Field("tint", tint);
        v.EnumField("kind", kind,
                    {{"Simple", Kind::Simple}, {"Sliced", Kind::Sliced}, {"Filled", Kind::Filled}});
    }

protected:
    // Records the state at the moment of Awake. A check made after Instantiate returns could not
    // tell whether okBtn was set before or after Awake ran.
    void Awake() override { sawRefsInAwake = okBtn && okBtn->GetGameObject(); }
};

class Holder : public Component {
public:
    IScreen* screen = nullptr;
    void VisitFields(FieldVisitor& v) override { v.Field("screen", screen); }
};

// Reference paths start below the root, so they begin with "Window" and not "Popup". The part
// after the colon names a component; without it the field's type decides, so "Window/OkBtn" in
// buttons still yields a Button while "Window" yields the GameObject itself.
const char* kScreen = R"({
  "name": "Popup",
  "components": [
    { "type": "Screen", "okBtn": { "ref": "Window/OkBtn:Button" }, "window": { "ref": "Window" },
      "buttons": [ { "ref": "Window/OkBtn" }, { "ref": "Window/Close:Button" } ],
      "backFadeValue": 0.68, "title": "Hi", "size": [900, 700], "tint": "#FF000080", "kind": "Sliced" } ],
  "children": [
    { "name": "Window", "position": [0, 10], "scale": 2, "children": [
        { "name": "OkBtn", "components": [ { "type": "Button", "clicks": 3 } ] },
        { "name": "Close", "active": false, "components": [ { "type": "Button" } ] } ] } ] })";

// The same kinds of reference as Screen and Holder, kept as handles.
class Watcher : public Component {
public:
    Handle<Button> okBtn;
    Handle<GameObject> window;
    Handle<IScreen> screen;
    std::vector<Handle<Button>> buttons;
    void VisitFields(FieldVisitor& v) override {
        v.Field("okBtn", okBtn);
        v.Field("window", window);
        v.Field("screen", screen);
        v.Field("buttons", buttons);
    }
};

class TemplateTest : public EngineTest {
protected:
    // The strings are what a template writes under "type". GoogleTest builds a new fixture for
    // each test, so these registrations run again every time and must tolerate repetition.
    TemplateTest() {
        ComponentRegistry::Register<Button>("Button");
        ComponentRegistry::Register<Screen>("Screen");
        ComponentRegistry::Register<Holder>("Holder");
        ComponentRegistry::Register<Watcher>("Watcher");
    }
};
} // namespace

TEST_F(TemplateTest, FieldsAndReferencesAreSetBeforeAwake) {
    WriteResource("prefabs/Popup.json", kScreen);
    GameObject* go = Templates::Instantiate("prefabs/Popup");
    ASSERT_NE(go, nullptr) << Templates::LastError();
    auto* s = go->GetComponent<Screen>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->sawRefsInAwake);
    EXPECT_EQ(s->okBtn, go->Find("Window/OkBtn")->GetComponent<Button>());
    EXPECT_EQ(s->okBtn->clicks, 3);
    EXPECT_EQ(s->window, go->Find("Window"));
    ASSERT_EQ(s->buttons.size(), 2u);
    // Close is inactive in the template, yet both the reference and Find reach it.
    EXPECT_EQ(s->buttons[1], go->Find("Window/Close")->GetComponent<Button>());
    EXPECT_FLOAT_EQ(s->fade, 0.68f);
    EXPECT_EQ(s->title, "Hi");
    EXPECT_EQ(s->size, Vec2(900, 700));
    // The last two hex digits of "#FF000080" are alpha: 0x80 is 128, which gives 128 / 255, about
    // 0.502.
    EXPECT_NEAR(s->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(s->kind, Kind::Sliced);
    EXPECT_FALSE(go->Find("Window/Close")->ActiveSelf());
    EXPECT_FLOAT_EQ(go->Find("Window")->GetTransform().LocalScale().x, 2);
}

// A tree instantiated with active = false is fully built and attached to its parent, but its
// components wait for the first activation before Awake runs.
TEST_F(TemplateTest, InactiveInstantiateDefersAwake) {
    WriteResource("prefabs/Popup.json", kScreen);
    GameObject* parent = GameObject::Create("parent");
    GameObject* go = Templates::Instantiate("prefabs/Popup", parent, {.active = false});
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->Parent(), parent);
    EXPECT_FALSE(go->GetComponent<Screen>()->IsAwake());
    go->SetActive(true);
    EXPECT_TRUE(go->GetComponent<Screen>()->IsAwake());
}

// Holder sits in the outer template and refers to "Inner", the name the outer node gives to the
// nested root in place of its own "Popup". The position in the outer node likewise applies to that
// nested root.
TEST_F(TemplateTest, InterfaceReferenceAndNestedTemplate) {
    WriteResource("prefabs/Popup.json", kScreen);
    WriteResource("prefabs/Outer.json",
                  R"({"name":"Outer","components":[{"type":"Holder","screen":{"ref":"Inner"}}],
        "children":[{"template":"prefabs/Popup","name":"Inner","position":[5,0]}]})");
    GameObject* go = Templates::Instantiate("prefabs/Outer");
    ASSERT_NE(go, nullptr) << Templates::LastError();
    auto* h = go->GetComponent<Holder>();
    // The cast moves the Screen pointer to its IScreen base, which may lie at another address, so
    // that both sides compare the same kind of pointer.
    EXPECT_EQ(h->screen, static_cast<IScreen*>(go->Find("Inner")->GetComponent<Screen>()));
    // References inside the nested template resolve against its own root.
    EXPECT_EQ(go->Find("Inner")->GetComponent<Screen>()->okBtn,
              go->Find("Inner/Window/OkBtn")->GetComponent<Button>());
    EXPECT_FLOAT_EQ(go->Find("Inner")->GetTransform().LocalPosition().x, 5);
}

// Watcher lives outside the nested popup, so its paths need the "Inner/" prefix. The targets are
// then destroyed in three ways, from the leaf upwards, and after each one the handles are read
// again.
TEST_F(TemplateTest, HandleFieldsReadNullOnceTheirTargetsAreDestroyed) {
    WriteResource("prefabs/Popup.json", kScreen);
    GameObject* go = Templates::InstantiateJson(Json::parse(R"({"name": "W",
        "components": [{"type": "Watcher", "okBtn": {"ref": "Inner/Window/OkBtn:Button"},
                        "window": {"ref": "Inner/Window"}, "screen": {"ref": "Inner"},
                        "buttons": [{"ref": "Inner/Window/OkBtn"}, {"ref": "Inner/Window/Close:Button"}]}],
        "children": [{"template": "prefabs/Popup", "name": "Inner"}]})"),
                                                "t");
    ASSERT_NE(go, nullptr) << Templates::LastError();
    auto* w = go->GetComponent<Watcher>();
    // These pointers are fetched while everything is alive. They serve as arguments for the
    // destroy calls and must not be used after their object is gone.
    GameObject* ok = go->Find("Inner/Window/OkBtn");
    GameObject* close = go->Find("Inner/Window/Close");
    auto* screen = go->Find("Inner")->GetComponent<Screen>();
    EXPECT_EQ(w->okBtn.Get(), ok->GetComponent<Button>());
    EXPECT_EQ(w->window.Get(), go->Find("Inner/Window"));
    EXPECT_EQ(w->screen.Get(), static_cast<IScreen*>(screen));
    ASSERT_EQ(w->buttons.size(), 2u);
    EXPECT_EQ(w->buttons[0].Get(), ok->GetComponent<Button>());
    EXPECT_EQ(w->buttons[1].Get(), close->GetComponent<Button>());

    // Freed now: the handles to it must not hand out its old address.
    Object::DestroyImmediate(ok);
    EXPECT_EQ(w->okBtn.Get(), nullptr);
    EXPECT_EQ(w->buttons[0].Get(), nullptr);
    // Close is a sibling of the destroyed button, so its handle has to stay valid.
    EXPECT_NE(w->buttons[1].Get(), nullptr);
    // A component alone, through an interface handle.
    Object::DestroyImmediate(screen);
    EXPECT_EQ(w->screen.Get(), nullptr);
    // Deferred destruction ends with the frame.
    Object::Destroy(go->Find("Inner/Window"));
    // Destroy only marks the window, so the handle still gives it out until Step finishes the
    // frame.
    EXPECT_NE(w->window.Get(), nullptr);
    Step();
    EXPECT_EQ(w->window.Get(), nullptr);
    // Close is a child of Window and goes with it, although it was never destroyed by name.
    EXPECT_EQ(w->buttons[1].Get(), nullptr);
}

TEST_F(TemplateTest, ErrorsNameTheTemplateAndTheField) {
    struct Case {
        const char* doc;
        const char* message;
    };
    // Messages run from the source name "t" through the node path to the component and field, with
    // an index for list entries, as in "t: A: Watcher.buttons[0]". A path to an existing node
    // without the needed component is "wrong type" when the reference has no suffix, but
    // "dangling" when it asks for ":Button" explicitly.
    const Case cases[] = {
        {R"({"name":"A","components":[{"type":"Nope"}]})", "t: A: Nope: unknown component type 'Nope'"},
        {R"({"name":"A","components":[{"type":"Screen","backFadeValue":"x"}]})",
         "t: A: Screen.backFadeValue: expected a number"},
        {R"({"name":"A","components":[{"type":"Screen","okBtn":{"ref":"Missing:Button"}}]})",
         "dangling reference 'Missing:Button'"},
        {R"({"name":"A","components":[{"type":"Screen","okBtn":{"ref":"B"}}],"children":[{"name":"B"}]})",
         "t: A: Screen.okBtn: reference 'B' has the wrong type"},
        {R"({"name":"A","components":[{"type":"Screen","bogus":1}]})", "unknown field 'bogus'"},
        {R"({"name":"A","colour":1})", "unknown node key 'colour'"},
        {R"({"name":"A","children":[{"name":"B","components":[{"type":"Screen","size":[1]}]}]})",
         "t: A/B: Screen.size: expected an array of 2 numbers"},
        {R"({"name":"A","components":[{"type":"Screen","buttons":[{"ref":"A"},5]}]})", "Screen.buttons[1]"},
        {R"({"name":"A","components":[{"type":"Watcher","buttons":[{"ref":"B"}]}],"children":[{"name":"B"}]})",
         "t: A: Watcher.buttons[0]: reference 'B' has the wrong type"},
        {R"({"name":"A","components":[{"type":"Watcher","okBtn":{"ref":"B:Button"}}],"children":[{"name":"B"}]})",
         "t: A: Watcher.okBtn: dangling reference 'B:Button' (no Button there)"},
    };
    LogCapture logs;
    for (const Case& c : cases) {
        // The root count is taken before each case, so a tree that was half built when the error
        // struck shows up as an extra root.
        size_t before = World::Current().Roots().size();
        GameObject* go = Templates::InstantiateJson(Json::parse(c.doc), "t");
        EXPECT_EQ(go, nullptr) << c.doc;
        // Only a substring has to match, which lets some cases leave out the location prefix.
        EXPECT_NE(Templates::LastError().find(c.message), std::string::npos)
            << "got: " << Templates::LastError() << "\nwant: " << c.message;
        EXPECT_EQ(World::Current().Roots().size(), before) << "partial tree left behind: " << c.doc;
    }
    EXPECT_EQ(Templates::Instantiate("prefabs/Absent"), nullptr);
    EXPECT_NE(Templates::LastError().find("prefabs/Absent: template not found"), std::string::npos);
    WriteResource("prefabs/Bad.json", "{ not json");
    EXPECT_EQ(Templates::Instantiate("prefabs/Bad"), nullptr);
    EXPECT_NE(Templates::LastError().find("malformed JSON"), std::string::npos);
}

namespace {
// Destroys its own object during Awake, so the root is already gone before the instantiate call
// can return it.
class SelfDestructs : public Component {
protected:
    void Awake() override { Object::DestroyImmediate(GetGameObject()); }
};
} // namespace

// The caller must get null here, since a pointer to the destroyed root would dangle.
TEST_F(TemplateTest, RootDestroyedByItsOwnAwakeYieldsNull) {
    ComponentRegistry::Register<SelfDestructs>("SelfDestructs");
    GameObject* go = Templates::InstantiateJson(
        Json::parse(R"({"name":"Gone","components":[{"type":"SelfDestructs"}]})"), "t");
    EXPECT_EQ(go, nullptr);
    EXPECT_EQ(World::Current().Find("Gone"), nullptr);
}

TEST_F(TemplateTest, NestedTemplateSwitchedOffKeepsItsSubtreeInactive) {
    WriteResource("prefabs/Popup.json", kScreen);
    GameObject* go = Templates::InstantiateJson(
        Json::parse(R"({"name":"Outer","children":[{"template":"prefabs/Popup","active":false}]})"), "t");
    ASSERT_NE(go, nullptr) << Templates::LastError();
    // The nested node gives no name, so the template's own name "Popup" is used in the path. Find
    // on an object also reaches inactive children.
    GameObject* ok = go->Find("Popup/Window/OkBtn");
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(go->Find("Popup")->ActiveInHierarchy());
    EXPECT_FALSE(ok->ActiveInHierarchy());
    // The lookup through World skips inactive objects, unlike the one on go above, so the same
    // button is not found this way.
    EXPECT_EQ(World::Current().Find("Outer/Popup/Window/OkBtn"), nullptr);
    go->Find("Popup")->SetActive(true);
    EXPECT_TRUE(ok->ActiveInHierarchy());
    EXPECT_TRUE(ok->GetComponent<Button>()->IsActiveAndEnabled());
}

TEST_F(TemplateTest, SceneWithMalformedChildrenIsAnError) {
    LogCapture logs;
    // An object and a string are both refused as children; neither is taken for an empty list or a
    // single child.
    const char* docs[] = {R"({"name":"s","children":{"name":"A"}})", R"({"name":"s","children":"A"})"};
    for (const char* doc : docs) {
        EXPECT_FALSE(Templates::InstantiateScene(Json::parse(doc), "scenes/s")) << doc;
        EXPECT_EQ(Templates::LastError(), "scenes/s: children must be an array") << doc;
    }
}
