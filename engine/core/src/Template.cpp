/*
 * Builds game objects from JSON documents and copies live ones, in both cases by having components
 * present their fields to a visitor. TemplateBuilder creates the nodes of a document, fills their
 * components through the field readers and sets references aside until the tree is complete.
 * ObjectCopier creates the whole copied tree first, then captures the fields of a component and
 * applies them to its copy. Both work while the world's lifecycle is suspended, and each
 * suspension needs its matching resume. The component registry, the document cache and the last
 * error text are shared between calls.
 */
#include "engine/core/Template.h"

#include <map>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"

namespace engine {

// [Field readers]

bool FieldVisitor::IsNull(const Json& j) {
    return j.is_null();
}
bool FieldVisitor::IsArray(const Json& j) {
    return j.is_array();
}
size_t FieldVisitor::ArraySize(const Json& j) {
    return j.size();
}
const Json& FieldVisitor::ArrayAt(const Json& j, size_t i) {
    return j.at(i);
}

bool FieldVisitor::ReadBool(const Json& j, bool& out) {
    if (j.is_boolean()) {
        out = j.get<bool>();
        return true;
    }
    if (j.is_number_integer()) { // 0/1 as written by some tools
        out = j.get<int64_t>() != 0;
        return true;
    }
    Error("expected a boolean");
    return false;
}

// Accepts a float without a fraction: 3.0 gives 3, while 3.5 falls through to the error. `out` is
// left alone on failure.
bool FieldVisitor::ReadInt(const Json& j, int& out) {
    if (j.is_number_integer()) {
        int64_t v = j.get<int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) {
            Error("integer out of range");
            return false;
        }
        out = static_cast<int>(v);
        return true;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        // The range first: casting a double outside int64's range is undefined.
        if (d >= INT32_MIN && d <= INT32_MAX && d == static_cast<double>(static_cast<int64_t>(d))) {
            out = static_cast<int>(d);
            return true;
        }
    }
    Error("expected an integer");
    return false;
}

bool FieldVisitor::ReadFloat(const Json& j, float& out) {
    if (j.is_number()) {
        out = j.get<float>();
        return true;
    }
    Error("expected a number");
    return false;
}

bool FieldVisitor::ReadDouble(const Json& j, double& out) {
    if (j.is_number()) {
        out = j.get<double>();
        return true;
    }
    Error("expected a number");
    return false;
}

bool FieldVisitor::ReadString(const Json& j, std::string& out) {
    if (j.is_string()) {
        out = j.get<std::string>();
        return true;
    }
    Error("expected a string");
    return false;
}

// `out` needs room for maxCount floats. When the array is shorter, the remaining elements keep
// what the caller put there, which is how a default is passed in.
bool FieldVisitor::ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        Error("expected an array of " + std::to_string(minCount) +
              (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers");
        return false;
    }
    // The elements are checked in a pass of their own, so [1, "x", 3] fails without having changed
    // `out`.
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            Error("expected an array of numbers");
            return false;
        }
    }
    for (size_t i = 0; i < j.size(); ++i) {
        out[i] = j[i].get<float>();
    }
    return true;
}

// A string must match one of the names exactly, including case. A number goes straight to ReadInt
// and is not compared with the list.
bool FieldVisitor::ReadEnum(const Json& j, int& out, const std::vector<std::pair<const char*, int>>& names) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        for (auto& [n, v] : names) {
            if (s == n) {
                out = v;
                return true;
            }
        }
        Error("unknown value '" + s + "'");
        return false;
    }
    return ReadInt(j, out);
}

// The default for visitors that have no notion of nested fields; TemplateBuilder overrides it.
bool FieldVisitor::ReadRecord(const Json&, const std::function<void(FieldVisitor&)>&) {
    Error("records cannot be read here");
    return false;
}

bool FieldIO<Color>::Read(FieldVisitor& v, const Json& j, Color& out) {
    if (j.is_string()) {
        if (Color::FromHex(j.get_ref<const std::string&>().c_str(), out)) {
            return true;
        }
        v.Error("expected a colour \"#RRGGBB[AA]\"");
        return false;
    }
    // Alpha starts at 1 rather than at the old value, so [1, 0, 0] gives an opaque red whatever
    // `out` held before.
    float c[4] = {out.r, out.g, out.b, 1.0f};
    if (!v.ReadFloats(j, c, 3, 4)) {
        return false;
    }
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
}

// [Registry]

namespace {
// Two directions of one mapping: from a name to a factory for building, and from a C++ type to its
// name for copying and references. The transparent comparator lets a string_view be looked up
// without making a string.
struct Registry {
    std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
    std::unordered_map<std::type_index, std::string> names;
};
// Created at the first call and not destroyed, so components can register from static initialisers
// in any order and lookups still work during static destruction.
Registry& Reg() {
    static Registry* r = new Registry();
    return *r;
}
} // namespace

void ComponentRegistry::Add(std::string name, std::type_index type, Factory factory) {
    Registry& r = Reg();
    // The name is copied here before the next line moves it away. Adding a name again replaces its
    // factory.
    r.names[type] = name;
    r.factories[std::move(name)] = std::move(factory);
}

bool ComponentRegistry::IsRegistered(std::string_view name) {
    return Reg().factories.find(name) != Reg().factories.end();
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto it = Reg().factories.find(name);
    return it == Reg().factories.end() ? nullptr : it->second();
}

// Gives a fresh component of the same registered type, without the field values of `c`;
// ObjectCopier copies those later. Null when the type is not registered.
std::unique_ptr<Component> ComponentRegistry::CreateLike(const Component& c) {
    std::string_view name = NameOf(c);
    return name.empty() ? nullptr : Create(name);
}

std::string_view ComponentRegistry::NameOf(const Component& c) {
    // typeid on the reference gives the dynamic type, so the match is exact: a class derived from
    // a registered one has no name until it is registered itself. The returned view points into
    // the registry.
    auto it = Reg().names.find(std::type_index(typeid(c)));
    return it == Reg().names.end() ? std::string_view() : std::string_view(it->second);
}

std::string_view Component::TypeName() const {
    return ComponentRegistry::NameOf(*this);
}

// [Builder]

class TemplateBuilder final : public FieldVisitor {
public:
    // The objects among which a reference path is looked up. A nested template gets a scope of its
    // own, so its references mean the same wherever it is used.
    struct Scope {
        GameObject* root = nullptr;                // a template's root object
        std::vector<GameObject*>* roots = nullptr; // or the roots of a scene
    };
    TemplateBuilder(std::string source, const TemplateContext* context) : m_source(std::move(source)) {
        if (context) {
            m_context = *context;
        }
        m_context.sourceName = m_source;
    }

    // Builds one node (and its subtree) under `parent` (or as a root). Null on error.
    GameObject* BuildNode(const Json& node, GameObject* parent, Scope* scope, const std::string& objPath);
    // Call it after the last node is built, and just when nothing has failed: it writes m_error
    // directly and would replace an earlier message.
    bool ResolveReferences();
    bool Failed() const { return !m_error.empty(); }
    const std::string& ErrorText() const { return m_error; }

    // Besides finding the value, this notes the name in m_used. The checks for unknown fields rely
    // on that, so a field read by another way would be reported as unknown.
    const Json* Raw(const char* name) const override {
        if (!m_fields) {
            return nullptr;
        }
        auto it = m_fields->find(name);
        if (it == m_fields->end()) {
            return nullptr;
        }
        m_used.insert(name);
        return &*it;
    }
    // Keeps the first error, since later ones are often its consequences. A stored message is also
    // what makes Failed true, so the build stops at the next check.
    void Error(std::string_view message) override {
        if (m_error.empty()) {
            m_error = m_source + ": " + Path() + ": " + std::string(message);
        }
    }
    // Names the place being read, for messages. Object "Root/Arm", component "Rope" and the
    // segments "points", "[2]" and "x" give "Root/Arm: Rope.points[2].x": an index is joined
    // without a dot.
    std::string Path() const override {
        std::string p = m_objectPath.empty() ? std::string("<root>") : m_objectPath;
        if (!m_componentType.empty()) {
            p += ": " + m_componentType;
        }
        for (size_t i = 0; i < m_fieldPath.size(); ++i) {
            const std::string& seg = m_fieldPath[i];
            p += seg.starts_with("[") ? seg : "." + seg;
        }
        return p;
    }
    void PushPath(std::string_view segment) override { m_fieldPath.emplace_back(segment); }
    void PopPath() override { m_fieldPath.pop_back(); }
    // Stores the reference instead of looking it up, because its target may be a node that is not
    // built yet. Both {"ref": "path"} and a plain string are accepted.
    void DeferReference(const Json& j, std::function<bool(GameObject*, Component*)> assign) override {
        std::string ref;
        if (j.is_object() && j.contains("ref") && j["ref"].is_string()) {
            ref = j["ref"].get<std::string>();
        } else if (j.is_string()) {
            ref = j.get<std::string>();
        } else {
            Error("expected a reference {\"ref\": \"path[:Type]\"}");
            return;
        }
        // Scope and path are taken now; by the time ResolveReferences runs, the builder's current
        // position has moved on.
        m_deferred.push_back(Deferred{m_scope, ref, Path(), std::move(assign)});
    }
    const TemplateContext& Context() const override { return m_context; }
    // Lets a nested JSON object be read with the same field calls as a component. The outer fields
    // and used names are kept in locals and put back afterwards, so records may contain records.
    bool ReadRecord(const Json& j, const std::function<void(FieldVisitor&)>& visit) override {
        if (!j.is_object()) {
            Error("expected an object of fields");
            return false;
        }
        // The record's own keys are the fields for the time of its visit.
        const Json* outerFields = m_fields;
        std::set<std::string, std::less<>> outerUsed;
        outerUsed.swap(m_used);
        m_fields = &j;
        visit(*this);
        bool ok = !Failed();
        // After a failed visit the used names are incomplete, and checking them would only blame
        // fields that were not reached.
        for (auto it = j.begin(); ok && it != j.end(); ++it) {
            if (!it.key().starts_with("_") && !m_used.count(it.key())) {
                Error("unknown field '" + it.key() + "'");
                ok = false;
            }
        }
        m_fields = outerFields;
        m_used.swap(outerUsed);
        return ok;
    }

private:
    struct Deferred {
        Scope* scope;
        std::string ref;
        std::string fieldPath;
        std::function<bool(GameObject*, Component*)> assign;
    };
    GameObject* FindInScope(const Scope& scope, std::string_view path) const;
    bool BuildComponents(const Json& list, GameObject* go);
    bool ApplyTransform(const Json& node, GameObject* go);

    std::string m_source;
    TemplateContext m_context;
    // Empty means that nothing has failed.
    std::string m_error;
    std::string m_objectPath;
    std::string m_componentType;
    std::vector<std::string> m_fieldPath;
    // Borrowed from the document, and set just while a node, component or record is being read;
    // Raw finds nothing when it is null.
    const Json* m_fields = nullptr;
    // Mutable because Raw is const but has to record what it was asked for.
    mutable std::set<std::string, std::less<>> m_used;
    Scope* m_scope = nullptr;
    std::vector<Deferred> m_deferred;
    // Held by pointer so that a scope keeps its address while the vector grows; m_scope and the
    // deferred references point to them.
    std::vector<std::unique_ptr<Scope>> m_scopes;
    // Paths of the nested templates being built right now, outermost first.
    std::vector<std::string> m_includeStack;

public:
    Scope* NewScope() {
        m_scopes.push_back(std::make_unique<Scope>());
        return m_scopes.back().get();
    }
};

namespace {
// Parsed documents by resource path. The shared pointer keeps a document alive for a build in
// progress even if ClearCache empties the map meanwhile.
std::unordered_map<std::string, std::shared_ptr<const Json>>& Cache() {
    static auto* c = new std::unordered_map<std::string, std::shared_ptr<const Json>>();
    return *c;
}
// Describes the most recent failure. Success does not clear it, so it is meaningful just after a
// call that failed.
std::string& LastErrorText() {
    static auto* s = new std::string();
    return *s;
}
// Failures are not cached, so a file that was missing or malformed is tried again at the next
// call.
std::shared_ptr<const Json> LoadTemplateDoc(std::string_view path, std::string& error) {
    std::string key(path);
    auto it = Cache().find(key);
    if (it != Cache().end()) {
        return it->second;
    }
    auto text = Resources::LoadText(path);
    if (!text) {
        error = key + ": template not found";
        return nullptr;
    }
    // With these arguments the parser reports bad input by a discarded value instead of an
    // exception.
    Json doc = Json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        error = key + ": malformed JSON";
        return nullptr;
    }
    auto shared = std::make_shared<const Json>(std::move(doc));
    Cache()[key] = shared;
    return shared;
}
// A node key that BuildNode or ApplyTransform reads has to be listed here, or the node is refused
// before it is read.
constexpr const char* kNodeKeys[] = {"name",     "active",     "layer",    "position", "scale",
                                     "rotation", "components", "children", "template"};
bool IsNodeKey(const std::string& k) {
    for (const char* n : kNodeKeys) {
        if (k == n) {
            return true;
        }
    }
    return k.starts_with("_"); // "_comment" and the like
}
} // namespace

// Starts from the object's present values and writes them back, so a node that overrides just the
// position of a nested template keeps the template's scale and rotation. The result also reports
// an error made earlier, since it tests the builder as a whole.
bool TemplateBuilder::ApplyTransform(const Json& node, GameObject* go) {
    m_fields = &node;
    m_componentType.clear();
    Transform& t = go->GetTransform();
    Vec3 pos = t.LocalPosition();
    Field("position", pos);
    t.SetLocalPosition(pos);
    // A single number scales evenly: 2 becomes (2, 2, 2). Other forms are read as a vector below.
    if (const Json* s = Raw("scale"); s && s->is_number()) {
        float k = s->get<float>();
        t.SetLocalScale({k, k, k});
    } else {
        Vec3 scale = t.LocalScale();
        Field("scale", scale);
        t.SetLocalScale(scale);
    }
    float rot = t.LocalRotationZ();
    Field("rotation", rot);
    t.SetLocalRotationZ(rot);
    int layer = go->Layer();
    Field("layer", layer);
    if (layer < 0 || layer > 31) {
        Error("layer must be 0..31");
    }
    go->SetLayer(layer);
    m_fields = nullptr;
    return !Failed();
}

// Null means that no object was made. An error found later still returns the unfinished object, so
// that the caller can destroy it; success must therefore be judged by Failed, not by the pointer.
// `objPath` is the path of the parent, and the node's own name is added to it.
GameObject* TemplateBuilder::BuildNode(const Json& node, GameObject* parent, Scope* scope,
                                       const std::string& objPath) {
    if (!node.is_object()) {
        m_objectPath = objPath;
        Error("a node must be an object");
        return nullptr;
    }
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (!IsNodeKey(it.key())) {
            m_objectPath = objPath;
            Error("unknown node key '" + it.key() + "'");
            return nullptr;
        }
    }
    std::string name = "GameObject";
    if (auto it = node.find("name"); it != node.end()) {
        if (!it->is_string()) {
            m_objectPath = objPath;
            Error("name must be a string");
            return nullptr;
        }
        name = it->get<std::string>();
    }
    std::string path = objPath.empty() ? name : objPath + "/" + name;
    m_objectPath = path;

    GameObject* go = nullptr;
    if (auto it = node.find("template"); it != node.end()) {
        // A nested template: built in its own reference scope, then the node's overrides apply.
        if (!it->is_string()) {
            Error("template must be a resource path");
            return nullptr;
        }
        std::string sub = it->get<std::string>();
        // Compares with the templates still open, so A inside B inside A is stopped, while the
        // same template used twice side by side is fine.
        for (auto& inc : m_includeStack) {
            if (inc == sub) {
                Error("template includes itself: " + sub);
                return nullptr;
            }
        }
        std::string err;
        auto doc = LoadTemplateDoc(sub, err);
        if (!doc) {
            Error(err);
            return nullptr;
        }
        m_includeStack.push_back(sub);
        Scope* inner = NewScope();
        // The template's root takes the place of this node: it gets the same parent, and the name,
        // transform, components and children given here are then applied on top of it.
        go = BuildNode(*doc, parent, inner, objPath);
        m_includeStack.pop_back();
        if (!go) {
            return nullptr;
        }
        // Needed when the template's own root is again a template: the object was then registered
        // with a deeper scope and not with this one.
        inner->root = go;
        // The nested build moved the path to its own nodes; errors from here on belong to this
        // node again.
        m_objectPath = path;
        if (node.contains("name")) {
            go->SetName(name);
        }
    } else {
        go = GameObject::Create(name, parent);
        // The first object created for a template scope is taken as its root. A scene scope
        // collects its roots below instead.
        if (scope && !scope->root && !scope->roots) {
            scope->root = go;
        }
    }
    // Done before the remaining checks, so a root that fails further down is already listed and
    // InstantiateScene can destroy it.
    if (scope && scope->roots && !parent) {
        scope->roots->push_back(go);
    }
    if (auto it = node.find("active"); it != node.end()) {
        if (!it->is_boolean()) {
            Error("active must be a boolean");
            return go;
        }
        // Lifecycle suspended: only flags change, down the subtree a nested template already built.
        go->SetActive(it->get<bool>());
    }
    // Also the point where an error inside a nested template ends the work on this node.
    if (!ApplyTransform(node, go)) {
        return go;
    }
    // Set after the nested template, which left its own scope here. References in this node's
    // components are looked up in the scope that contains the node.
    m_scope = scope;
    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) {
            Error("components must be an array");
            return go;
        }
        // These components are added to those a nested template has attached; they do not replace
        // or change them.
        if (!BuildComponents(*it, go)) {
            return go;
        }
    }
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            Error("children must be an array");
            return go;
        }
        for (const Json& child : *it) {
            BuildNode(child, go, scope, path);
            m_scope = scope;
            if (Failed()) {
                return go;
            }
        }
    }
    return go;
}

// Creates, attaches and fills the listed components one by one, in the order of the list. It stops
// at the first error and leaves the earlier components attached, to be destroyed with the object.
bool TemplateBuilder::BuildComponents(const Json& list, GameObject* go) {
    for (const Json& cj : list) {
        m_componentType.clear();
        m_fieldPath.clear();
        // The presence of the key is tested first because reading a missing key from a const JSON
        // object is not allowed.
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            Error("a component needs a \"type\"");
            return false;
        }
        std::string type = cj["type"].get<std::string>();
        m_componentType = type;
        std::unique_ptr<Component> comp = ComponentRegistry::Create(type);
        if (!comp) {
            Error("unknown component type '" + type + "'");
            return false;
        }
        // The object takes ownership in the next line; this pointer is for filling the component
        // in afterwards.
        Component* raw = comp.get();
        go->AttachComponent(std::move(comp)); // no hooks: the lifecycle is suspended
        m_fields = &cj;
        // Drops names noted for the transform or for the previous component, which would otherwise
        // hide an unknown field of this one.
        m_used.clear();
        raw->VisitFields(*this);
        m_fields = nullptr;
        if (Failed()) {
            return false;
        }
        if (cj.contains("enabled")) {
            if (!cj["enabled"].is_boolean()) {
                Error("enabled must be a boolean");
                return false;
            }
            raw->m_enabled = cj["enabled"].get<bool>();
            m_used.insert("enabled");
        }
        // A key that the component did not ask for is an error, so a misspelt "sped" for "speed"
        // does not silently leave the default. Names starting with an underscore are free for
        // remarks.
        for (auto it = cj.begin(); it != cj.end(); ++it) {
            if (it.key() != "type" && !it.key().starts_with("_") && !m_used.count(it.key())) {
                Error("unknown field '" + it.key() + "'");
                return false;
            }
        }
    }
    m_componentType.clear();
    return true;
}

// In a scene the first part of the path picks a root by name and the rest is searched below it;
// the first of several roots with one name wins. In a template the path is relative to the root,
// and an empty path or "." is the root itself.
GameObject* TemplateBuilder::FindInScope(const Scope& scope, std::string_view path) const {
    if (scope.roots) {
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        for (GameObject* r : *scope.roots) {
            if (r->Name() == first) {
                // For "Canvas/Panel/Button" the root is "Canvas" and the search below it is for
                // "Panel/Button".
                return slash == std::string_view::npos ? r : r->Find(path.substr(slash + 1));
            }
        }
        return nullptr;
    }
    if (!scope.root) {
        return nullptr;
    }
    if (path.empty() || path == ".") {
        return scope.root;
    }
    return scope.root->Find(path);
}

// Looks up the stored references in the order they were read and hands each target to its assign
// function. It ends at the first one that fails, with the earlier ones already assigned.
bool TemplateBuilder::ResolveReferences() {
    for (auto& d : m_deferred) {
        std::string_view ref = d.ref;
        std::string_view objPath = ref;
        std::string_view type;
        // "Arm/Hand:Sprite" splits into the object path "Arm/Hand" and the type "Sprite", and
        // ":Sprite" means that component on the template's root. The last colon counts.
        if (size_t colon = ref.rfind(':'); colon != std::string_view::npos) {
            objPath = ref.substr(0, colon);
            type = ref.substr(colon + 1);
        }
        GameObject* go = FindInScope(*d.scope, objPath);
        if (!go) {
            // Error is not used here because it would add the builder's current path instead of
            // the one stored with the reference.
            m_error = m_source + ": " + d.fieldPath + ": dangling reference '" + d.ref + "'";
            return false;
        }
        Component* named = nullptr;
        if (!type.empty()) {
            // Takes the first component whose registered name is exactly this type. Without a type
            // in the reference, `named` stays null and the assign function has just the object to
            // go by.
            for (size_t i = 0; i < go->ComponentCount(); ++i) {
                if (ComponentRegistry::NameOf(*go->ComponentAt(i)) == type) {
                    named = go->ComponentAt(i);
                    break;
                }
            }
            if (!named) {
                m_error = m_source + ": " + d.fieldPath + ": dangling reference '" + d.ref + "' (no " +
                          std::string(type) + " there)";
                return false;
            }
        }
        if (!d.assign(go, named)) {
            m_error = m_source + ": " + d.fieldPath + ": reference '" + d.ref + "' has the wrong type";
            return false;
        }
    }
    return true;
}

// [Templates]

namespace {
void DiscardTree(GameObject* go) {
    // Nothing woke yet, so no hooks run: plain destruction.
    Object::DestroyImmediate(go);
}

// Ends what InstantiateJson began: resolves references, then either wakes the tree or destroys it.
// The lifecycle must be suspended on entry, and it is resumed on both ways out.
GameObject* Finish(TemplateBuilder& b, GameObject* root, const InstantiateOptions& options) {
    World& world = World::Current();
    if (!b.Failed() && root) {
        b.ResolveReferences();
    }
    if (b.Failed() || !root) {
        LastErrorText() = b.ErrorText();
        Log::Error("[Templates::Instantiate] " + b.ErrorText());
        DiscardTree(root);
        // The suspension must end on failure too; with the tree gone there is no root to hand
        // over.
        world.ResumeLifecycle(nullptr);
        return nullptr;
    }
    if (!options.active) {
        root->SetActive(false); // lifecycle suspended: only flags change
    }
    Handle<GameObject> handle(root); // taken first: an Awake may destroy the root
    world.ResumeLifecycle(root);
    // Null if the root was destroyed while it woke, so a null result does not always mean an error
    // in the document.
    return handle.Get();
}
} // namespace

// The document must stay alive during the call, as the builder reads it in place.
GameObject* Templates::InstantiateJson(const Json& doc, std::string_view sourceName, GameObject* parent,
                                       const InstantiateOptions& options) {
    World& world = World::Current();
    world.SuspendLifecycle();
    TemplateBuilder b{std::string(sourceName), options.context};
    auto* scope = b.NewScope();
    GameObject* root = b.BuildNode(doc, parent, scope, "");
    // When the document's root is itself a nested template, BuildNode does not enter it in this
    // scope and a plain child may stand there instead. References are resolved after this, so they
    // start from the true root.
    scope->root = root;
    return Finish(b, root, options);
}

GameObject* Templates::Instantiate(std::string_view resourcePath, GameObject* parent,
                                   const InstantiateOptions& options) {
    std::string err;
    auto doc = LoadTemplateDoc(resourcePath, err);
    if (!doc) {
        LastErrorText() = err;
        Log::Error("[Templates::Instantiate] " + err);
        return nullptr;
    }
    return InstantiateJson(*doc, resourcePath, parent, options);
}

// Builds the roots of a scene and wakes them once the references are resolved. It is all or
// nothing: one error destroys the roots built so far and gives false.
bool Templates::InstantiateScene(const Json& doc, std::string_view sourceName) {
    World& world = World::Current();
    std::string source(sourceName);
    if (!doc.is_object()) {
        LastErrorText() = source + ": a scene must be an object";
        Log::Error("[Templates::InstantiateScene] " + LastErrorText());
        return false;
    }
    // The top level is checked before the lifecycle is suspended, so these exits have nothing to
    // resume or destroy.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        std::string problem;
        if (it.key() != "name" && it.key() != "children" && !it.key().starts_with("_")) {
            problem = "unknown scene key '" + it.key() + "'";
        } else if (it.key() == "children" && !it->is_array()) {
            problem = "children must be an array";
        }
        if (!problem.empty()) {
            LastErrorText() = source + ": " + problem;
            Log::Error("[Templates::InstantiateScene] " + LastErrorText());
            return false;
        }
    }
    world.SuspendLifecycle();
    TemplateBuilder b{source, nullptr};
    std::vector<GameObject*> roots;
    auto* scope = b.NewScope();
    // BuildNode adds the parentless objects here, which serves both the lookup of references and
    // the cleanup after an error.
    scope->roots = &roots;
    if (auto it = doc.find("children"); it != doc.end()) {
        for (const Json& node : *it) {
            b.BuildNode(node, nullptr, scope, "");
            if (b.Failed()) {
                break;
            }
        }
    }
    if (!b.Failed()) {
        b.ResolveReferences();
    }
    if (b.Failed()) {
        LastErrorText() = b.ErrorText();
        Log::Error("[Templates::InstantiateScene] " + b.ErrorText());
        for (GameObject* r : roots) {
            DiscardTree(r);
        }
        world.ResumeLifecycle(nullptr);
        return false;
    }
    // Every object of the scene exists before the first Awake.
    std::vector<Handle<GameObject>> handles(roots.begin(), roots.end());
    // Ends the suspension without naming a root. The loop below then gives each root a short
    // suspension of its own, whose end hands over that root.
    world.ResumeLifecycle(nullptr);
    for (auto& h : handles) {
        // An earlier root's Awake may have destroyed or deactivated this one; the handle then
        // gives null, or the active test skips it.
        if (GameObject* r = h.Get(); r && r->ActiveInHierarchy()) {
            world.SuspendLifecycle();
            world.ResumeLifecycle(r);
        }
    }
    return true;
}

// [Copies of live objects]

const FieldCopier::Entry* FieldCopier::Find(const char* name, std::type_index type) {
    // Finds the captured value for a field, or null when there is none or its type differs. The
    // pointer leads into m_entries and is valid until that list changes.
    const Entry* found = nullptr;
    // Fields are normally visited in the same order both times, so the next entry is tried first.
    // With a, b, c captured and a, c asked for, a matches at once; c fails against b, is found by
    // the search, and the cursor moves behind it.
    if (m_cursor < m_entries.size() && m_entries[m_cursor].name == name) {
        found = &m_entries[m_cursor++];
    } else {
        for (size_t i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].name == name) {
                found = &m_entries[i];
                m_cursor = i + 1;
                break;
            }
        }
    }
    if (found && found->type != type) {
        TypeMismatch(name);
        return nullptr;
    }
    return found;
}

// The name is pushed just for the message, so that the reported path ends in the field concerned.
void FieldCopier::TypeMismatch(const char* name) {
    PushPath(name);
    Error("the copy visits this field with another type than the original");
    PopPath();
}

// Copies a tree of live objects without going through JSON. The map from originals to copies links
// the steps: objects and components are entered first, and copied references are translated with
// it afterwards. Use a new one for each copy.
class ObjectCopier final : public FieldCopier {
public:
    GameObject* Copy(const GameObject& original, GameObject* parent, const InstantiateOptions& options);
    // The copy of a component of the copied tree (null when it was left out).
    Component* CopyOf(const Component& original) const {
        auto it = m_map.find(&original);
        // The cast is right because a component's address is entered in the map with a component
        // as its copy.
        return it == m_map.end() ? nullptr : static_cast<Component*>(it->second);
    }

    // A reference to something inside the copied tree becomes one to its copy; a reference to
    // anything else still points to the original target.
    Object* Mapped(Object* original) const override {
        auto it = m_map.find(original);
        return it == m_map.end() ? original : it->second;
    }
    FieldCopier* Copier() override { return this; }
    const Json* Raw(const char*) const override { return nullptr; }
    // During capture each field counts as present, so that the original offers them all. When
    // applying, just the captured names do.
    bool Has(const char* name) const override {
        if (m_phase == Phase::Capture) {
            return true;
        }
        if (m_phase == Phase::Remap) {
            return false;
        }
        for (const Entry& e : m_entries) {
            if (e.name == name) {
                return true;
            }
        }
        return false;
    }
    // Warns and goes on, unlike the builder for JSON: a field that cannot be copied does not undo
    // the copy.
    void Error(std::string_view message) override {
        Log::Warning("[Templates::Instantiate] copy of " + m_source + ": " + Path() + ": " +
                     std::string(message));
    }
    std::string Path() const override {
        std::string p = m_objectPath + ": " + m_componentType;
        for (const std::string& seg : m_fieldPath) {
            p += seg.starts_with("[") ? seg : "." + seg;
        }
        return p;
    }
    void PushPath(std::string_view segment) override { m_fieldPath.emplace_back(segment); }
    void PopPath() override { m_fieldPath.pop_back(); }
    // Nothing to defer: the targets exist before fields are copied, and Mapped translates the
    // references directly.
    void DeferReference(const Json&, std::function<bool(GameObject*, Component*)>) override {}
    const TemplateContext& Context() const override { return m_context; }

private:
    // The parent is an index because the list grows while it is filled, which would make pointers
    // to its elements invalid.
    struct Node {
        const GameObject* original;
        size_t parent; // index in the node list; npos for the root
        std::string path;
        GameObject* copy = nullptr;
    };
    void CopyFields(const Component& original, Component& copy);

public:
    const Component* m_wanted = nullptr; // whose copy InstantiateComponent answers
    Handle<Component> m_wantedCopy;

private:
    std::unordered_map<const Object*, Object*> m_map;
    TemplateContext m_context;
    std::string m_source;
    std::string m_objectPath;
    std::string m_componentType;
    std::vector<std::string> m_fieldPath;
};

GameObject* ObjectCopier::Copy(const GameObject& original, GameObject* parent,
                               const InstantiateOptions& options) {
    m_source = original.Name();
    // The whole original tree is listed first: a copy made under the original must not copy itself.
    std::vector<Node> nodes;
    // Lists the tree level by level: a root with children A and B, where A has a child A1, gives
    // root, A, B, A1 with parents npos, 0, 0, 1. A parent thus comes before its children, and
    // siblings keep their order.
    nodes.push_back(Node{&original, std::string::npos, original.Name()});
    for (size_t i = 0; i < nodes.size(); ++i) {
        for (size_t c = 0; c < nodes[i].original->ChildCount(); ++c) {
            const GameObject* child = nodes[i].original->Child(c);
            nodes.push_back(Node{child, i, nodes[i].path + "/" + child->Name()});
        }
    }
    World& world = World::Current();
    world.SuspendLifecycle();
    for (Node& node : nodes) {
        const GameObject& from = *node.original;
        // The parent's copy is already set here, because parents come earlier in the list.
        GameObject* to = GameObject::Create(
            from.Name(), node.parent == std::string::npos ? parent : nodes[node.parent].copy);
        node.copy = to;
        m_map[&from] = to;
        // The option affects just the root; objects below it keep their own active flags.
        const bool rootInactive = node.parent == std::string::npos && !options.active;
        to->SetActive(from.ActiveSelf() && !rootInactive); // lifecycle suspended: only flags change
        to->SetLayer(from.Layer());
        Transform& t = to->GetTransform();
        t.SetLocalPosition(from.GetTransform().LocalPosition());
        t.SetLocalScale(from.GetTransform().LocalScale());
        t.SetLocalRotationZ(from.GetTransform().LocalRotationZ());
        for (size_t c = 0; c < from.ComponentCount(); ++c) {
            const Component* component = from.ComponentAt(c);
            // A component on its way out is not carried over and does not enter the map, so the
            // field pass skips it too.
            if (component->m_destroying) {
                continue;
            }
            std::unique_ptr<Component> made = ComponentRegistry::CreateLike(*component);
            if (!made) {
                Log::Warning("[Templates::Instantiate] copy of " + m_source + ": " + node.path +
                             ": a component of an unregistered type is left out");
                continue;
            }
            made->m_enabled = component->m_enabled;
            // Entered before the next line gives the component away to its object.
            m_map[component] = made.get();
            to->AttachComponent(std::move(made));
        }
    }
    // Every object and component exists before any field is copied, so references find their copies.
    for (const Node& node : nodes) {
        m_objectPath = node.path;
        for (size_t c = 0; c < node.original->ComponentCount(); ++c) {
            const Component* component = node.original->ComponentAt(c);
            if (Component* copy = CopyOf(*component)) {
                CopyFields(*component, *copy);
            }
        }
    }
    GameObject* root = nodes.front().copy;
    Handle<GameObject> handle(root); // taken first: an Awake may destroy the root
    // Like the root's handle, this has to be taken before the lifecycle resumes, as waking may
    // destroy the component.
    if (m_wanted) {
        m_wantedCopy = Handle<Component>(CopyOf(*m_wanted));
    }
    world.ResumeLifecycle(root);
    return handle.Get();
}

// Visits the original to capture its values, then the copy to apply them. Both visits go through
// the same VisitFields, and the phase tells the visitor which way the values go.
void ObjectCopier::CopyFields(const Component& original, Component& copy) {
    m_componentType = std::string(ComponentRegistry::NameOf(original));
    m_fieldPath.clear();
    // Entries belong to one component. Left over, a field with the same name in the next component
    // could pick up a wrong value.
    m_entries.clear();
    m_cursor = 0;
    m_phase = Phase::Capture;
    // Visiting only reads the original's fields, although VisitFields is written for both directions.
    const_cast<Component&>(original).VisitFields(*this);
    m_phase = Phase::Apply;
    copy.VisitFields(*this);
    m_entries.clear();
}

GameObject* Templates::Instantiate(const GameObject& original, GameObject* parent,
                                   const InstantiateOptions& options) {
    ObjectCopier copier;
    return copier.Copy(original, parent, options);
}

// Copies the component's whole object with its children, not the component alone, and returns the
// matching component of the copy. The result is null when that component was left out or was
// destroyed while waking.
Component* Templates::InstantiateComponent(const Component& original, GameObject* parent,
                                           const InstantiateOptions& options) {
    ObjectCopier copier;
    copier.m_wanted = &original;
    copier.Copy(*original.GetGameObject(), parent, options);
    return copier.m_wantedCopy.Get();
}

// The reference leads to the shared text, which the next failure overwrites; copy it to keep it.
const std::string& Templates::LastError() {
    return LastErrorText();
}
// Later loads read their files again. Objects already built do not change.
void Templates::ClearCache() {
    Cache().clear();
}

} // namespace engine
