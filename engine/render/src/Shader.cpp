/*
 * Compiles a shader through a backend and keeps the handle together with the bindings that say
 * which properties travel per vertex. Compile checks the bindings before it calls the device, so a
 * rejected set leaves nothing to release.
 */
#include "engine/render/Shader.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Shader> Shader::Compile(RenderBackend& backend, const ShaderSource& source,
                                        ShaderBindings bindings, std::string* error) {
    if (bindings.vertexProperties.size() > static_cast<size_t>(kMaxVertexProperties)) {
        if (error) {
            *error = "more than " + std::to_string(kMaxVertexProperties) + " vertex properties";
        }
        return nullptr;
    }
    // The sprite rect and the tint already have their own way into the vertex, so a property bound
    // there may not take a vertex property slot as well.
    for (const std::string& name : bindings.vertexProperties) {
        if (name == kUsedSpriteRect ||
            std::find(bindings.tintProperties.begin(), bindings.tintProperties.end(), name) !=
                bindings.tintProperties.end()) {
            if (error) {
                *error = "property " + name + " cannot travel per vertex twice";
            }
            return nullptr;
        }
    }
    ShaderHandle handle = backend.CreateShader(source, error);
    if (!handle) {
        return nullptr;
    }
    return std::shared_ptr<Shader>(new Shader(backend, source.name, handle, std::move(bindings)));
}

Shader::Shader(RenderBackend& backend, std::string name, ShaderHandle handle, ShaderBindings bindings)
    : m_backend(&backend), m_name(std::move(name)), m_handle(handle), m_bindings(std::move(bindings)) {}

Shader::~Shader() {
    // The backend must still be alive here, as only a plain pointer to it is kept. Compile
    // constructs a shader only with a valid handle.
    m_backend->DestroyShader(m_handle);
}

// The index is the position in the bindings list, so the list's order matters. Compile's limit
// keeps it below kMaxVertexProperties; -1 means the property is not sent per vertex.
int Shader::VertexPropertyIndex(std::string_view property) const {
    const auto& list = m_bindings.vertexProperties;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == property) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Shader::IsTintProperty(std::string_view property) const {
    const auto& list = m_bindings.tintProperties;
    return std::find(list.begin(), list.end(), property) != list.end();
}

int Shader::UniformSlot(std::string_view name) const {
    return m_backend->UniformSlot(m_handle, name);
}

} // namespace engine
