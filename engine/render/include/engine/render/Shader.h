#pragma once
// A compiled shader program plus how material properties reach it. Most properties become uniforms;
// the ones a shader lists as vertex properties travel in the vertex stream (a_params.xyzw), and tint
// properties (colours) are multiplied into the vertex colour. Both kinds therefore differ per sprite
// without splitting a batch. "_UsedSpriteRect" is always consumed on the CPU: it maps texture
// coordinates into the sprite's own 0..1 space (a_local).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

struct ShaderBindings {
    std::vector<std::string> vertexProperties; // at most kMaxVertexProperties, in a_params order
    std::vector<std::string> tintProperties;   // colour properties multiplied into the vertex colour
};

class Shader {
public:
    static constexpr int kMaxVertexProperties = 4;
    static constexpr std::string_view kUsedSpriteRect = "_UsedSpriteRect";
    static constexpr std::string_view kMainTexture = "_MainTex";

    // Null with the reason in *error (compile or link log, or bad bindings).
    static std::shared_ptr<Shader> Compile(RenderBackend& backend, const ShaderSource& source,
                                           ShaderBindings bindings, std::string* error);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& Name() const { return m_name; }
    ShaderHandle Handle() const { return m_handle; }
    const ShaderBindings& Bindings() const { return m_bindings; }
    // 0..3 for a vertex property, -1 otherwise.
    int VertexPropertyIndex(std::string_view property) const;
    bool IsTintProperty(std::string_view property) const;
    // Backend uniform slot, -1 when the program does not use a uniform of that name.
    int UniformSlot(std::string_view name) const;

private:
    Shader(RenderBackend& backend, std::string name, ShaderHandle handle, ShaderBindings bindings);

    RenderBackend* m_backend;
    std::string m_name;
    ShaderHandle m_handle;
    ShaderBindings m_bindings;
};

} // namespace engine
