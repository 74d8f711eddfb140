#pragma once
// Window internals shared with GraphicsContext (which creates the window with its GL attributes).
#include <SDL2/SDL.h>

#include "engine/render/Window.h"

namespace engine {

struct Window::Impl {
    SDL_Window* window = nullptr;
    bool headless = false;
    IntSize headlessSize; // the offscreen screen's pixels

    ~Impl() {
        if (window) {
            SDL_DestroyWindow(window);
        }
    }
};

} // namespace engine
