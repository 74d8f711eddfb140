/*
 * Creates an offscreen target on a backend and ties the device's handle to an object's lifetime,
 * with its colour buffer exposed as a texture.
 */
#include "engine/render/RenderTarget.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

namespace engine {

std::unique_ptr<RenderTarget> RenderTarget::Create(RenderBackend& backend, int width, int height,
                                                   TextureSettings settings) {
    if (width <= 0 || height <= 0) {
        Log::Error(Format("[RenderTarget::Create] bad size {0}x{1}", width, height));
        return nullptr;
    }
    TextureHandle color;
    RenderTargetHandle handle = backend.CreateRenderTarget(width, height, settings, &color);
    // A handle that denotes the screen counts as a refusal; otherwise drawing meant for this
    // target would land on the screen.
    if (handle.IsScreen() || !color) {
        Log::Error(Format("[RenderTarget::Create] the device refused a {0}x{1} target", width, height));
        return nullptr;
    }
    // Borrowed, because the colour texture belongs to the device's target: NullBackend, for one,
    // destroys it along with the target, and an owning texture would release it again.
    auto texture = Texture::Adopt(backend, color, width, height, PixelFormat::RGBA8, settings,
                                  Texture::Ownership::Borrowed);
    return std::unique_ptr<RenderTarget>(
        new RenderTarget(backend, handle, width, height, std::move(texture)));
}

RenderTarget::RenderTarget(RenderBackend& backend, RenderTargetHandle handle, int width, int height,
                           std::shared_ptr<Texture> texture)
    : m_backend(&backend), m_handle(handle), m_width(width), m_height(height), m_texture(std::move(texture)) {
}

RenderTarget::~RenderTarget() {
    // The backend is held by plain pointer, so it must outlive the target.
    m_backend->DestroyRenderTarget(m_handle);
}

// Beginning a pass that carries a clear colour is the whole clear; no draw follows.
void RenderTarget::Clear() {
    PassDesc pass;
    pass.target = m_handle;
    pass.viewport = {0, 0, m_width, m_height};
    pass.clearColor = m_clearColor;
    m_backend->BeginPass(pass);
}

} // namespace engine
