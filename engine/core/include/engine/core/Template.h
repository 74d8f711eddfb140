#pragma once
// Templates: JSON trees of objects with their components and fields. Component types register by name with
// a field visitor; fields (pointers or Handles) can reference objects and components of the same template
// by path ({"ref": "Window/OkBtn:Button"}). Unknown components, wrong field types and dangling references
// are errors naming the template and the field.
//
// A field can also be a record: a plain struct with its own VisitFields, written as a nested JSON object
// (lists of records too). Records do not reference other records.
//
// The same visitors copy live objects (Templates::Instantiate(original)): every field a component visits
// is copied from the original into a new component of the same registered type, and references (pointers
// and Handles, in records and lists too) to objects and components inside the copied tree point at their
// copies; references outside it stay as they are. State that a component reads straight from a template's
// JSON (FieldVisitor::Raw) and state it never visits (listeners added in code) is not copied; components of
// types that were never registered are left out, with a warning.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

using Json = nlohmann::ordered_json;

// Resolves string references to module-specific resources (sprites inside a bundle, say) during a load.
// Modules look up their resolvers by key.
struct TemplateContext {
    std::string sourceName; // template path, for messages
    std::vector<std::pair<std::string, std::shared_ptr<void>>> resolvers;
    template <class R> R* Resolver(std::string_view key) const {
        for (auto& [k, v] : resolvers) {
            if (k == key) {
                return static_cast<R*>(v.get());
            }
        }
        return nullptr;
    }
};

class FieldVisitor;
class FieldCopier;
template <class T, class Enable = void> struct FieldIO; // Read(FieldVisitor&, const Json&, T&) -> bool

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    // Reads field `name` when present; keeps the current value when absent. While copying a live object:
    // takes the original's value (see FieldCopier).
    template <class T> void Field(const char* name, T& value);
    // An enum stored as its integer value or as one of the given names.
    template <class E>
    requires std::is_enum_v<E>
    void EnumField(const char* name, E& value, std::initializer_list<std::pair<const char*, E>> names) {
        if (Copier()) {
            Field(name, value);
            return;
        }
        if (const Json* j = Raw(name)) {
            PushPath(name);
            int v = static_cast<int>(value);
            std::vector<std::pair<const char*, int>> table;
            for (auto& [n, e] : names) {
                table.emplace_back(n, static_cast<int>(e));
            }
            if (ReadEnum(*j, v, table)) {
                value = static_cast<E>(v);
            }
            PopPath();
        }
    }

    // The template's JSON of a field; null when absent, and always while copying a live object.
    virtual const Json* Raw(const char* name) const = 0;
    // Whether a field is there to take: a key of the template, or a field the original visited when copying.
    virtual bool Has(const char* name) const { return Raw(name) != nullptr; }
    // The copier while a live object is copied; null while a template is read.
    virtual FieldCopier* Copier() { return nullptr; }
    // Reads a record's fields from the JSON object `j` through `visit` (see FieldIO of records).
    virtual bool ReadRecord(const Json& j, const std::function<void(FieldVisitor&)>& visit);
    virtual void Error(std::string_view message) = 0;
    virtual std::string Path() const = 0;
    virtual void PushPath(std::string_view segment) = 0;
    virtual void PopPath() = 0;
    // Resolves {"ref": "path[:Type]"} once the whole template exists; `assign` gets the object and the named
    // component (null when no type was given) and returns false when they do not fit the field.
    virtual void DeferReference(const Json& j, std::function<bool(GameObject*, Component*)> assign) = 0;
    virtual const TemplateContext& Context() const = 0;

    // Value readers shared by FieldIO specialisations.
    bool ReadBool(const Json& j, bool& out);
    bool ReadInt(const Json& j, int& out);
    bool ReadFloat(const Json& j, float& out);
    bool ReadDouble(const Json& j, double& out);
    bool ReadString(const Json& j, std::string& out);
    bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount);
    bool ReadEnum(const Json& j, int& out, const std::vector<std::pair<const char*, int>>& names);
    static bool IsNull(const Json& j);
    static bool IsArray(const Json& j);
    static size_t ArraySize(const Json& j);
    static const Json& ArrayAt(const Json& j, size_t i);
};

template <> struct FieldIO<bool> {
    static bool Read(FieldVisitor& v, const Json& j, bool& out) { return v.ReadBool(j, out); }
};
template <> struct FieldIO<int> {
    static bool Read(FieldVisitor& v, const Json& j, int& out) { return v.ReadInt(j, out); }
};
template <> struct FieldIO<float> {
    static bool Read(FieldVisitor& v, const Json& j, float& out) { return v.ReadFloat(j, out); }
};
template <> struct FieldIO<double> {
    static bool Read(FieldVisitor& v, const Json& j, double& out) { return v.ReadDouble(j, out); }
};
template <> struct FieldIO<std::string> {
    static bool Read(FieldVisitor& v, const Json& j, std::string& out) { return v.ReadString(j, out); }
};
template <> struct FieldIO<Vec2> {
    static bool Read(FieldVisitor& v, const Json& j, Vec2& out) { return v.ReadFloats(j, &out.x, 2, 2); }
};
template <> struct FieldIO<Vec3> {
    static bool Read(FieldVisitor& v, const Json& j, Vec3& out) {
        float f[3] = {out.x, out.y, out.z};
        if (!v.ReadFloats(j, f, 2, 3)) {
            return false;
        }
        out = {f[0], f[1], f[2]};
        return true;
    }
};
template <> struct FieldIO<Vec4> {
    static bool Read(FieldVisitor& v, const Json& j, Vec4& out) { return v.ReadFloats(j, &out.x, 4, 4); }
};
template <> struct FieldIO<Color> { static bool Read(FieldVisitor& v, const Json& j, Color& out); };
template <> struct FieldIO<Rect> {
    static bool Read(FieldVisitor& v, const Json& j, Rect& out) { return v.ReadFloats(j, &out.x, 4, 4); }
};
template <class E> struct FieldIO<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(FieldVisitor& v, const Json& j, E& out) {
        int i = static_cast<int>(out);
        if (!v.ReadInt(j, i)) {
            return false;
        }
        out = static_cast<E>(i);
        return true;
    }
};
template <class T> struct FieldIO<std::vector<T>> {
    static bool Read(FieldVisitor& v, const Json& j, std::vector<T>& out) {
        if (!FieldVisitor::IsArray(j)) {
            v.Error("expected an array");
            return false;
        }
        size_t n = FieldVisitor::ArraySize(j);
        out.clear();
        out.resize(n); // sized once: deferred references keep pointing at the elements
        bool ok = true;
        for (size_t i = 0; i < n; ++i) {
            std::string segment = "["; // in steps: g++ 12 at -O3 takes "[" + text for an overlapping copy
            segment += std::to_string(i);
            segment += ']';
            v.PushPath(segment);
            ok = FieldIO<T>::Read(v, FieldVisitor::ArrayAt(j, i), out[i]) && ok;
            v.PopPath();
        }
        return ok;
    }
};
namespace detail {
// What a resolved reference gives a field of type T*: the object itself for GameObject, else the named
// component when the reference has ":Type", or the object's first component that is a T.
template <class T> T* ReferenceTarget(GameObject* go, Component* named) {
    if constexpr (std::is_same_v<T, GameObject>) {
        return go;
    } else if (named) {
        return dynamic_cast<T*>(named);
    } else {
        return go ? go->GetComponent<T>() : nullptr;
    }
}
} // namespace detail

// An object or a component (or an interface a component implements) in the same template. The reference is
// resolved once the whole template exists, so the field must outlive the load, as members do.
template <class T>
requires std::is_polymorphic_v<T>
struct FieldIO<T*> {
    static bool Read(FieldVisitor& v, const Json& j, T*& out) {
        out = nullptr;
        if (FieldVisitor::IsNull(j)) {
            return true;
        }
        v.DeferReference(j, [&out](GameObject* go, Component* named) {
            out = detail::ReferenceTarget<T>(go, named);
            return out != nullptr;
        });
        return true;
    }
};
// The same reference kept as a Handle, which reads null once its target is destroyed.
template <class T> struct FieldIO<Handle<T>> {
    static bool Read(FieldVisitor& v, const Json& j, Handle<T>& out) {
        out.Reset();
        if (FieldVisitor::IsNull(j)) {
            return true;
        }
        v.DeferReference(j, [&out](GameObject* go, Component* named) {
            T* found = detail::ReferenceTarget<T>(go, named);
            out = Handle<T>(found);
            return found != nullptr;
        });
        return true;
    }
};

// A record: a plain struct (not a component) with its own `void VisitFields(FieldVisitor&)`, read from a
// nested JSON object whose keys are its fields.
template <class T>
concept FieldRecord =
    std::is_class_v<T> && !std::is_base_of_v<Component, T> && requires(T & t, FieldVisitor& v) {
    t.VisitFields(v);
};
template <FieldRecord T> struct FieldIO<T> {
    static bool Read(FieldVisitor& v, const Json& j, T& out) {
        return v.ReadRecord(j, [&out](FieldVisitor& inner) { out.VisitFields(inner); });
    }
};

// Copies the fields of one live component into another of the same type, in three phases of visits:
// Capture (the original's fields are kept), Apply (the copy takes them, references remapped) and Remap
// (the references inside a record just copied are remapped in place).
class FieldCopier : public FieldVisitor {
public:
    enum class Phase { Capture, Apply, Remap };

    // What a reference to `original` becomes in the copy: its copy when it lies in the copied tree, else
    // itself.
    virtual Object* Mapped(Object* original) const = 0;
    template <class U> U* MapPointer(U* original) const {
        if (!original) {
            return nullptr;
        }
        Object* object;
        if constexpr (std::is_base_of_v<Object, U>) {
            object = original;
        } else {
            object = dynamic_cast<Object*>(original);
        }
        Object* mapped = object ? Mapped(object) : nullptr;
        if (!mapped || mapped == object) {
            return original;
        }
        U* result = dynamic_cast<U*>(mapped);
        return result ? result : original;
    }

    template <class T> void Transfer(const char* name, T& value);
    template <class T> void RemapReferences(T& value);

    Phase CurrentPhase() const { return m_phase; }

protected:
    struct Entry {
        std::string name;
        std::type_index type = typeid(void);
        std::shared_ptr<void> value;
    };
    Phase m_phase = Phase::Capture;
    std::vector<Entry> m_entries;
    size_t m_cursor = 0; // fields are taken in the order they were kept

    const Entry* Find(const char* name, std::type_index type);
    void TypeMismatch(const char* name);
};

namespace detail {
template <class T> struct IsHandle : std::false_type {};
template <class T> struct IsHandle<Handle<T>> : std::true_type {};
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
} // namespace detail

template <class T> void FieldCopier::RemapReferences(T& value) {
    if constexpr (std::is_pointer_v<T>) {
        if constexpr (std::is_polymorphic_v<std::remove_pointer_t<T>>) {
            value = MapPointer(value);
        }
    } else if constexpr (detail::IsHandle<T>::value) {
        if (auto* target = value.Get()) {
            value = T(MapPointer(target));
        }
    } else if constexpr (detail::IsVector<T>::value) {
        for (auto& element : value) {
            RemapReferences(element);
        }
    } else if constexpr (FieldRecord<T>) {
        const Phase before = m_phase;
        m_phase = Phase::Remap;
        value.VisitFields(*this);
        m_phase = before;
    }
}

template <class T> void FieldCopier::Transfer(const char* name, T& value) {
    switch (m_phase) {
    case Phase::Capture:
        m_entries.push_back(Entry{name, std::type_index(typeid(T)), std::make_shared<T>(value)});
        break;
    case Phase::Apply:
        if (const Entry* e = Find(name, std::type_index(typeid(T)))) {
            value = *static_cast<const T*>(e->value.get());
            RemapReferences(value);
        }
        break;
    case Phase::Remap:
        RemapReferences(value);
        break;
    }
}

template <class T> void FieldVisitor::Field(const char* name, T& value) {
    if (FieldCopier* copier = Copier()) {
        copier->Transfer(name, value);
        return;
    }
    if (const Json* j = Raw(name)) {
        PushPath(name);
        FieldIO<T>::Read(*this, *j, value);
        PopPath();
    }
}

// Component types by name.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    template <class T> static void Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        Add(std::move(name), std::type_index(typeid(T)), [] { return std::unique_ptr<Component>(new T()); });
    }
    static bool IsRegistered(std::string_view name);
    static std::unique_ptr<Component> Create(std::string_view name);
    // A new component of the same registered type as `c`; null for a type that was never registered.
    static std::unique_ptr<Component> CreateLike(const Component& c);
    static std::string_view NameOf(const Component& c);

private:
    static void Add(std::string name, std::type_index type, Factory factory);
};

struct InstantiateOptions {
    bool active = true; // false: the new root starts inactive (no Awake until activated)
    const TemplateContext* context = nullptr; // resolvers for module resources (null: none)
};

class Templates {
public:
    // A template resource ("prefabs/Dialogs/Confirm") instantiated under `parent` (a scene root when
    // null). Errors are logged and yield null; LastError() keeps the message.
    static GameObject* Instantiate(std::string_view resourcePath, GameObject* parent = nullptr,
                                   const InstantiateOptions& options = {});
    static GameObject* InstantiateJson(const Json& doc, std::string_view sourceName,
                                       GameObject* parent = nullptr, const InstantiateOptions& options = {});
    // The children of `doc` become scene roots (a scene file); returns false on error (nothing is kept).
    static bool InstantiateScene(const Json& doc, std::string_view sourceName);
    // A copy of a live object with its components and children under `parent` (a scene root when null),
    // built like a template: every object and field exists, references into the copied tree point at the
    // copies, then Awake runs where the copy is active. Each object keeps its name, active flag, layer and
    // local placement; the root is inactive when the original is or when options.active is false.
    static GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr,
                                   const InstantiateOptions& options = {});
    // The same for a component's object; returns the copy's counterpart of `original`.
    template <class T>
    requires std::is_base_of_v<Component, T>
    static T* Instantiate(const T& original, GameObject* parent = nullptr,
                          const InstantiateOptions& options = {}) {
        return static_cast<T*>(InstantiateComponent(original, parent, options));
    }
    static const std::string& LastError();
    // Parsed template documents are kept after the first load.
    static void ClearCache();

private:
    static Component* InstantiateComponent(const Component& original, GameObject* parent,
                                           const InstantiateOptions& options);
};

} // namespace engine
