/*
 * Stands in for a graphics device by keeping everything in memory: textures, shaders and targets
 * are records in maps, while passes and draws are appended to lists for later inspection. The
 * three kinds of resource take their ids from one shared counter, so a texture and a shader
 * created here never share a number. Call order carries state: BeginPass sets the target and
 * SetGeometry the vertices and indices that later Draw calls resolve. Draw copies what it resolves
 * into its record, so a record keeps its meaning after the geometry is replaced.
 */
#include "engine/render/NullBackend.h"

#include <cstring>

namespace engine {

TextureHandle NullBackend::CreateTexture(int width, int height, PixelFormat format, TextureSettings settings,
                                         const uint8_t* bottomUpPixels) {
    TextureRecord record;
    record.width = width;
    record.height = height;
    record.format = format;
    record.settings = settings;
    // The buffer length also decides how many bytes are copied from the caller: 4x2 at 4 bytes per
    // pixel reads 32. Without pixels the texture stays all zero.
    record.pixels.assign(static_cast<size_t>(width) * height * BytesPerPixel(format), 0);
    if (bottomUpPixels) {
        std::memcpy(record.pixels.data(), bottomUpPixels, record.pixels.size());
    }
    uint32_t id = m_nextId++;
    m_textures.emplace(id, std::move(record));
    ++m_counters.textureUploads;
    return TextureHandle{id};
}

void NullBackend::UpdateTexture(TextureHandle texture, IntRect region, const uint8_t* bottomUpPixels) {
    auto it = m_textures.find(texture.id);
    if (it == m_textures.end()) {
        return;
    }
    TextureRecord& record = it->second;
    const int bpp = BytesPerPixel(record.format);
    for (int row = 0; row < region.height; ++row) {
        // Source rows are tightly packed, while destination rows are a full texture width apart.
        // For a region at x 1, y 2 in a texture 8 wide with 4 bytes per pixel, row 0 lands at byte
        // (2 * 8 + 1) * 4 = 68.
        std::memcpy(record.pixels.data() +
                        (static_cast<size_t>(region.y + row) * record.width + region.x) * bpp,
                    bottomUpPixels + static_cast<size_t>(row) * region.width * bpp,
                    static_cast<size_t>(region.width) * bpp);
    }
    ++record.updates;
    record.lastUpdate = region;
    ++m_counters.textureUploads;
}

void NullBackend::SetTextureSettings(TextureHandle texture, TextureSettings settings) {
    auto it = m_textures.find(texture.id);
    if (it != m_textures.end()) {
        it->second.settings = settings;
    }
}

void NullBackend::DestroyTexture(TextureHandle texture) {
    m_textures.erase(texture.id);
}

ShaderHandle NullBackend::CreateShader(const ShaderSource& source, std::string* error) {
    // A source whose name is in m_failing fails with the text stored there, before an id is used
    // up.
    if (auto it = m_failing.find(source.name); it != m_failing.end()) {
        if (error) {
            *error = it->second;
        }
        return {};
    }
    uint32_t id = m_nextId++;
    m_shaders.emplace(id, ShaderRecord{source, {}});
    return ShaderHandle{id};
}

// Slots are handed out on first request, numbered by how many names the shader already has: the
// first name gets 0, the second 1, and asking again returns the same number. A known shader
// therefore accepts any name; -1 means the shader itself is unknown.
int NullBackend::UniformSlot(ShaderHandle shader, std::string_view name) {
    auto it = m_shaders.find(shader.id);
    if (it == m_shaders.end()) {
        return -1;
    }
    auto& slots = it->second.slots;
    if (auto found = slots.find(name); found != slots.end()) {
        return found->second;
    }
    int slot = static_cast<int>(slots.size());
    slots.emplace(std::string(name), slot);
    return slot;
}

void NullBackend::DestroyShader(ShaderHandle shader) {
    m_shaders.erase(shader.id);
}

RenderTargetHandle NullBackend::CreateRenderTarget(int width, int height, TextureSettings settings,
                                                   TextureHandle* colorTexture) {
    // Going through CreateTexture gives the colour texture its own id and counts as an upload. If
    // the next id is 5, the texture becomes 5 and the target 6.
    TextureHandle color = CreateTexture(width, height, PixelFormat::RGBA8, settings, nullptr);
    uint32_t id = m_nextId++;
    m_targets.emplace(id, TargetRecord{width, height, color});
    if (colorTexture) {
        *colorTexture = color;
    }
    return RenderTargetHandle{id};
}

void NullBackend::DestroyRenderTarget(RenderTargetHandle target) {
    auto it = m_targets.find(target.id);
    if (it != m_targets.end()) {
        // The target owns its colour texture. Its handle is read from the record, so the texture
        // has to go before the record is erased.
        DestroyTexture(it->second.color);
        m_targets.erase(it);
    }
}

IntSize NullBackend::TargetSize(RenderTargetHandle target) {
    if (target.IsScreen()) {
        return m_screenSize;
    }
    auto it = m_targets.find(target.id);
    // An unknown target reports a default IntSize rather than failing.
    return it == m_targets.end() ? IntSize{} : IntSize{it->second.width, it->second.height};
}

void NullBackend::BeginPass(const PassDesc& pass) {
    m_passes.push_back(pass);
    m_currentTarget = pass.target;
    ++m_counters.passes;
}

void NullBackend::SetGeometry(std::span<const SpriteVertex> vertices, std::span<const uint32_t> indices) {
    // The data is copied, so the caller's spans need not outlive this call. Each call replaces the
    // previous geometry, while the vertex counter keeps adding up.
    m_vertices.assign(vertices.begin(), vertices.end());
    m_indices.assign(indices.begin(), indices.end());
    m_counters.vertices += static_cast<uint32_t>(vertices.size());
}

void NullBackend::Draw(const DrawCall& call) {
    DrawRecord record;
    record.call = call;
    // The uniforms are kept in record.uniforms alone; the stored call is emptied of them so that
    // it does not refer to the caller's data.
    record.call.uniforms = {};
    record.uniforms.assign(call.uniforms.begin(), call.uniforms.end());
    record.target = m_currentTarget;
    // Indices are resolved to vertices now, because the next SetGeometry overwrites both buffers.
    // A range past the end is cut short and an index without a vertex is skipped: first 6, count 6
    // with 9 stored indices reads 6 to 8, yet the index counter still grows by 6.
    for (uint32_t i = call.firstIndex; i < call.firstIndex + call.indexCount && i < m_indices.size(); ++i) {
        uint32_t index = m_indices[i];
        if (index < m_vertices.size()) {
            record.vertices.push_back(m_vertices[index]);
        }
    }
    m_draws.push_back(std::move(record));
    ++m_counters.drawCalls;
    m_counters.indices += call.indexCount;
}

std::vector<uint8_t> NullBackend::ReadPixels(RenderTargetHandle, IntRect region) {
    // Negative sizes count as zero, since converting them to size_t would ask for a huge buffer.
    return std::vector<uint8_t>(static_cast<size_t>(region.width > 0 ? region.width : 0) *
                                    (region.height > 0 ? region.height : 0) * 4,
                                0);
}

// The pointer refers to the stored record, so it must not be used after the texture is destroyed.
const NullBackend::TextureRecord* NullBackend::FindTexture(TextureHandle texture) const {
    auto it = m_textures.find(texture.id);
    return it == m_textures.end() ? nullptr : &it->second;
}

const NullBackend::ShaderRecord* NullBackend::FindShader(ShaderHandle shader) const {
    auto it = m_shaders.find(shader.id);
    return it == m_shaders.end() ? nullptr : &it->second;
}

void NullBackend::ClearRecords() {
    // Only the history is dropped: counters, resources, geometry and the current target stay.
    m_passes.clear();
    m_draws.clear();
}

} // namespace engine
