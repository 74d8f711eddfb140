// Copies of live objects (Templates::Instantiate(original)) and record fields: the same field visitors
// that read templates copy every field, and references into the copied tree point at the copies.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "EngineTest.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

using namespace engine;
using testsupport::EngineTest;
using testsupport::LogCapture;

namespace {

enum class Mode { Append = 0, Join = 1 };

// The plain int lets a test change live state after loading and tell whether a copy took the live
// value or the template's.
class Target : public Component {
public:
    int hits = 0;
    void VisitFields(FieldVisitor& v) override { v.Field("hits", hits); }
};

class ITarget {
public:
    virtual ~ITarget() = default;
};
// Two bases mean the ITarget part may sit at another address than the Component part, so a
// reference through ITarget has to be converted, not just stored as the same address.
class Marked : public Component, public ITarget {};

// A step as a designer writes it: values, an enum and references, some in a nested list.
struct Step {
    std::string note;
    // Stays Append when a record leaves "mode" out, as the second step of kDoc does.
    Mode mode = Mode::Append;
    float duration = 0;
    GameObject* target = nullptr;
    std::vector<Target*> followUps;
    // A record has no base class; its fields are known through this method alone. A field missing
    // from the list would be neither read from JSON nor carried to a copy.
    void VisitFields(FieldVisitor& v) {
        v.Field("note", note);
        v.EnumField("mode", mode, {{"Append", Mode::Append}, {"Join", Mode::Join}});
        v.Field("duration", duration);
        v.Field("target", target);
        v.Field("followUps", followUps);
    }
};

class Steps : public Component {
public:
    std::vector<Step> steps;
    Target* first = nullptr;
    Handle<Target> watched;
    ITarget* marked = nullptr;
    GameObject* outside = nullptr;
    std::string title;
    Vec2 size;
    Color tint;
    bool refsInAwake = false;
    int awakes = 0;
    void VisitFields(FieldVisitor& v) override {
        v.Field("steps", steps);
        v.Field("first", first);
        v.Field("watched", watched);
        v.Field("marked", marked);
        v.Field("outside", outside);
        v.Field("title", title);
        v.Field("size", size);
        v.Field("tint", tint);
    }

protected:
    // refsInAwake turns true only if first is set and already lies under this object. In a copy
    // whose references still pointed at the original, IsChildOf would answer false.
    void Awake() override {
        ++awakes;
        refsInAwake = first && first->GetGameObject()->IsChildOf(GetGameObject());
    }
};

// Reads through a setter, as RectTransform does: the copy takes the state the original shows.
class Sized : public Component {
public:
    float Width() const { return m_width; }
    // Negative widths are clamped: SetWidth(-5) stores 0.
    void SetWidth(float w) { m_width = w < 0 ? 0 : w; }
    // The local starts with the current width, so a visitor that only reads sees the live state,
    // and one that writes has its value pass through the clamp. When nothing is written, the
    // setter gets back the value it already had.
    void VisitFields(FieldVisitor& v) override {
        float w = m_width;
        v.Field("width", w);
        SetWidth(w);
    }

private:
    float m_width = 10;
};

// Never passed to ComponentRegistry::Register, which is what the last test relies on.
class Unregistered : public Component {};

// The references point forward to children that come later in the text, so they can be resolved
// only once the whole tree exists. "A" alone gives the object or a component, depending on the
// type of the field, while "A:Target" names the component. The field "outside" is absent and stays
// null.
const char* kDoc = R"({
  "name": "Panel",
  "components": [
    { "type": "Steps", "title": "Hi", "size": [900, 700], "tint": "#FF000080",
      "first": { "ref": "A:Target" }, "watched": { "ref": "B" }, "marked": { "ref": "B:Marked" },
      "steps": [
        { "note": "in", "mode": "Join", "duration": 0.5, "target": { "ref": "A" },
          "followUps": [ { "ref": "A" }, { "ref": "B:Target" } ] },
        { "note": "out", "duration": 0.25, "target": { "ref": "B" } } ] } ],
  "children": [
    { "name": "A", "position": [1, 2], "scale": 3, "rotation": 45, "layer": 5,
      "components": [ { "type": "Target", "hits": 7 }, { "type": "Sized", "width": 40 } ] },
    { "name": "B", "active": false,
      "components": [ { "type": "Target", "enabled": false }, { "type": "Marked" } ] } ] })";

class CopyTest : public EngineTest {
protected:
    // The names must be registered before Original() runs, because kDoc refers to its components
    // by these strings.
    CopyTest() {
        ComponentRegistry::Register<Target>("Target");
        ComponentRegistry::Register<Marked>("Marked");
        ComponentRegistry::Register<Steps>("Steps");
        ComponentRegistry::Register<Sized>("Sized");
    }
    GameObject* Original() {
        GameObject* go = Templates::InstantiateJson(Json::parse(kDoc), "t");
        // ASSERT_NE can't be used in a function that returns a value, so a failed load still
        // returns null and the caller has to check for it.
        EXPECT_NE(go, nullptr) << Templates::LastError();
        return go;
    }
};

} // namespace

TEST_F(CopyTest, RecordListsAreReadFromNestedObjects) {
    GameObject* go = Original();
    ASSERT_NE(go, nullptr);
    auto* s = go->GetComponent<Steps>();
    ASSERT_EQ(s->steps.size(), 2u);
    EXPECT_EQ(s->steps[0].note, "in");
    EXPECT_EQ(s->steps[0].mode, Mode::Join);
    EXPECT_FLOAT_EQ(s->steps[0].duration, 0.5f);
    EXPECT_EQ(s->steps[0].target, go->Find("A"));
    // The first entry is written as a bare "A" and the second as "B:Target"; both must end up as
    // Target components, in the order of the list.
    EXPECT_EQ(s->steps[0].followUps, (std::vector<Target*>{go->Find("A")->GetComponent<Target>(),
                                                           go->Find("B")->GetComponent<Target>()}));
    EXPECT_EQ(s->steps[1].mode, Mode::Append);
    EXPECT_EQ(s->steps[1].target, go->Find("B"));
}

// One bad field makes the whole instantiation return null. The message is a path from the outside
// in: source "t", object "P", component, list index, then the field.
TEST_F(CopyTest, RecordErrorsNameTheFieldInsideTheRecord) {
    struct Case {
        const char* steps;
        const char* message;
    };
    const Case cases[] = {
        {R"([{"note": "x", "bogus": 1}])", "t: P: Steps.steps[0]: unknown field 'bogus'"},
        {R"([{"duration": "long"}])", "t: P: Steps.steps[0].duration: expected a number"},
        {R"([5])", "t: P: Steps.steps[0]: expected an object of fields"},
        {R"([{}, {"target": {"ref": "Nowhere"}}])",
         "t: P: Steps.steps[1].target: dangling reference 'Nowhere'"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // For the third case this gives {"name": "P", "components": [{"type": "Steps", "steps":
        // [5]}]}.
        Json doc = Json::parse(std::string(R"({"name": "P", "components": [{"type": "Steps", "steps": )") +
                               c.steps + "}]}");
        EXPECT_EQ(Templates::InstantiateJson(doc, "t"), nullptr) << c.steps;
        EXPECT_NE(Templates::LastError().find(c.message), std::string::npos) << Templates::LastError();
    }
}

TEST_F(CopyTest, CopyTakesEveryFieldAndPointsReferencesAtTheCopies) {
    GameObject* original = Original();
    GameObject* outside = GameObject::Create("Outside");
    // This object is not part of the tree under original, so the copy must keep the very same
    // pointer.
    original->GetComponent<Steps>()->outside = outside;
    original->Find("A")->GetComponent<Target>()->hits = 9; // live state, not the template's
    original->Find("A")->GetComponent<Sized>()->SetWidth(55);
    GameObject* parent = GameObject::Create("Parent");

    GameObject* copy = Templates::Instantiate(*original, parent);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, original);
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_EQ(copy->Name(), "Panel");
    GameObject* a = copy->Find("A");
    GameObject* b = copy->Find("B");
    ASSERT_TRUE(a && b);

    // Objects: flags and placement.
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(a->Layer(), 5);
    // The template gives two numbers, [1, 2], and z stays 0.
    EXPECT_EQ(a->GetTransform().LocalPosition(), Vec3(1, 2, 0));
    // The single number 3 in the template scales y too.
    EXPECT_FLOAT_EQ(a->GetTransform().LocalScale().y, 3);
    EXPECT_FLOAT_EQ(a->GetTransform().LocalRotationZ(), 45);
    EXPECT_FALSE(b->GetComponent<Target>()->Enabled());

    // Values, as the original has them now.
    auto* s = copy->GetComponent<Steps>();
    EXPECT_EQ(s->title, "Hi");
    EXPECT_EQ(s->size, Vec2(900, 700));
    // The last two hex digits of #FF000080 are the alpha: 0x80 is 128, and 128 / 255 is about
    // 0.502.
    EXPECT_NEAR(s->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(a->GetComponent<Target>()->hits, 9);
    // The template said 40 and SetWidth changed it to 55, so 40 here would mean that the template
    // was read again.
    EXPECT_FLOAT_EQ(a->GetComponent<Sized>()->Width(), 55);

    // References into the copied tree point at the copies, in records and lists too; others stay.
    EXPECT_EQ(s->first, a->GetComponent<Target>());
    EXPECT_EQ(s->watched.Get(), b->GetComponent<Target>());
    // The cast moves the pointer to the ITarget part of Marked, which is the address the field
    // holds.
    EXPECT_EQ(s->marked, static_cast<ITarget*>(b->GetComponent<Marked>()));
    EXPECT_EQ(s->outside, outside);
    ASSERT_EQ(s->steps.size(), 2u);
    EXPECT_EQ(s->steps[0].note, "in");
    EXPECT_EQ(s->steps[0].mode, Mode::Join);
    EXPECT_EQ(s->steps[0].target, a);
    EXPECT_EQ(s->steps[0].followUps,
              (std::vector<Target*>{a->GetComponent<Target>(), b->GetComponent<Target>()}));
    EXPECT_EQ(s->steps[1].target, b);

    // Awake ran once, with the references already in place; the copy is its own.
    EXPECT_TRUE(s->refsInAwake);
    EXPECT_EQ(s->awakes, 1);
    // If the copy shared its list with the original, this write would show up in the original's
    // first step.
    s->steps[0].note = "changed";
    EXPECT_EQ(original->GetComponent<Steps>()->steps[0].note, "in");
    // Redirecting references must not touch the source: its own pointer still leads to its own
    // child.
    EXPECT_EQ(original->GetComponent<Steps>()->first, original->Find("A")->GetComponent<Target>());
}

// The parent of the copy is the object being copied, so its list of children grows through the
// copy itself. Walking that list without care would copy the copy.
TEST_F(CopyTest, InactiveCopyWaitsForItsActivationAndACopyUnderItsOriginalCopiesOnce) {
    GameObject* original = Original();
    GameObject* copy = Templates::Instantiate(*original, original, {.active = false});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), original);
    // A, B and the new copy.
    EXPECT_EQ(original->ChildCount(), 3u);
    EXPECT_EQ(copy->ChildCount(), 2u) << "the copy is not copied into itself";
    EXPECT_FALSE(copy->ActiveSelf());
    // Awake is held back while the object is inactive, and runs inside SetActive(true) below,
    // without a frame in between.
    EXPECT_EQ(copy->GetComponent<Steps>()->awakes, 0);
    copy->SetActive(true);
    EXPECT_EQ(copy->GetComponent<Steps>()->awakes, 1);

    // An inactive original gives an inactive copy.
    original->SetActive(false);
    // With no parent given, the copy becomes a root, even though its source now has the first copy
    // among its children.
    GameObject* second = Templates::Instantiate(*original);
    EXPECT_FALSE(second->ActiveSelf());
    EXPECT_EQ(second->Parent(), nullptr);
}

// Copying a component copies its whole object and returns the component at the same place in the
// new tree, so the caller reaches the new object through the result.
TEST_F(CopyTest, ComponentCopyAnswersItsCounterpartAndUnregisteredTypesAreLeftOut) {
    GameObject* original = Original();
    original->Find("A")->AddComponent<Unregistered>();
    LogCapture log;
    Target* target = original->Find("A")->GetComponent<Target>();
    Target* copied = Templates::Instantiate(*target);
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, target);
    EXPECT_EQ(copied->hits, 7);
    EXPECT_EQ(copied->GetGameObject()->Name(), "A");
    EXPECT_EQ(copied->GetGameObject()->GetComponent<Unregistered>(), nullptr);
    // The unregistered component costs a log line naming its object, not the copy: the other
    // components of A arrive as usual.
    EXPECT_TRUE(log.Contains("A: a component of an unregistered type is left out")) << log.Lines().size();
    // A component of the root copies the whole tree under it.
    Steps* steps = Templates::Instantiate(*original->GetComponent<Steps>());
    EXPECT_EQ(steps->first, steps->GetGameObject()->Find("A")->GetComponent<Target>());
}
