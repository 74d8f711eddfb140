#pragma once
// The device interface under the sprite batcher. The GL implementation lives behind GraphicsContext;
// NullBackend records calls for tests that do not look at pixels.
//
// Pixel rows passed to and read from a backend are bottom-up (row 0 is texture space y = 0); the
// public helpers (Texture, Screenshot) convert from and to top-down images.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Mat4.h"
#include "engine/render/RenderTypes.h"

namespace engine {

// One vertex of the batcher's stream. 44 bytes; attribute locations are fixed for every shader:
// 0 a_position, 1 a_uv, 2 a_color, 3 a_local, 4 a_params.
struct SpriteVertex {
    float x, y;      // world position
    float u, v;      // texture coordinates (texture space, y-up)
    uint32_t color;  // RGBA8, byte order r, g, b, a: the vertex colour every shader multiplies by
    float lx, ly;    // position inside the sprite's own rectangle, 0..1 (effects centred on the sprite)
    float params[4]; // per-sprite material values routed through vertices (see Shader)
};
static_assert(sizeof(SpriteVertex) == 44);

enum class UniformKind : uint8_t { Float, Int, Vector, Texture };

// A material value bound to a shader's uniform slot. Vector also carries colours.
struct UniformValue {
    int slot = -1; // from RenderBackend::UniformSlot
    UniformKind kind = UniformKind::Float;
    float v[4] = {0, 0, 0, 0};
    TextureHandle texture;
};

struct ShaderSource {
    std::string name;
    std::string vertexSource;   // GLSL ES 3.00
    std::string fragmentSource; // GLSL ES 3.00
};

struct PassDesc {
    RenderTargetHandle target;
    IntRect viewport;                // pixels of the target; draws and clears stay inside it
    std::optional<Color> clearColor; // cleared inside the viewport when set
};

struct DrawCall {
    ShaderHandle shader;
    BlendMode blend = BlendMode::Alpha;
    TextureHandle mainTexture;      // unit 0, sampler "_MainTex"; none binds a white texel
    std::optional<IntRect> scissor; // target pixels; intersected with the pass viewport
    Mat4 viewProjection;            // uniform "u_viewProjection"
    std::span<const UniformValue> uniforms;
    uint32_t firstIndex = 0; // into the geometry set by SetGeometry
    uint32_t indexCount = 0;
};

struct BackendCounters {
    uint32_t drawCalls = 0;
    uint32_t vertices = 0; // uploaded
    uint32_t indices = 0;  // drawn
    uint32_t passes = 0;
    uint32_t textureUploads = 0;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* Name() const = 0;

    // [Textures]
    virtual TextureHandle CreateTexture(int width, int height, PixelFormat format, TextureSettings settings,
                                        const uint8_t* bottomUpPixels) = 0; // pixels may be null
    virtual void UpdateTexture(TextureHandle texture, IntRect region, const uint8_t* bottomUpPixels) = 0;
    virtual void SetTextureSettings(TextureHandle texture, TextureSettings settings) = 0;
    virtual void DestroyTexture(TextureHandle texture) = 0;

    // [Shaders] Null with a readable message in *error when compiling or linking fails.
    virtual ShaderHandle CreateShader(const ShaderSource& source, std::string* error) = 0;
    // Slot of a uniform of the shader, -1 when the shader has none of that name.
    virtual int UniformSlot(ShaderHandle shader, std::string_view name) = 0;
    virtual void DestroyShader(ShaderHandle shader) = 0;

    // [Render targets] An RGBA8 colour texture of the given size; *colorTexture receives it.
    virtual RenderTargetHandle CreateRenderTarget(int width, int height, TextureSettings settings,
                                                  TextureHandle* colorTexture) = 0;
    virtual void DestroyRenderTarget(RenderTargetHandle target) = 0;
    virtual IntSize TargetSize(RenderTargetHandle target) = 0;

    // [Drawing]
    virtual void BeginPass(const PassDesc& pass) = 0;
    // The vertices and indices the following draws refer to (replaces the previous geometry).
    virtual void SetGeometry(std::span<const SpriteVertex> vertices, std::span<const uint32_t> indices) = 0;
    virtual void Draw(const DrawCall& call) = 0;
    // Waits until every issued command has finished (benchmarks, readback).
    virtual void Finish() = 0;

    // [Readback] RGBA8 rows bottom-up; the region must lie inside the target.
    virtual std::vector<uint8_t> ReadPixels(RenderTargetHandle target, IntRect region) = 0;

    const BackendCounters& Counters() const { return m_counters; }
    void ResetCounters() { m_counters = {}; }

protected:
    BackendCounters m_counters;
};

} // namespace engine
