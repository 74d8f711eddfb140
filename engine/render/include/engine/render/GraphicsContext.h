#pragma once
// The window, its OpenGL ES 3.0 context (desktop GL 3.3 core when ES is unavailable) and the GL
// RenderBackend on top of it. Headless mode uses SDL's offscreen video driver (an EGL context, no
// display) and renders the screen into a framebuffer object that screenshots read back.
#include <memory>
#include <string>

#include "engine/render/RenderTypes.h"

namespace engine {

class RenderBackend;
class Window;

enum class GraphicsApi : uint8_t { GLES3, GL33Core };

struct GraphicsOptions {
    static constexpr int kDefaultWidth = 540; // portrait
    static constexpr int kDefaultHeight = 960;

    std::string title = "engine";
    int width = kDefaultWidth; // window units; headless: pixels of the offscreen screen
    int height = kDefaultHeight;
    bool headless = false;
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
    bool allowDesktopFallback = true; // try GL 3.3 core when no ES 3.0 context can be made
};

class GraphicsContext {
public:
    // Null with the reason in *error when SDL video or a GL context cannot be set up.
    static std::unique_ptr<GraphicsContext> Create(const GraphicsOptions& options,
                                                   std::string* error = nullptr);
    ~GraphicsContext();
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;

    Window& GetWindow();
    RenderBackend& Backend();
    GraphicsApi Api() const;
    // "OpenGL ES 3.2 Mesa ... | llvmpipe ..." for logs.
    const std::string& Description() const;
    // Shows the frame (windowed) or flushes the offscreen one (headless).
    void Present();
    // The SDL_GLContext, for a debug panel's GL backend.
    void* NativeContext() const;

private:
    struct Impl;
    explicit GraphicsContext(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
