#pragma once
// Templates: JSON trees of objects with their components and fields. Component types register by name with
// a field visitor; fields (pointers or Handles) can reference objects and components of the same template
// by path ({"ref": "Window/OkBtn:Button"}). Unknown components, wrong field types and dangling references
// are errors naming the template and the field.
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
template <class T, class Enable = void> struct FieldIO; // Read(FieldVisitor&, const Json&, T&) -> bool

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    // Reads field `name` when present; keeps the current value when absent.
    template <class T> void Field(const char* name, T& value) {
        if (const Json* j = Raw(name)) {
            PushPath(name);
            FieldIO<T>::Read(*this, *j, value);
            PopPath();
        }
    }
    // An enum stored as its integer value or as one of the given names.
    template <class E>
    requires std::is_enum_v<E>
    void EnumField(const char* name, E& value, std::initializer_list<std::pair<const char*, E>> names) {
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

    virtual const Json* Raw(const char* name) const = 0;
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
    static const std::string& LastError();
    // Parsed template documents are kept after the first load.
    static void ClearCache();
};

} // namespace engine
