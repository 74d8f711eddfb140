#pragma once
// The drawing state of a runtime: the device (the GL context of the window or of the offscreen screen, or a
// null backend in unit tests), the material library, the sprite batcher, resource textures and sprites, the
// shared glyph atlas, and the order of a frame's passes. One per runtime (a runtime service).
//
// A frame (the Render phase): the screen is cleared to black; every enabled camera with a target texture
// draws first, then every camera of the screen, each group lowest depth first (equal depths in the order
// the cameras were enabled). A camera draws the world renderers whose object layer is in its culling mask
// and whose bounds meet its view, ordered by sorting layer, sorting order, then z (larger z is farther away
// and drawn first), then the order in which the renderers were enabled. Then every overlay (UI canvases,
// debug panels) draws in increasing order into the screen; then the frame's statistics are taken.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Runtime.h"
#include "engine/render/Bitmap.h"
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
    // Render-phase hook order of RenderFrame: later Render hooks (screenshots) see the finished frame.
    static constexpr int kRenderHookOrder = 0;

    Graphics();
    ~Graphics() override;

    // The current runtime's instance (made on first use with a null backend until a device is installed).
    static Graphics& Current();
    // The current runtime's instance if one was made (components leaving during teardown), else null.
    static Graphics* Find();

    // Installs the device: the application passes its GraphicsContext (window or offscreen); tests may pass
    // a NullBackend with no context. Loads every material from the resource root (a broken one is logged,
    // the rest stay usable) and registers the frame's Render-phase hook on the current runtime. Textures,
    // sprites and glyph pages cached for a previous device are dropped. The backend (and the context) must
    // outlive this service.
    void Install(RenderBackend& backend, GraphicsContext* context, IntSize screenSize);
    bool HasDevice() const;

    RenderBackend& Backend();
    GraphicsContext* Context();
    // Loaded from the resource root on first use when no device was installed.
    MaterialLibrary& Materials();
    SpriteBatcher& Batcher();
    // Materials/DefSpriteMaterial; null (logged once) when the resources lack it.
    const std::shared_ptr<Material>& DefaultSpriteMaterial();
    // The screen: size in pixels and its render target (the default framebuffer or the offscreen screen).
    IntSize ScreenSize() const;
    // Follows a window resize; headless, the offscreen screen takes this size.
    void SetScreenSize(IntSize size);
    RenderTargetHandle ScreenTarget() const;

    // Resource pictures by path without extension, cached: "ui/button_green" is
    // resources/ui/button_green.png, with an optional resources/ui/button_green.sprite.json ({"pivot": [x,
    // y], "border": [l, b, r, t], "pixelsPerUnit": 100}); "<atlas>#<region>" names a region of
    // resources/<atlas>.png described by resources/<atlas>.atlas.json (the bundle atlas format:
    // {"pixelsPerUnit": 100, "regions": {"name":
    // {"x": 0, "y": 0, "w": 32, "h": 32, "pivot": [0.5, 0.5], "border": [l, b, r, t]}}}, x and y the
    // region's top-left corner in image pixels). Null (and a log line) when missing.
    std::shared_ptr<Texture> LoadTexture(std::string_view path);
    std::shared_ptr<Sprite> LoadSprite(std::string_view path);
    // The same without the log line (callers that try several sources and report once).
    std::shared_ptr<Sprite> TryLoadSprite(std::string_view path, std::string* error = nullptr);
    // A 1x1 white sprite (plain coloured images).
    std::shared_ptr<Sprite> WhiteSprite();

    // What a release of unreferenced resources dropped.
    struct ReleasedAssets {
        size_t sprites = 0;
        size_t atlases = 0;
        size_t textures = 0;
    };
    // Drops the cached resource sprites, atlases and textures that nothing outside the cache holds any more,
    // with their device memory; a picture asked for later loads again. What is still referenced (by a
    // renderer, a material, a bundle asset) stays cached. Main thread.
    // (engine/render/UnusedAssets.h has the awaitable form.)
    ReleasedAssets ReleaseUnusedAssets();

    // Text: the default font family (resources/fonts; empty when the folder lacks it) and the shared glyph
    // atlas with its GPU pages (synced before the overlays draw).
    const Font& DefaultFont();
    GlyphAtlas& SharedGlyphAtlas();
    GlyphAtlasTextures& GlyphTextures();

    // World renderers and cameras register themselves while enabled.
    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    void AddRenderer(Renderer* renderer);
    void RemoveRenderer(Renderer* renderer);
    // Registered cameras in drawing order (targets first, then by depth), enabled or not.
    std::vector<Camera*> Cameras() const;
    // In registration order, without the copy and sort (for per-frame lookups such as Camera::Main).
    const std::vector<Camera*>& RegisteredCameras() const;
    size_t RendererCount() const;

    using OverlayId = uint64_t;
    // Drawn after the cameras, in increasing order (equal orders as added), into the screen target; `draw`
    // starts its own passes (an open pass is ended after it returns).
    OverlayId AddOverlay(int order, std::function<void(SpriteBatcher&, IntSize screen)> draw);
    void RemoveOverlay(OverlayId id);

    // Draws a frame now (the Render-phase hook calls it).
    void RenderFrame();
    // Draws one camera into a target of the given size (render to texture, camera screenshots), whatever
    // the camera's own target.
    void RenderCamera(Camera& camera, RenderTargetHandle target, IntSize size);
    // A picture of what one camera sees, drawn now into a texture of the given size (top-down rows, as a
    // PNG stores them). The view fills the picture: the camera's viewport rect is not applied, its height
    // in world units is kept. Empty when the size is not positive.
    Bitmap CaptureCamera(Camera& camera, IntSize size);

    struct FrameStats {
        uint32_t drawCalls = 0;
        uint32_t sprites = 0; // items submitted to the batcher: sprites, quads and meshes
        uint32_t cameras = 0;
        uint32_t culled = 0; // renderers on a camera's layers left out because they were outside its view
    };
    const FrameStats& LastFrame() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
