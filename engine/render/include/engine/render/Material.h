#pragma once
// A shader with property values and a blend mode. Materials are named resources shared by every
// renderer that uses them; a renderer that animates a property takes its own copy with Clone().
// Property names are the shader's uniform names; setting a property the material lacks adds it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Shader;
class Texture;

enum class MaterialPropertyType : uint8_t { Float, Int, Vector, Color, Texture };

class Material {
public:
    Material(std::string name, std::shared_ptr<const Shader> shader, BlendMode blend = BlendMode::Alpha);

    // An independent copy (textures and shader shared) named after the original.
    std::shared_ptr<Material> Clone() const;

    const std::string& Name() const { return m_name; }
    const std::shared_ptr<const Shader>& GetShader() const { return m_shader; }
    BlendMode Blend() const { return m_blend; }
    void SetBlend(BlendMode blend) { m_blend = blend; }

    // Property ids: each name is interned once per process (thread-safe), so code that sets a property
    // every frame can skip the string work. Ids are only meaningful inside one process.
    static int PropertyToId(std::string_view name);
    static const std::string& PropertyName(int id);

    // Numbers convert between float and int properties, so a property keeps the type it was declared with.
    void SetFloat(int id, float value);
    void SetInt(int id, int value);
    void SetVector(int id, Vec4 value);
    void SetColor(int id, Color value);
    void SetTexture(int id, std::shared_ptr<Texture> texture);
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToId(name), value); }
    void SetInt(std::string_view name, int value) { SetInt(PropertyToId(name), value); }
    void SetVector(std::string_view name, Vec4 value) { SetVector(PropertyToId(name), value); }
    void SetColor(std::string_view name, Color value) { SetColor(PropertyToId(name), value); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
        SetTexture(PropertyToId(name), std::move(texture));
    }

    // Missing properties read as the fallback.
    float GetFloat(std::string_view name, float fallback = 0) const;
    int GetInt(std::string_view name, int fallback = 0) const;
    Vec4 GetVector(std::string_view name, Vec4 fallback = {}) const;
    Color GetColor(std::string_view name, Color fallback = Color::White()) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const;
    std::optional<MaterialPropertyType> PropertyType(std::string_view name) const;
    std::vector<std::string> PropertyNames() const;

    // [Batching] What the batcher reads per sprite and per batch.
    // The shader's vertex properties (a_params), zero where absent.
    void VertexParams(float out[4]) const;
    // Product of the shader's tint properties (white without any).
    Color Tint() const;
    // "_UsedSpriteRect" when the material has it.
    std::optional<Vec4> SpriteRect() const;
    // Identity of the uniform part: materials with equal hashes and SameUniforms() draw in one batch.
    uint64_t UniformHash() const;
    bool SameUniforms(const Material& other) const;
    // Uniform values resolved to the shader's slots (properties the shader lacks are left out).
    void CollectUniforms(std::vector<UniformValue>& out) const;

private:
    enum class Role : uint8_t { Uniform, Vertex, Tint, SpriteRect };
    static constexpr int kSlotUnresolved = -2;
    struct Property {
        int id = -1;
        MaterialPropertyType type = MaterialPropertyType::Float;
        Role role = Role::Uniform;
        int8_t vertexIndex = -1;
        float v[4] = {0, 0, 0, 0};
        std::shared_ptr<Texture> texture;
        mutable int slot = kSlotUnresolved;
    };

    Property* Find(int id);
    const Property* Find(int id) const;
    const Property* Find(std::string_view name) const;
    Property& FindOrAdd(int id, MaterialPropertyType type);
    void Touch(const Property& property);
    void RebuildRoutes();

    std::string m_name;
    std::shared_ptr<const Shader> m_shader;
    BlendMode m_blend;
    std::vector<Property> m_properties;      // sorted by name
    int m_vertexRoute[4] = {-1, -1, -1, -1}; // property index per a_params component
    std::vector<int> m_tintRoute;
    int m_spriteRectIndex = -1;
    mutable uint64_t m_uniformHash = 0;
    mutable bool m_hashDirty = true;
};

} // namespace engine
