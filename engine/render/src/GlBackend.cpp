/*
 * Carries out the sprite renderer's texture, shader, render-target and drawing requests on OpenGL,
 * either desktop 3.3 or ES 3.0. Callers hold integer handles, which maps translate to GL objects.
 * A frame goes BeginPass, SetGeometry, then Draw calls that pick index ranges from the uploaded
 * geometry. Bindings, blend mode, scissor and viewport are mirrored in members to skip redundant
 * GL calls, so code that changes GL state directly must keep those mirrors in step. The GL context
 * has to be current for all of this, the destructor included.
 */
#include "GlBackend.h"

#include <cstring>

#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace engine {

// [Attribute layout] Fixed for every program (bound before linking).
namespace {
// One vertex input. Init uses the table to describe the vertex buffer and CreateShader uses it to
// assign locations, so one vertex array serves all programs.
struct Attribute {
    GLuint location;
    const char* name;
    GLint size;
    GLenum type;
    GLboolean normalized;
    size_t offset;
};
// Must match SpriteVertex and the names in the shaders. The colour is four normalized bytes, so
// 255 arrives in the shader as 1.0.
constexpr Attribute kAttributes[] = {
    {0, "a_position", 2, GL_FLOAT, GL_FALSE, offsetof(SpriteVertex, x)},
    {1, "a_uv", 2, GL_FLOAT, GL_FALSE, offsetof(SpriteVertex, u)},
    {2, "a_color", 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(SpriteVertex, color)},
    {3, "a_local", 2, GL_FLOAT, GL_FALSE, offsetof(SpriteVertex, lx)},
    {4, "a_params", 4, GL_FLOAT, GL_FALSE, offsetof(SpriteVertex, params)},
};
// This uniform and the main texture are handled by the backend itself and get no slot, so
// materials cannot set them through UniformSlot.
constexpr const char* kViewProjectionUniform = "u_viewProjection";
constexpr const char* kMainTextureUniform = "_MainTex";
constexpr const char* kEsVersionLine = "#version 300 es";
constexpr const char* kDesktopVersionLine = "#version 330 core";

GLint ToGlFilter(TextureFilter filter) {
    return filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
}

// Clamp leaves the switch and shares the final return, which also gives values outside the enum a
// defined result.
GLint ToGlWrap(TextureWrap wrap) {
    switch (wrap) {
    case TextureWrap::Repeat:
        return GL_REPEAT;
    case TextureWrap::Mirror:
        return GL_MIRRORED_REPEAT;
    case TextureWrap::Clamp:
        break;
    }
    return GL_CLAMP_TO_EDGE;
}
} // namespace

// [Construction]
GlBackend::GlBackend(const GlFunctions& gl, bool desktopGl, Screen screen,
                     std::function<IntSize()> screenSize)
    : m_gl(gl), m_desktop(desktopGl), m_screen(screen), m_screenSize(std::move(screenSize)) {}

GlBackend::~GlBackend() {
    for (auto& [id, program] : m_programs) {
        m_gl.glDeleteProgram(program.id);
    }
    // Just the framebuffers go here; the targets' colour textures are in m_textures and are
    // deleted by the next loop.
    for (auto& [id, target] : m_targets) {
        m_gl.glDeleteFramebuffers(1, &target.fbo);
    }
    for (auto& [id, texture] : m_textures) {
        m_gl.glDeleteTextures(1, &texture.id);
    }
    if (m_screenFbo) {
        m_gl.glDeleteFramebuffers(1, &m_screenFbo);
        m_gl.glDeleteTextures(1, &m_screenColor);
    }
    m_gl.glDeleteTextures(1, &m_white);
    m_gl.glDeleteBuffers(1, &m_vertexBuffer);
    m_gl.glDeleteBuffers(1, &m_indexBuffer);
    m_gl.glDeleteVertexArrays(1, &m_vao);
}

bool GlBackend::Init(std::string* error) {
    // Rows are packed without padding. With GL's default alignment of 4, an R8 image 5 pixels wide
    // would be read as if each row took 8 bytes.
    m_gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    m_gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    m_gl.glGenVertexArrays(1, &m_vao);
    m_gl.glGenBuffers(1, &m_vertexBuffer);
    m_gl.glGenBuffers(1, &m_indexBuffer);
    // The vertex array has to be bound first because it records the index buffer binding and the
    // attribute pointers, and each pointer captures the vertex buffer bound at that moment.
    m_gl.glBindVertexArray(m_vao);
    m_gl.glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    m_gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    for (const Attribute& a : kAttributes) {
        m_gl.glEnableVertexAttribArray(a.location);
        m_gl.glVertexAttribPointer(a.location, a.size, a.type, a.normalized, sizeof(SpriteVertex),
                                   reinterpret_cast<const void*>(a.offset));
    }
    // A single white texel, bound wherever no texture is given or a handle is unknown; multiplying
    // by it leaves the vertex colour unchanged.
    const uint8_t white[4] = {255, 255, 255, 255};
    m_gl.glGenTextures(1, &m_white);
    BindTexture(0, m_white);
    m_gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    ApplySampling({TextureFilter::Nearest, TextureWrap::Clamp});
    m_gl.glDisable(GL_DEPTH_TEST);
    m_gl.glDisable(GL_CULL_FACE);
    m_gl.glEnable(GL_SCISSOR_TEST); // every draw and clear stays inside its pass's viewport
    if (m_screen == Screen::Offscreen && !EnsureScreen()) {
        if (error) {
            *error = "cannot create the offscreen framebuffer";
        }
        return false;
    }
    // GL keeps an error flag until it is read, so one check covers all the set-up calls above.
    if (GLenum code = m_gl.glGetError(); code != GL_NO_ERROR) {
        if (error) {
            *error = Format("GL error 0x{0} during set-up", code);
        }
        return false;
    }
    return true;
}

// [State cache]
void GlBackend::BindTexture(int unit, GLuint texture) {
    // The active unit is compared too, not just the texture: callers go on to upload or set
    // parameters, and those calls act on whichever unit is active.
    if (m_boundTextures[unit] == texture && m_activeUnit == unit) {
        return;
    }
    if (m_activeUnit != unit) {
        m_gl.glActiveTexture(GL_TEXTURE0 + unit);
        m_activeUnit = unit;
    }
    if (m_boundTextures[unit] != texture) {
        m_gl.glBindTexture(GL_TEXTURE_2D, texture);
        m_boundTextures[unit] = texture;
    }
}

// Acts on the texture bound to the active unit, so BindTexture must come first. The minifying
// filter has to be set even for defaults, since GL's own default expects mipmaps and a texture
// without them would be incomplete.
void GlBackend::ApplySampling(TextureSettings settings) {
    m_gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, ToGlFilter(settings.filter));
    m_gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, ToGlFilter(settings.filter));
    m_gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, ToGlWrap(settings.wrap));
    m_gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, ToGlWrap(settings.wrap));
}

void GlBackend::BindFramebuffer(RenderTargetHandle target) {
    GLuint fbo = 0;
    if (target.IsScreen()) {
        fbo = m_screen == Screen::Offscreen ? m_screenFbo : 0;
    } else if (auto it = m_targets.find(target.id); it != m_targets.end()) {
        fbo = it->second.fbo;
    }
    // m_framebuffer mirrors the GL binding; EnsureScreen and CreateRenderTarget bind directly and
    // therefore update it themselves.
    if (fbo != m_framebuffer) {
        m_gl.glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        m_framebuffer = fbo;
    }
}

void GlBackend::SetBlend(BlendMode blend) {
    if (m_blend == static_cast<int>(blend)) {
        return;
    }
    if (blend == BlendMode::Opaque) {
        m_gl.glDisable(GL_BLEND);
    } else {
        // Blending needs enabling just when it was off (Opaque) or no mode has been set yet
        // (negative); between two blended modes only the factors change.
        if (m_blend < 0 || m_blend == static_cast<int>(BlendMode::Opaque)) {
            m_gl.glEnable(GL_BLEND);
        }
        m_gl.glBlendEquation(GL_FUNC_ADD);
        // Alpha goes "over" in every mode, so a render target keeps a usable coverage channel.
        switch (blend) {
        case BlendMode::Alpha:
            // Colour is weighted by source alpha, but alpha itself uses GL_ONE so that it is not
            // multiplied by itself: source 0.25 over target 0.5 gives 0.25 + 0.5 * 0.75 = 0.625.
            m_gl.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Premultiplied:
            // The colour already contains its alpha, so it is added at full weight.
            m_gl.glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            // The alpha factors GL_ZERO, GL_ONE leave the target's alpha as it was, so a glow adds
            // light without adding coverage.
            m_gl.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
        // The target colour is scaled by src + 1 - srcAlpha: a source colour of 0.25 with alpha
        // 0.5 scales it by 0.75.
        case BlendMode::Multiply:
            // dst * src where the source is opaque, dst where it is transparent.
            m_gl.glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Opaque:
            break;
        }
    }
    m_blend = static_cast<int>(blend);
}

void GlBackend::SetScissor(IntRect rect) {
    if (rect == m_scissor) {
        return;
    }
    m_gl.glScissor(rect.x, rect.y, rect.width, rect.height);
    m_scissor = rect;
}

// Creates the offscreen screen on first use and reallocates its texture when the size changes,
// which discards the picture; with an unchanged size it costs one comparison. Returns false if GL
// reports the framebuffer incomplete.
bool GlBackend::EnsureScreen() {
    IntSize size = m_screenSize ? m_screenSize() : IntSize{};
    // An attachment without area would make the framebuffer incomplete, so the smallest screen is
    // one pixel.
    if (size.width <= 0 || size.height <= 0) {
        size = {1, 1};
    }
    if (m_screenFbo && size == m_screenFboSize) {
        return true;
    }
    if (!m_screenFbo) {
        m_gl.glGenFramebuffers(1, &m_screenFbo);
        m_gl.glGenTextures(1, &m_screenColor);
    }
    BindTexture(0, m_screenColor);
    m_gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                      nullptr);
    ApplySampling({TextureFilter::Nearest, TextureWrap::Clamp});
    m_gl.glBindFramebuffer(GL_FRAMEBUFFER, m_screenFbo);
    // The direct bind above bypasses BindFramebuffer, so the mirror is updated by hand.
    m_framebuffer = m_screenFbo;
    m_gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_screenColor, 0);
    m_screenFboSize = size;
    return m_gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// An unknown or destroyed handle resolves to the white texture, so a draw that uses it still has
// something valid to sample.
GLuint GlBackend::TextureId(TextureHandle handle) const {
    auto it = m_textures.find(handle.id);
    return it == m_textures.end() ? m_white : it->second.id;
}

// [Textures]
TextureHandle GlBackend::CreateTexture(int width, int height, PixelFormat format, TextureSettings settings,
                                       const uint8_t* bottomUpPixels) {
    GlTexture texture;
    texture.width = width;
    texture.height = height;
    texture.format = format;
    m_gl.glGenTextures(1, &texture.id);
    BindTexture(0, texture.id);
    // R8 stores one byte per pixel and arrives in the shader as (r, 0, 0, 1), so a shader has to
    // read coverage from the red channel.
    if (format == PixelFormat::R8) {
        m_gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE,
                          bottomUpPixels);
    } else {
        m_gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                          bottomUpPixels);
    }
    ApplySampling(settings);
    if (GLenum code = m_gl.glGetError(); code != GL_NO_ERROR) {
        Log::Error(Format("[GlBackend::CreateTexture] GL error {0} for {1}x{2}", code, width, height));
        m_gl.glDeleteTextures(1, &texture.id);
        // Deleting a bound texture makes GL bind 0 in its place. The mirror must follow, or a new
        // texture given the same GL name would be taken as already bound.
        m_boundTextures[0] = 0;
        return {};
    }
    // Textures, shaders and targets draw ids from one counter, separate from GL names. GL reuses
    // names after deletion, while a stale handle here simply fails its lookup.
    uint32_t id = m_nextId++;
    m_textures.emplace(id, texture);
    ++m_counters.textureUploads;
    return TextureHandle{id};
}

void GlBackend::UpdateTexture(TextureHandle handle, IntRect region, const uint8_t* bottomUpPixels) {
    auto it = m_textures.find(handle.id);
    if (it == m_textures.end()) {
        return;
    }
    BindTexture(0, it->second.id);
    // The transfer format follows the texture's storage, so the caller supplies 1 byte per pixel
    // for R8 and 4 otherwise.
    GLenum format = it->second.format == PixelFormat::R8 ? GL_RED : GL_RGBA;
    m_gl.glTexSubImage2D(GL_TEXTURE_2D, 0, region.x, region.y, region.width, region.height, format,
                         GL_UNSIGNED_BYTE, bottomUpPixels);
    ++m_counters.textureUploads;
}

void GlBackend::SetTextureSettings(TextureHandle handle, TextureSettings settings) {
    auto it = m_textures.find(handle.id);
    if (it == m_textures.end()) {
        return;
    }
    // Sampling settings belong to the texture object, so they hold for later draws without being
    // applied again.
    BindTexture(0, it->second.id);
    ApplySampling(settings);
}

void GlBackend::DestroyTexture(TextureHandle handle) {
    auto it = m_textures.find(handle.id);
    if (it == m_textures.end()) {
        return;
    }
    // GL drops a deleted texture from each unit it is bound to, so every matching entry is
    // cleared; otherwise a reused name would skip its bind.
    for (GLuint& bound : m_boundTextures) {
        if (bound == it->second.id) {
            bound = 0;
        }
    }
    m_gl.glDeleteTextures(1, &it->second.id);
    m_textures.erase(it);
}

// [Shaders]
std::string GlBackend::AdaptSource(const std::string& source) const {
    if (!m_desktop) {
        return source;
    }
    // GLSL 3.30 accepts the ES 3.00 language used here (precision qualifiers are ignored).
    std::string out = source;
    // Shaders are written for ES, and a desktop context needs its own version line. A source
    // without the ES line goes to the compiler unchanged.
    if (size_t at = out.find(kEsVersionLine); at != std::string::npos) {
        out.replace(at, std::strlen(kEsVersionLine), kDesktopVersionLine);
    }
    return out;
}

// Returns 0, which GL does not use as a shader name, when compilation fails; the log goes to
// *error with the stage in front, and the failed shader is deleted here.
GLuint GlBackend::CompileStage(GLenum stage, const std::string& source, std::string* error) {
    GLuint shader = m_gl.glCreateShader(stage);
    std::string adapted = AdaptSource(source);
    const char* text = adapted.c_str();
    m_gl.glShaderSource(shader, 1, &text, nullptr);
    m_gl.glCompileShader(shader);
    GLint ok = GL_FALSE;
    m_gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        m_gl.glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length includes the terminating zero. At least one byte is kept so there is
        // a buffer to write to, and c_str() below drops whatever follows the terminator.
        std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
        m_gl.glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        if (error) {
            *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                     " stage: " + Trim(log.c_str());
        }
        m_gl.glDeleteShader(shader);
        return 0;
    }
    return shader;
}

ShaderHandle GlBackend::CreateShader(const ShaderSource& source, std::string* error) {
    GLuint vs = CompileStage(GL_VERTEX_SHADER, source.vertexSource, error);
    if (!vs) {
        return {};
    }
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, source.fragmentSource, error);
    if (!fs) {
        m_gl.glDeleteShader(vs);
        return {};
    }
    GlProgram program;
    program.id = m_gl.glCreateProgram();
    m_gl.glAttachShader(program.id, vs);
    m_gl.glAttachShader(program.id, fs);
    // Locations take effect at link time, so this has to precede glLinkProgram; left to the
    // linker, they could differ from those set in the vertex array.
    for (const Attribute& a : kAttributes) {
        m_gl.glBindAttribLocation(program.id, a.location, a.name);
    }
    m_gl.glLinkProgram(program.id);
    // Attached shaders are just marked for deletion and go away with the program, so they can be
    // released before the link result is known, on both paths.
    m_gl.glDeleteShader(vs);
    m_gl.glDeleteShader(fs);
    GLint ok = GL_FALSE;
    m_gl.glGetProgramiv(program.id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        m_gl.glGetProgramiv(program.id, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
        m_gl.glGetProgramInfoLog(program.id, static_cast<GLsizei>(log.size()), nullptr, log.data());
        if (error) {
            *error = "link: " + Trim(log.c_str());
        }
        m_gl.glDeleteProgram(program.id);
        return {};
    }
    // GL lists the uniforms that survived linking. One the shader declares but does not use may be
    // missing, and UniformSlot then answers -1 for it.
    GLint count = 0;
    m_gl.glGetProgramiv(program.id, GL_ACTIVE_UNIFORMS, &count);
    // glUniform1i below writes to the program in use, so this one is made current, and m_program
    // records that for Draw.
    m_gl.glUseProgram(program.id);
    m_program = program.id;
    for (GLint i = 0; i < count; ++i) {
        char name[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        m_gl.glGetActiveUniform(program.id, static_cast<GLuint>(i), sizeof(name), &length, &size, &type,
                                name);
        std::string uniform(name, static_cast<size_t>(length));
        // GL reports an array under its first element, for example "u_weights[0]"; the suffix is
        // cut so that callers can look up "u_weights".
        if (EndsWith(uniform, "[0]")) {
            uniform.resize(uniform.size() - 3);
        }
        GLint location = m_gl.glGetUniformLocation(program.id, uniform.c_str());
        if (uniform == kViewProjectionUniform) {
            program.viewProjection = location;
            continue;
        }
        if (uniform == kMainTextureUniform) {
            // Uniform values are stored in the program, so the main sampler is tied to unit 0 once
            // and Draw just binds a texture there.
            m_gl.glUniform1i(location, 0);
            continue;
        }
        // The slot is the index the uniform is about to take, so it must be read before push_back:
        // the first gets 0, the next 1.
        program.slots.emplace(uniform, static_cast<int>(program.uniforms.size()));
        program.uniforms.push_back({location, type});
    }
    uint32_t id = m_nextId++;
    m_programs.emplace(id, std::move(program));
    return ShaderHandle{id};
}

int GlBackend::UniformSlot(ShaderHandle shader, std::string_view name) {
    auto it = m_programs.find(shader.id);
    if (it == m_programs.end()) {
        return -1;
    }
    auto slot = it->second.slots.find(std::string(name));
    // Draw ignores negative slots, so the -1 for an unknown name can be passed on without harm.
    return slot == it->second.slots.end() ? -1 : slot->second;
}

void GlBackend::DestroyShader(ShaderHandle shader) {
    auto it = m_programs.find(shader.id);
    if (it == m_programs.end()) {
        return;
    }
    // GL postpones deleting a program while it is in use. Releasing it first frees it at once and
    // keeps m_program from matching a later program with the same name.
    if (m_program == it->second.id) {
        m_gl.glUseProgram(0);
        m_program = 0;
    }
    m_gl.glDeleteProgram(it->second.id);
    m_programs.erase(it);
}

// [Render targets]
RenderTargetHandle GlBackend::CreateRenderTarget(int width, int height, TextureSettings settings,
                                                 TextureHandle* colorTexture) {
    // The colour texture is an ordinary entry in m_textures, so its handle can be sampled like any
    // other; null pixels allocate storage without filling it.
    TextureHandle color = CreateTexture(width, height, PixelFormat::RGBA8, settings, nullptr);
    if (!color) {
        return {};
    }
    GlTarget target;
    target.color = color;
    target.width = width;
    target.height = height;
    m_gl.glGenFramebuffers(1, &target.fbo);
    m_gl.glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    m_framebuffer = target.fbo;
    m_gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, TextureId(color), 0);
    if (m_gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error(Format("[GlBackend::CreateRenderTarget] incomplete framebuffer {0}x{1}", width, height));
        m_gl.glDeleteFramebuffers(1, &target.fbo);
        DestroyTexture(color);
        return {};
    }
    uint32_t id = m_nextId++;
    m_targets.emplace(id, target);
    if (colorTexture) {
        *colorTexture = color;
    }
    return RenderTargetHandle{id};
}

void GlBackend::DestroyRenderTarget(RenderTargetHandle handle) {
    auto it = m_targets.find(handle.id);
    if (it == m_targets.end()) {
        return;
    }
    if (m_framebuffer == it->second.fbo) {
        // GL falls back to framebuffer 0 when the bound one is deleted. This value is not a live
        // name, so the next BindFramebuffer is sure to issue a real bind.
        m_framebuffer = UINT32_MAX;
    }
    m_gl.glDeleteFramebuffers(1, &it->second.fbo);
    // The target owns its colour texture, so the handle given out at creation stops resolving here
    // as well.
    DestroyTexture(it->second.color);
    m_targets.erase(it);
}

IntSize GlBackend::TargetSize(RenderTargetHandle target) {
    if (target.IsScreen()) {
        return m_screenSize ? m_screenSize() : IntSize{};
    }
    auto it = m_targets.find(target.id);
    return it == m_targets.end() ? IntSize{} : IntSize{it->second.width, it->second.height};
}

// [Drawing]
void GlBackend::BeginPass(const PassDesc& pass) {
    // The offscreen screen follows a size change at the start of the next pass. EnsureScreen may
    // rebind the framebuffer, so it runs before BindFramebuffer.
    if (pass.target.IsScreen() && m_screen == Screen::Offscreen) {
        EnsureScreen();
    }
    BindFramebuffer(pass.target);
    if (pass.viewport != m_viewport) {
        m_gl.glViewport(pass.viewport.x, pass.viewport.y, pass.viewport.width, pass.viewport.height);
        m_viewport = pass.viewport;
    }
    // glClear ignores the viewport but respects the scissor, so this must precede the clear;
    // otherwise one camera's clear would wipe the rest of a split screen.
    SetScissor(pass.viewport);
    // Without a clear colour the pass draws on top of what the target already holds.
    if (pass.clearColor) {
        const Color& c = *pass.clearColor;
        m_gl.glClearColor(c.r, c.g, c.b, c.a);
        m_gl.glClear(GL_COLOR_BUFFER_BIT);
    }
    ++m_counters.passes;
}

void GlBackend::SetGeometry(std::span<const SpriteVertex> vertices, std::span<const uint32_t> indices) {
    // The index buffer binding is part of the vertex array, so binding the array also selects the
    // buffer that the index uploads below write to.
    m_gl.glBindVertexArray(m_vao);
    const size_t vertexBytes = vertices.size_bytes();
    const size_t indexBytes = indices.size_bytes();
    m_gl.glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    // Orphan the old storage so the driver need not wait for draws still reading it.
    m_vertexCapacity = std::max(m_vertexCapacity, vertexBytes);
    m_gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertexCapacity), nullptr, GL_STREAM_DRAW);
    m_gl.glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), vertices.data());
    // Capacity grows and does not shrink: after an upload of 1000 bytes, one of 400 still
    // allocates 1000 and fills the first 400. A steady frame therefore asks for the same size each
    // time.
    m_indexCapacity = std::max(m_indexCapacity, indexBytes);
    m_gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_indexCapacity), nullptr,
                      GL_STREAM_DRAW);
    m_gl.glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), indices.data());
    m_counters.vertices += static_cast<uint32_t>(vertices.size());
}

// Relies on BeginPass for the framebuffer and viewport and on SetGeometry for the buffers. An
// unknown shader or an empty index range draws nothing and is not counted.
void GlBackend::Draw(const DrawCall& call) {
    auto it = m_programs.find(call.shader.id);
    if (it == m_programs.end() || call.indexCount == 0) {
        return;
    }
    GlProgram& program = it->second;
    if (m_program != program.id) {
        m_gl.glUseProgram(program.id);
        m_program = program.id;
    }
    // Uniforms are kept per program, so the last matrix is remembered per program too; switching
    // back to a program with the same camera needs no new upload. viewProjectionSet forces the
    // first one.
    if (!program.viewProjectionSet || program.lastViewProjection != call.viewProjection) {
        m_gl.glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, call.viewProjection.m.data());
        program.lastViewProjection = call.viewProjection;
        program.viewProjectionSet = true;
    }
    BindTexture(0, call.mainTexture ? TextureId(call.mainTexture) : m_white);
    // Unit 0 belongs to the main texture. Further samplers take units 1, 2 and so on in the order
    // the call lists them, starting over for each draw.
    int unit = 1;
    for (const UniformValue& value : call.uniforms) {
        // Skips slots the program does not have, including the -1 of a name it does not use.
        if (value.slot < 0 || value.slot >= static_cast<int>(program.uniforms.size())) {
            continue;
        }
        const GlUniform& uniform = program.uniforms[value.slot];
        const float* v = value.v;
        // Values come as up to four floats, and the type recorded at link time decides how many
        // are sent and through which call.
        switch (uniform.type) {
        case GL_FLOAT:
            m_gl.glUniform1f(uniform.location, v[0]);
            break;
        case GL_FLOAT_VEC2:
            m_gl.glUniform2f(uniform.location, v[0], v[1]);
            break;
        case GL_FLOAT_VEC3:
            m_gl.glUniform3f(uniform.location, v[0], v[1], v[2]);
            break;
        case GL_FLOAT_VEC4:
            m_gl.glUniform4f(uniform.location, v[0], v[1], v[2], v[3]);
            break;
        case GL_INT:
        case GL_BOOL:
            // The conversion cuts off fractions: 2.9 becomes 2, and 0.5 becomes 0, which is false
            // for a bool.
            m_gl.glUniform1i(uniform.location, static_cast<GLint>(v[0]));
            break;
        case GL_SAMPLER_2D:
            // Once the units run out, the remaining samplers are left as they were.
            if (unit < kMaxTextureUnits) {
                BindTexture(unit, value.texture ? TextureId(value.texture) : m_white);
                m_gl.glUniform1i(uniform.location, unit);
                ++unit;
            }
            break;
        default:
            break;
        }
    }
    SetBlend(call.blend);
    // Intersecting keeps a clip rectangle inside the pass: with a viewport of x 0..400, a clip of
    // x 300..500 becomes 300..400. Without a clip the scissor returns to the viewport, undoing the
    // previous draw's clip.
    SetScissor(call.scissor ? IntRect::Intersect(*call.scissor, m_viewport) : m_viewport);
    // With an index buffer bound, the last argument is a byte offset into it rather than a
    // pointer: firstIndex 6 gives 6 * 4 = 24.
    m_gl.glDrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(call.indexCount), GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<uintptr_t>(call.firstIndex) * sizeof(uint32_t)));
    ++m_counters.drawCalls;
    m_counters.indices += call.indexCount;
}

void GlBackend::Finish() {
    // Blocks until the GPU has completed everything submitted so far.
    m_gl.glFinish();
}

// Returns packed RGBA rows from the bottom up, as GL delivers them. A region without area returns
// an empty vector and makes no GL call.
std::vector<uint8_t> GlBackend::ReadPixels(RenderTargetHandle target, IntRect region) {
    std::vector<uint8_t> pixels(static_cast<size_t>(region.width > 0 ? region.width : 0) *
                                (region.height > 0 ? region.height : 0) * 4);
    if (pixels.empty()) {
        return pixels;
    }
    // Leaves this framebuffer bound. Draw does not rebind the pass's target, so reading another
    // target belongs between passes.
    BindFramebuffer(target);
    m_gl.glReadPixels(region.x, region.y, region.width, region.height, GL_RGBA, GL_UNSIGNED_BYTE,
                      pixels.data());
    return pixels;
}

} // namespace engine
