/*
 * Stores a material's property values and sorts them by how they reach the renderer: as vertex
 * parameters, as a tint, as a sprite rectangle or as shader uniforms. Names become small integer
 * ids through a registry shared by the whole process, and each material keeps its properties
 * sorted by id. The setters go through FindOrAdd, which fixes a property's role and type when it
 * is first added, and then Touch, which marks the cached uniform hash stale if needed. UniformHash
 * and SameUniforms tell whether two materials have equal uniforms, and CollectUniforms lists the
 * values to bind.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <mutex>
#include <unordered_map>

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

constexpr uint64_t kFnvOffset = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

// Takes the running hash as h, so calls can be chained over several fields; the result depends on
// the order in which they are fed.
uint64_t HashBytes(uint64_t h, const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) {
        h = (h ^ bytes[i]) * kFnvPrime;
    }
    return h;
}

// Number of floats in use in v. Textures count as 0, which makes the numeric getters return their
// fallback for them.
int ComponentCount(MaterialPropertyType type) {
    switch (type) {
    case MaterialPropertyType::Float:
    case MaterialPropertyType::Int:
        return 1;
    case MaterialPropertyType::Vector:
    case MaterialPropertyType::Color:
        return 4;
    case MaterialPropertyType::Texture:
        return 0;
    }
    return 0;
}

// An id is the index of its name in names. Entries are not removed, so ids and references to the
// strings stay valid for the life of the process. The mutex guards both containers.
struct PropertyRegistry {
    std::mutex mutex;
    std::vector<std::unique_ptr<std::string>> names; // stable addresses: the map's keys view them
    std::unordered_map<std::string_view, int> ids;
};

PropertyRegistry& Registry() {
    // Built on first use, so materials created during static initialisation elsewhere find it
    // ready.
    static PropertyRegistry s_registry;
    return s_registry;
}

// Looks a name up without registering it, so asking for an unknown property does not grow the
// registry.
int FindId(std::string_view name) {
    PropertyRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    auto it = registry.ids.find(name);
    return it == registry.ids.end() ? -1 : it->second;
}

} // namespace

// The shader may be null: properties then cannot become vertex or tint ones, and CollectUniforms
// gives an empty list.
Material::Material(std::string name, std::shared_ptr<const Shader> shader, BlendMode blend)
    : m_name(std::move(name)), m_shader(std::move(shader)), m_blend(blend) {}

std::shared_ptr<Material> Material::Clone() const {
    return std::make_shared<Material>(*this);
}

int Material::PropertyToId(std::string_view name) {
    PropertyRegistry& registry = Registry();
    // Held across both the search and the insertion; otherwise two threads could give one name two
    // ids.
    std::lock_guard lock(registry.mutex);
    if (auto it = registry.ids.find(name); it != registry.ids.end()) {
        return it->second;
    }
    const int id = static_cast<int>(registry.names.size());
    registry.names.push_back(std::make_unique<std::string>(name));
    // The key must view the stored string, not the argument, whose characters may be gone after
    // the call.
    registry.ids.emplace(*registry.names.back(), id);
    return id;
}

const std::string& Material::PropertyName(int id) {
    PropertyRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    static const std::string s_unknown;
    // The reference outlives the lock because the string has its own heap allocation, which stays
    // put when the vector grows. An id out of range gives the shared empty string.
    return id >= 0 && id < static_cast<int>(registry.names.size()) ? *registry.names[id] : s_unknown;
}

Material::Property* Material::Find(int id) {
    // Binary search, which relies on m_properties being sorted by id; FindOrAdd keeps that order.
    auto it = std::lower_bound(m_properties.begin(), m_properties.end(), id,
                               [](const Property& p, int value) { return p.id < value; });
    return it != m_properties.end() && it->id == id ? &*it : nullptr;
}

const Material::Property* Material::Find(int id) const {
    return const_cast<Material*>(this)->Find(id);
}

const Material::Property* Material::Find(std::string_view name) const {
    const int id = FindId(name);
    return id < 0 ? nullptr : Find(id);
}

// The type argument counts only when the property is new. An existing one keeps its type, so
// SetColor on a Vector property stores four floats and the type still reads Vector. The returned
// reference is good until the next insertion.
Material::Property& Material::FindOrAdd(int id, MaterialPropertyType type) {
    auto it = std::lower_bound(m_properties.begin(), m_properties.end(), id,
                               [](const Property& p, int value) { return p.id < value; });
    if (it != m_properties.end() && it->id == id) {
        return *it;
    }
    const std::string& name = PropertyName(id);
    Property property;
    property.id = id;
    property.type = type;
    // The first match decides: the sprite rectangle name, then the shader's vertex properties,
    // then its tint properties. What matches none keeps the default role.
    if (name == Shader::kUsedSpriteRect) {
        property.role = Role::SpriteRect;
    } else if (m_shader) {
        if (int index = m_shader->VertexPropertyIndex(name); index >= 0) {
            property.role = Role::Vertex;
            property.vertexIndex = static_cast<int8_t>(index);
        } else if (m_shader->IsTintProperty(name)) {
            property.role = Role::Tint;
        }
    }
    if (property.role == Role::Uniform) {
        m_hashDirty = true;
    }
    if (type == MaterialPropertyType::Color) {
        property.v[0] = property.v[1] = property.v[2] = property.v[3] = 1;
    }
    // Taken before the insertion, which invalidates the iterator.
    size_t offset = static_cast<size_t>(it - m_properties.begin());
    m_properties.insert(it, std::move(property));
    // Routes are indexes into m_properties, and the insertion moved later entries up by one: a
    // property at index 1 is at 2 after something is inserted before it.
    RebuildRoutes();
    return m_properties[offset];
}

void Material::RebuildRoutes() {
    std::fill(std::begin(m_vertexRoute), std::end(m_vertexRoute), -1);
    m_tintRoute.clear();
    m_spriteRectIndex = -1;
    for (size_t i = 0; i < m_properties.size(); ++i) {
        const Property& p = m_properties[i];
        switch (p.role) {
        case Role::Vertex:
            // The shader's index must be below 4, the number of routes VertexParams reads.
            m_vertexRoute[p.vertexIndex] = static_cast<int>(i);
            break;
        case Role::Tint:
            // Tint reads four components, so a tint property of another type gets no route.
            if (p.type == MaterialPropertyType::Color || p.type == MaterialPropertyType::Vector) {
                m_tintRoute.push_back(static_cast<int>(i));
            }
            break;
        case Role::SpriteRect:
            m_spriteRectIndex = static_cast<int>(i);
            break;
        case Role::Uniform:
            break;
        }
    }
}

// Vertex, tint and rectangle values are read afresh when asked for and are not part of the hash,
// so changing them leaves it valid.
void Material::Touch(const Property& property) {
    if (property.role == Role::Uniform) {
        m_hashDirty = true;
    }
}

void Material::SetFloat(int id, float value) {
    Property& p = FindOrAdd(id, MaterialPropertyType::Float);
    // A property created as Int stays whole: 2.7 is stored as 2.
    p.v[0] = p.type == MaterialPropertyType::Int ? static_cast<float>(static_cast<int>(value)) : value;
    Touch(p);
}

void Material::SetInt(int id, int value) {
    Property& p = FindOrAdd(id, MaterialPropertyType::Int);
    // Kept as a float like the other numbers, so integers beyond 16777216 in magnitude may be
    // rounded.
    p.v[0] = static_cast<float>(value);
    Touch(p);
}

void Material::SetVector(int id, Vec4 value) {
    Property& p = FindOrAdd(id, MaterialPropertyType::Vector);
    p.v[0] = value.x;
    p.v[1] = value.y;
    p.v[2] = value.z;
    p.v[3] = value.w;
    Touch(p);
}

void Material::SetColor(int id, Color value) {
    Property& p = FindOrAdd(id, MaterialPropertyType::Color);
    p.v[0] = value.r;
    p.v[1] = value.g;
    p.v[2] = value.b;
    p.v[3] = value.a;
    Touch(p);
}

void Material::SetTexture(int id, std::shared_ptr<Texture> texture) {
    Property& p = FindOrAdd(id, MaterialPropertyType::Texture);
    p.texture = std::move(texture);
    Touch(p);
}

float Material::GetFloat(std::string_view name, float fallback) const {
    const Property* p = Find(name);
    // Vectors and colors are accepted too and give their first component.
    return p && ComponentCount(p->type) > 0 ? p->v[0] : fallback;
}

int Material::GetInt(std::string_view name, int fallback) const {
    const Property* p = Find(name);
    return p && ComponentCount(p->type) > 0 ? static_cast<int>(p->v[0]) : fallback;
}

Vec4 Material::GetVector(std::string_view name, Vec4 fallback) const {
    const Property* p = Find(name);
    return p && ComponentCount(p->type) == 4 ? Vec4{p->v[0], p->v[1], p->v[2], p->v[3]} : fallback;
}

Color Material::GetColor(std::string_view name, Color fallback) const {
    const Property* p = Find(name);
    return p && ComponentCount(p->type) == 4 ? Color{p->v[0], p->v[1], p->v[2], p->v[3]} : fallback;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    const Property* p = Find(name);
    return p ? p->texture : nullptr;
}

bool Material::HasProperty(std::string_view name) const {
    return Find(name) != nullptr;
}

std::optional<MaterialPropertyType> Material::PropertyType(std::string_view name) const {
    const Property* p = Find(name);
    return p ? std::optional<MaterialPropertyType>(p->type) : std::nullopt;
}

// Names come in id order, that is, the order in which the process first registered them.
std::vector<std::string> Material::PropertyNames() const {
    std::vector<std::string> names;
    names.reserve(m_properties.size());
    for (const Property& p : m_properties) {
        names.push_back(PropertyName(p.id));
    }
    return names;
}

// Fills all four outputs, with 0 where no property is routed. If m_vertexRoute[2] is 5, out[2] is
// the first component of m_properties[5].
void Material::VertexParams(float out[4]) const {
    for (int i = 0; i < 4; ++i) {
        int index = m_vertexRoute[i];
        out[i] = index >= 0 ? m_properties[index].v[0] : 0.0f;
    }
}

Color Material::Tint() const {
    // White is the starting factor, so a material with no tint property leaves colours unchanged.
    Color tint = Color::White();
    for (int index : m_tintRoute) {
        const float* v = m_properties[index].v;
        tint = tint * Color{v[0], v[1], v[2], v[3]};
    }
    return tint;
}

std::optional<Vec4> Material::SpriteRect() const {
    if (m_spriteRectIndex < 0) {
        return std::nullopt;
    }
    const float* v = m_properties[m_spriteRectIndex].v;
    return Vec4{v[0], v[1], v[2], v[3]};
}

uint64_t Material::UniformHash() const {
    if (!m_hashDirty) {
        return m_uniformHash;
    }
    uint64_t h = kFnvOffset;
    // Walking in id order makes the hash independent of the order in which the properties were
    // set.
    for (const Property& p : m_properties) {
        if (p.role != Role::Uniform) {
            continue;
        }
        h = HashBytes(h, &p.id, sizeof(p.id));
        h = HashBytes(h, &p.type, sizeof(p.type));
        if (p.type == MaterialPropertyType::Texture) {
            // A texture counts by its handle id, and a null one as 0.
            uint32_t handle = p.texture ? p.texture->Handle().id : 0;
            h = HashBytes(h, &handle, sizeof(handle));
        } else {
            h = HashBytes(h, p.v, sizeof(p.v)); // unused components stay as initialised
        }
    }
    m_uniformHash = h;
    m_hashDirty = false;
    return h;
}

bool Material::SameUniforms(const Material& other) const {
    if (this == &other) {
        return true;
    }
    // The hash is a quick way to reject. Equal hashes can still come from different values, so the
    // loop below compares the properties themselves.
    if (m_shader != other.m_shader || UniformHash() != other.UniformHash()) {
        return false;
    }
    auto a = m_properties.begin();
    auto b = other.m_properties.begin();
    // Skips properties of other roles, so materials that differ just in tint or vertex parameters
    // still match.
    auto nextUniform = [](auto it, auto end) {
        while (it != end && it->role != Role::Uniform) {
            ++it;
        }
        return it;
    };
    while (true) {
        a = nextUniform(a, m_properties.end());
        b = nextUniform(b, other.m_properties.end());
        if (a == m_properties.end() || b == other.m_properties.end()) {
            // One list ending before the other means an extra uniform, hence a mismatch.
            return a == m_properties.end() && b == other.m_properties.end();
        }
        if (a->id != b->id || a->type != b->type) {
            return false;
        }
        if (a->type == MaterialPropertyType::Texture) {
            if (a->texture != b->texture) {
                return false;
            }
        } else if (std::memcmp(a->v, b->v, sizeof(a->v)) != 0) {
            return false;
        }
        ++a;
        ++b;
    }
}

void Material::CollectUniforms(std::vector<UniformValue>& out) const {
    // Cleared before the shader check, so the caller never sees values left from another material.
    out.clear();
    if (!m_shader) {
        return;
    }
    for (const Property& p : m_properties) {
        if (p.role != Role::Uniform) {
            continue;
        }
        // The slot is found by name on first use and kept in the property, which spares later
        // calls the string lookup.
        if (p.slot == kSlotUnresolved) {
            p.slot = m_shader->UniformSlot(PropertyName(p.id));
        }
        // A negative slot means there is nowhere to bind the value, so it is left out without an
        // error.
        if (p.slot < 0) {
            continue;
        }
        UniformValue value;
        value.slot = p.slot;
        switch (p.type) {
        case MaterialPropertyType::Float:
            value.kind = UniformKind::Float;
            break;
        case MaterialPropertyType::Int:
            value.kind = UniformKind::Int;
            break;
        case MaterialPropertyType::Vector:
        case MaterialPropertyType::Color:
            value.kind = UniformKind::Vector;
            break;
        case MaterialPropertyType::Texture:
            value.kind = UniformKind::Texture;
            value.texture = p.texture ? p.texture->Handle() : TextureHandle{};
            break;
        }
        // Int values are handed over as floats as well; kind tells them apart.
        std::memcpy(value.v, p.v, sizeof(value.v));
        out.push_back(value);
    }
}

} // namespace engine
