/*
 * Maps the engine's opaque handles to GL objects, which are kept in separate tables for textures,
 * programs and render targets. Init has to succeed before drawing, since a core profile context
 * draws nothing without a bound vertex array. The cache fields mirror the state of one GL context,
 * so GL calls made on that context from outside the class leave them out of step with it.
 */
#pragma once
// The OpenGL ES 3.0 / GL 3.3 core RenderBackend. Keeps a small state cache so that consecutive draws of
// a frame only touch what changed.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "GlFunctions.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class GlBackend final : public RenderBackend {
public:
    static constexpr int kMaxTextureUnits = 8;

    enum class Screen : uint8_t { DefaultFramebuffer, Offscreen };
    // screenSize: the drawable size in pixels of the window (or of the offscreen screen).
    GlBackend(const GlFunctions& gl, bool desktopGl, Screen screen, std::function<IntSize()> screenSize);
    ~GlBackend() override;

    // Creates the shared objects (vertex array, buffers, white texel). False with *error on failure.
    bool Init(std::string* error);

    const char* Name() const override { return "gl"; }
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
    void Finish() override;
    std::vector<uint8_t> ReadPixels(RenderTargetHandle target, IntRect region) override;

private:
    // GL names are plain integers with no owner, so erasing a table entry frees nothing on the GL
    // side; that takes an explicit glDelete call with the context current.
    struct GlTexture {
        GLuint id = 0;
        int width = 0, height = 0;
        PixelFormat format = PixelFormat::RGBA8;
    };
    struct GlUniform {
        // -1 is what GL returns for a uniform it can't find, and the glUniform calls silently
        // ignore that location.
        GLint location = -1;
        GLenum type = 0;
    };
    struct GlProgram {
        GLuint id = 0;
        GLint viewProjection = -1;
        std::vector<GlUniform> uniforms;
        std::unordered_map<std::string, int> slots;
        // GL keeps uniform values per program, so the last matrix is remembered here rather than
        // once for the backend. It means nothing until viewProjectionSet is true.
        Mat4 lastViewProjection;
        bool viewProjectionSet = false;
    };
    struct GlTarget {
        GLuint fbo = 0;
        TextureHandle color;
        int width = 0, height = 0;
    };

    GLuint CompileStage(GLenum stage, const std::string& source, std::string* error);
    std::string AdaptSource(const std::string& source) const;
    void ApplySampling(TextureSettings settings);
    void BindTexture(int unit, GLuint texture);
    void BindFramebuffer(RenderTargetHandle target);
    void SetBlend(BlendMode blend);
    void SetScissor(IntRect rect);
    bool EnsureScreen();
    GLuint TextureId(TextureHandle handle) const;

    // Held by value, so the table given to the constructor need not outlive the backend.
    GlFunctions m_gl;
    bool m_desktop;
    Screen m_screen;
    std::function<IntSize()> m_screenSize;
    uint32_t m_nextId = 1;
    std::unordered_map<uint32_t, GlTexture> m_textures;
    std::unordered_map<uint32_t, GlProgram> m_programs;
    std::unordered_map<uint32_t, GlTarget> m_targets;
    GLuint m_vao = 0;
    GLuint m_vertexBuffer = 0;
    GLuint m_indexBuffer = 0;
    size_t m_vertexCapacity = 0; // bytes
    size_t m_indexCapacity = 0;  // bytes
    GLuint m_white = 0;
    GLuint m_screenFbo = 0; // offscreen screen
    GLuint m_screenColor = 0;
    IntSize m_screenFboSize;

    // State cache
    GLuint m_program = 0;
    GLuint m_boundTextures[kMaxTextureUnits] = {};
    int m_activeUnit = -1;
    // 0 is a real binding, the default framebuffer, so "unknown" needs another value for the first
    // bind to count as a change.
    GLuint m_framebuffer = UINT32_MAX;
    // An int rather than a BlendMode, so that -1 can stand for no mode set yet.
    int m_blend = -1;
    // A negative width or height is invalid in GL, so no usable rectangle compares equal to this
    // start value.
    IntRect m_viewport{-1, -1, -1, -1};
    IntRect m_scissor{-1, -1, -1, -1};
};

} // namespace engine
