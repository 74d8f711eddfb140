#pragma once
// The application window (SDL2) or, headless, a hidden stand-in whose "screen" is an offscreen
// framebuffer of the requested size. Created by GraphicsContext together with its GL context.
#include <memory>
#include <string>

#include "engine/render/RenderTypes.h"

namespace engine {

class Window {
public:
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size in window units (points on a high-DPI display).
    IntSize Size() const;
    // Size of the screen framebuffer in pixels (headless: the offscreen framebuffer's).
    IntSize DrawableSize() const;
    bool IsHeadless() const;
    // Windowed: asks for a new size. Headless: the offscreen framebuffer takes this size (pixels).
    void Resize(int width, int height);
    void SetTitle(const std::string& title);
    // The SDL_Window*, for modules that need the native window (input, debug panel).
    void* NativeHandle() const;
    uint32_t WindowId() const;

private:
    friend class GraphicsContext;
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
