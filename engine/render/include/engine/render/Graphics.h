#pragma once
// The drawing state of a runtime: the device (the GL context of the window or of the offscreen screen, or a
// null backend in unit tests), the material library, the sprite batcher, resource textures and sprites, the
// shared glyph atlas, and the order of a frame's passes. One per runtime (a runtime service).
//
// A frame (the Render phase): every enabled camera, lowest depth first, draws the world renderers on its
// culling layers; then every overlay (UI canvases, debug panels) draws in increasing order into the screen.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Camera;
class Font;
class GlyphAtlas;
class GlyphAtlasTextures;
class GraphicsContext;
class Material;
class MaterialLibrary;
class RenderBackend;
class Renderer;
class Sprite;
class SpriteBatcher;
class Texture;

class Graphics final : public RuntimeService {
public:
    Graphics();
    ~Graphics() override;

    // The current runtime's instance (made on first use with a null backend until a device is installed).
    static Graphics& Current();

    // Installs the device: the application passes its GraphicsContext (window or offscreen); tests may pass
    // a NullBackend with no context. Loads every material (a broken one is logged, the rest stay usable)
    // and registers the frame's Render-phase hook on the current runtime.
    void Install(RenderBackend& backend, GraphicsContext* context, IntSize screenSize);
    bool HasDevice() const;

    RenderBackend& Backend();
    GraphicsContext* Context();
    MaterialLibrary& Materials();
    SpriteBatcher& Batcher();
    // The screen: size in pixels and its render target (the default framebuffer or the offscreen screen).
    IntSize ScreenSize() const;
    void SetScreenSize(IntSize size);
    RenderTargetHandle ScreenTarget() const;

    // Resource pictures by path without extension, cached: "ui/button_green" is resources/ui/button_green.png,
    // with an optional resources/ui/button_green.sprite.json ({"pivot": [x, y], "border": [l, b, r, t],
    // "pixelsPerUnit": 100}); "<atlas>#<region>" names a region of resources/<atlas>.png described by
    // resources/<atlas>.atlas.json. Null (and a log line) when missing.
    std::shared_ptr<Texture> LoadTexture(std::string_view path);
    std::shared_ptr<Sprite> LoadSprite(std::string_view path);
    // A 1x1 white sprite (plain coloured images).
    std::shared_ptr<Sprite> WhiteSprite();

    // Text: the default font family (resources/fonts) and the shared glyph atlas with its GPU pages.
    const Font& DefaultFont();
    GlyphAtlas& SharedGlyphAtlas();
    GlyphAtlasTextures& GlyphTextures();

    // World renderers and cameras register themselves while enabled.
    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    void AddRenderer(Renderer* renderer);
    void RemoveRenderer(Renderer* renderer);

    using OverlayId = uint64_t;
    // Drawn after the cameras, in increasing order, into the screen target; `draw` starts its own passes.
    OverlayId AddOverlay(int order, std::function<void(SpriteBatcher&, IntSize screen)> draw);
    void RemoveOverlay(OverlayId id);

    // Draws a frame now (the Render-phase hook calls it; screenshots of a camera call it for one camera).
    void RenderFrame();
    // Draws one camera into a target of the given size (render to texture, camera screenshots).
    void RenderCamera(Camera& camera, RenderTargetHandle target, IntSize size);

    struct FrameStats {
        uint32_t drawCalls = 0;
        uint32_t sprites = 0;
        uint32_t cameras = 0;
    };
    const FrameStats& LastFrame() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
