/*
 * Wraps an SDL window, or in headless mode just a stored size. Size, DrawableSize and Resize test
 * the headless flag first and then use headlessSize without calling SDL.
 */
#include "engine/render/Window.h"

#include "WindowImpl.h"

namespace engine {

Window::Window(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
Window::~Window() = default;

IntSize Window::Size() const {
    if (m_impl->headless) {
        return m_impl->headlessSize;
    }
    IntSize size;
    SDL_GetWindowSize(m_impl->window, &size.width, &size.height);
    return size;
}

IntSize Window::DrawableSize() const {
    if (m_impl->headless) {
        return m_impl->headlessSize;
    }
    IntSize size;
    // On high-DPI displays this can be larger than Size(), which is in window units.
    SDL_GL_GetDrawableSize(m_impl->window, &size.width, &size.height);
    return size;
}

bool Window::IsHeadless() const {
    return m_impl->headless;
}

void Window::Resize(int width, int height) {
    if (width <= 0 || height <= 0) {
        return;
    }
    if (m_impl->headless) {
        m_impl->headlessSize = {width, height};
        return;
    }
    SDL_SetWindowSize(m_impl->window, width, height);
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(m_impl->window, title.c_str());
}

void* Window::NativeHandle() const {
    return m_impl->window;
}

uint32_t Window::WindowId() const {
    return SDL_GetWindowID(m_impl->window);
}

} // namespace engine
