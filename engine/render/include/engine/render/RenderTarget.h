#pragma once
// An offscreen RGBA8 target of any size whose colour texture can be drawn as a sprite.
#include <memory>

#include "engine/base/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class RenderBackend;
class Texture;

class RenderTarget {
public:
    // Null (and a logged error) when the size is not positive or the device refuses.
    static std::unique_ptr<RenderTarget> Create(RenderBackend& backend, int width, int height,
                                                TextureSettings settings = {});
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    RenderTargetHandle Handle() const { return m_handle; }
    IntSize Size() const { return {m_width, m_height}; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::shared_ptr<Texture>& ColorTexture() const { return m_texture; }

    Color ClearColor() const { return m_clearColor; }
    void SetClearColor(Color color) { m_clearColor = color; }
    // Clears the whole target to the clear colour.
    void Clear();

private:
    RenderTarget(RenderBackend& backend, RenderTargetHandle handle, int width, int height,
                 std::shared_ptr<Texture> texture);

    RenderBackend* m_backend;
    RenderTargetHandle m_handle;
    int m_width;
    int m_height;
    std::shared_ptr<Texture> m_texture;
    Color m_clearColor = Color::Clear();
};

} // namespace engine
