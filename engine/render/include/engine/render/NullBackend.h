#pragma once
// A RenderBackend without a device: it keeps the state it is given and records every pass and draw,
// so batching and material code can be tested without a GL context.
#include <map>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class NullBackend final : public RenderBackend {
public:
    struct TextureRecord {
        int width = 0, height = 0;
        PixelFormat format = PixelFormat::RGBA8;
        TextureSettings settings;
        std::vector<uint8_t> pixels; // bottom-up, as given
        int updates = 0;
        IntRect lastUpdate;
    };
    struct ShaderRecord {
        ShaderSource source;
        std::map<std::string, int, std::less<>> slots; // every name asked for gets a slot
    };
    struct DrawRecord {
        DrawCall call;                      // uniforms span not valid after the draw: see uniforms
        std::vector<UniformValue> uniforms; // copied
        RenderTargetHandle target;          // of the pass it was drawn in
        std::vector<SpriteVertex> vertices; // the vertices its indices refer to, in index order
    };

    explicit NullBackend(IntSize screenSize = {540, 960}) : m_screenSize(screenSize) {}

    const char* Name() const override { return "null"; }
    TextureHandle CreateTexture(int width, int height, PixelFormat format, TextureSettings settings,
                                const uint8_t* bottomUpPixels) override;
    void UpdateTexture(TextureHandle texture, IntRect region, const uint8_t* bottomUpPixels) override;
    void SetTextureSettings(TextureHandle texture, TextureSettings settings) override;
    void DestroyTexture(TextureHandle texture) override;
    ShaderHandle CreateShader(const ShaderSource& source, std::string* error) override;
    int UniformSlot(ShaderHandle shader, std::string_view name) override;
    void DestroyShader(ShaderHandle shader) override;
    RenderTargetHandle CreateRenderTarget(int width, int height, TextureSettings settings,
                                          TextureHandle* colorTexture) override;
    void DestroyRenderTarget(RenderTargetHandle target) override;
    IntSize TargetSize(RenderTargetHandle target) override;
    void BeginPass(const PassDesc& pass) override;
    void SetGeometry(std::span<const SpriteVertex> vertices, std::span<const uint32_t> indices) override;
    void Draw(const DrawCall& call) override;
    void Finish() override {}
    std::vector<uint8_t> ReadPixels(RenderTargetHandle target, IntRect region) override; // zeros

    // Makes CreateShader fail for the shader of that name with the message (error reporting tests).
    void FailShader(std::string name, std::string message) {
        m_failing[std::move(name)] = std::move(message);
    }
    void SetScreenSize(IntSize size) { m_screenSize = size; }

    const std::vector<PassDesc>& Passes() const { return m_passes; }
    const std::vector<DrawRecord>& Draws() const { return m_draws; }
    const TextureRecord* FindTexture(TextureHandle texture) const;
    const ShaderRecord* FindShader(ShaderHandle shader) const;
    size_t LiveTextures() const { return m_textures.size(); }
    size_t LiveShaders() const { return m_shaders.size(); }
    size_t LiveTargets() const { return m_targets.size(); }
    // Forgets recorded passes and draws (state stays).
    void ClearRecords();

private:
    struct TargetRecord {
        int width = 0, height = 0;
        TextureHandle color;
    };
    uint32_t m_nextId = 1;
    IntSize m_screenSize;
    std::map<uint32_t, TextureRecord> m_textures;
    std::map<uint32_t, ShaderRecord> m_shaders;
    std::map<uint32_t, TargetRecord> m_targets;
    std::map<std::string, std::string> m_failing;
    std::vector<PassDesc> m_passes;
    std::vector<DrawRecord> m_draws;
    RenderTargetHandle m_currentTarget;
    std::vector<SpriteVertex> m_vertices;
    std::vector<uint32_t> m_indices;
};

} // namespace engine
