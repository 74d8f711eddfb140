/*
 * Opens an SDL window with an OpenGL context and builds the GL render backend on top of it. Create
 * does this in a fixed order: start SDL video, load the GL driver, try ES 3.0 and then, if
 * allowed, desktop GL 3.3, make the context current, load the entry points and initialise the
 * backend. A failure at any step returns null, and Impl's destructor takes down what already
 * exists. Headless contexts use SDL's offscreen driver with a tiny hidden window, and Present
 * flushes instead of swapping.
 */
#include "engine/render/GraphicsContext.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

#include "GlBackend.h"
#include "GlFunctions.h"
#include "WindowImpl.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr const char* kOffscreenDriver = "offscreen";
constexpr int kHeadlessWindowSize = 16; // the stand-in window; the screen is the framebuffer object

// Passed to GlFunctions::Load, which Create calls after the context is current, since on some
// platforms the addresses depend on it.
void* LoadGl(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

// The GL driver stays loaded for the life of the process. Unloading it with the last window makes the
// next context reload and re-initialise the whole driver, and Mesa's one-time allocations become
// unreachable (reported as leaks by the sanitizers).
bool KeepGlDriverLoaded(std::string& reason) {
    static bool s_loaded = false;
    if (!s_loaded) {
        if (SDL_GL_LoadLibrary(nullptr) != 0) {
            reason = SDL_GetError();
            return false;
        }
        s_loaded = true;
    }
    return true;
}

// Has to run before SDL_CreateWindow, because SDL picks the window's pixel format from these
// attributes. The reset keeps values from the previous attempt out of this one.
void SetContextAttributes(GraphicsApi api) {
    SDL_GL_ResetAttributes();
    if (api == GraphicsApi::GLES3) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    // Asks for no depth buffer but for 8 stencil bits.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}
} // namespace

// Owns the window, the context and the backend. It also cleans up after a Create that stopped
// halfway, so the destructor has to cope with members that were never set.
struct GraphicsContext::Impl {
    std::unique_ptr<Window> window;
    SDL_GLContext context = nullptr;
    GlFunctions gl;
    std::unique_ptr<GlBackend> backend;
    GraphicsApi api = GraphicsApi::GLES3;
    std::string description;

    ~Impl() {
        if (context && window) {
            // Another context may be current by now, and deleting GL objects would then act on
            // that one.
            SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window->NativeHandle()), context);
        }
        backend.reset(); // GL objects go while the context is current
        if (context) {
            SDL_GL_DeleteContext(context);
        }
        // Last, because the context belongs to this window and the backend holds a callback with a
        // raw pointer to it.
        window.reset();
        // SDL video and the GL driver stay up for later contexts (see KeepGlDriverLoaded).
    }
};

GraphicsContext::GraphicsContext(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

// Defined here, where Impl is a complete type, as unique_ptr needs for deleting it.
GraphicsContext::~GraphicsContext() = default;

std::unique_ptr<GraphicsContext> GraphicsContext::Create(const GraphicsOptions& options, std::string* error) {
    // Logs first and moves the message out afterwards; error may be null.
    auto fail = [error](std::string message) -> std::unique_ptr<GraphicsContext> {
        Log::Error("[GraphicsContext::Create] " + message);
        if (error) {
            *error = std::move(message);
        }
        return nullptr;
    };
    if (options.width <= 0 || options.height <= 0) {
        return fail(Format("bad size {0}x{1}", options.width, options.height));
    }
    auto impl = std::make_unique<Impl>();
    if (options.headless) {
        // SDL video runs on one driver at a time, so if it is already up on another one, a
        // headless context cannot switch it and gives up.
        if (SDL_WasInit(SDL_INIT_VIDEO)) {
            const char* driver = SDL_GetCurrentVideoDriver();
            if (!driver || std::strcmp(driver, kOffscreenDriver) != 0) {
                return fail(Format("headless needs the {0} video driver, but SDL video already runs on {1}",
                                   kOffscreenDriver, driver ? driver : "none"));
            }
        } else {
            // SDL reads this variable when video starts, so it must be set before the
            // SDL_InitSubSystem call below. The final 1 replaces a value that is already there.
            setenv("SDL_VIDEODRIVER", kOffscreenDriver, 1);
        }
    }
    // Initialised once and left running: tearing SDL video down would unload the GL driver.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail(Format("SDL video: {0}", SDL_GetError()));
    }
    std::string driverError;
    if (!KeepGlDriverLoaded(driverError)) {
        return fail("GL library: " + driverError);
    }

    auto windowImpl = std::make_unique<Window::Impl>();
    windowImpl->headless = options.headless;
    windowImpl->headlessSize = {options.width, options.height};
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.headless) {
        flags |= SDL_WINDOW_HIDDEN;
    } else {
        if (options.resizable) {
            flags |= SDL_WINDOW_RESIZABLE;
        }
        if (options.highDpi) {
            flags |= SDL_WINDOW_ALLOW_HIGHDPI;
        }
    }
    const int windowWidth = options.headless ? kHeadlessWindowSize : options.width;
    const int windowHeight = options.headless ? kHeadlessWindowSize : options.height;

    std::string reasons;
    // Each attempt makes a new window, since the attributes are fixed when a window is created. If
    // ES 3.0 yields a window but no context, that window is destroyed and GL 3.3 starts over; the
    // reasons of both attempts end up in one message.
    for (GraphicsApi api : {GraphicsApi::GLES3, GraphicsApi::GL33Core}) {
        if (api == GraphicsApi::GL33Core && !options.allowDesktopFallback) {
            break;
        }
        SetContextAttributes(api);
        SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                              SDL_WINDOWPOS_CENTERED, windowWidth, windowHeight, flags);
        if (!window) {
            reasons +=
                Format("{0} window: {1}; ", api == GraphicsApi::GLES3 ? "ES 3.0" : "GL 3.3", SDL_GetError());
            continue;
        }
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (!context) {
            reasons +=
                Format("{0} context: {1}; ", api == GraphicsApi::GLES3 ? "ES 3.0" : "GL 3.3", SDL_GetError());
            SDL_DestroyWindow(window);
            continue;
        }
        windowImpl->window = window;
        impl->context = context;
        impl->api = api;
        break;
    }
    if (!impl->context) {
        return fail("no GL context: " + reasons);
    }
    // From here on Impl owns the window, so the failure returns below release it together with the
    // context.
    impl->window = std::unique_ptr<Window>(new Window(std::move(windowImpl)));
    // Everything after this, from loading the entry points to the swap interval and the backend's
    // Init, acts on the current context.
    if (SDL_GL_MakeCurrent(static_cast<SDL_Window*>(impl->window->NativeHandle()), impl->context) != 0) {
        return fail(Format("make current: {0}", SDL_GetError()));
    }
    if (const char* missing = impl->gl.Load(LoadGl)) {
        return fail(Format("GL entry point {0} missing", missing));
    }
    if (!options.headless) {
        // Adaptive vsync first, then plain vsync; an offscreen screen never waits.
        if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) {
            SDL_GL_SetSwapInterval(1);
        } else if (!options.vsync) {
            SDL_GL_SetSwapInterval(0);
        }
    }
    auto version = reinterpret_cast<const char*>(impl->gl.glGetString(GL_VERSION));
    auto renderer = reinterpret_cast<const char*>(impl->gl.glGetString(GL_RENDERER));
    // glGetString can return null, so each part falls back to "?".
    impl->description = Format("{0} | {1}", version ? version : "?", renderer ? renderer : "?");

    Window* window = impl->window.get();
    // The callback lets the backend ask for the current drawable size. The raw pointer holds
    // because Impl destroys the backend before the window, and moving the unique_ptr to Impl moves
    // neither the window nor gl.
    impl->backend = std::make_unique<GlBackend>(impl->gl, impl->api == GraphicsApi::GL33Core,
                                                options.headless ? GlBackend::Screen::Offscreen
                                                                 : GlBackend::Screen::DefaultFramebuffer,
                                                [window] { return window->DrawableSize(); });
    std::string backendError;
    if (!impl->backend->Init(&backendError)) {
        return fail(backendError);
    }
    Log::Info(
        Format("[GraphicsContext::Create] {0}{1}", impl->description, options.headless ? " (headless)" : ""));
    return std::unique_ptr<GraphicsContext>(new GraphicsContext(std::move(impl)));
}

Window& GraphicsContext::GetWindow() {
    return *m_impl->window;
}

RenderBackend& GraphicsContext::Backend() {
    return *m_impl->backend;
}

GraphicsApi GraphicsContext::Api() const {
    return m_impl->api;
}

const std::string& GraphicsContext::Description() const {
    return m_impl->description;
}

void GraphicsContext::Present() {
    if (m_impl->window->IsHeadless()) {
        // A headless context has no picture to swap; the flush still sends the queued commands to
        // the driver.
        m_impl->gl.glFlush();
        return;
    }
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(m_impl->window->NativeHandle()));
}

void* GraphicsContext::NativeContext() const {
    return m_impl->context;
}

} // namespace engine
