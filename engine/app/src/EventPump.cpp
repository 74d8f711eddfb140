/*
 * Drains the SDL event queue in the frame's input phase and turns the events it handles into calls
 * on Input, InputField or the Runtime. Mouse and touch share one pointer: a press by one blocks
 * the other until release, tracked by m_mouseDown and m_fingerDown. Positions leave here as
 * drawable pixels with a bottom-left origin. The constructor installs the hook and reports the
 * first screen size; later size events repeat that report.
 */
#include "engine/app/EventPump.h"

#include <SDL2/SDL.h>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/Window.h"
#include "engine/ui/InputField.h"

namespace engine {

namespace {

// Some SDL keys share one code: Android's back button acts as Escape, keypad Enter as Return. None
// tells Handle to drop the key.
KeyCode ToKeyCode(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_F1:
        return KeyCode::F1;
    case SDLK_F2:
        return KeyCode::F2;
    case SDLK_F3:
        return KeyCode::F3;
    case SDLK_F12:
        return KeyCode::F12;
    default:
        return KeyCode::None;
    }
}

} // namespace

EventPump::EventPump(Runtime& runtime, Window* window) : m_runtime(runtime), m_window(window) {
    // Touches arrive as finger events; the mouse events SDL would make of them (and the reverse) would
    // report every press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Makes Android deliver the back button as a key event, SDLK_AC_BACK, instead of closing the
    // activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        Log::Warning(Format("[EventPump] SDL events: {0}", SDL_GetError()));
    }
    // The hook captures this, so the destructor has to remove it before the object goes.
    m_hook = m_runtime.AddHook(
        FramePhase::Input, [this] { Pump(); }, kInputHookOrder);
    // Sets the first size without waiting for a size event.
    ScreenChanged();
}

EventPump::~EventPump() {
    m_runtime.RemoveHook(m_hook);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

IntSize EventPump::DrawableSize() const {
    if (m_window) {
        return m_window->DrawableSize();
    }
    return Graphics::Current().ScreenSize();
}

// Diagonal DPI of the display the window is on. With no window, a headless one, a failed query or
// a zero reading, the fallback constant is used.
float EventPump::Dpi() const {
    if (m_window && !m_window->IsHeadless()) {
        auto* window = static_cast<SDL_Window*>(m_window->NativeHandle());
        float ddpi = 0;
        const int display = SDL_GetWindowDisplayIndex(window);
        if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) {
            return ddpi;
        }
    }
    return kFallbackDpi;
}

Vec2 EventPump::ToPixels(float windowX, float windowY) const {
    // Window units, top-left origin -> drawable pixels, bottom-left origin (high-DPI windows have more
    // pixels than units).
    const IntSize drawable = DrawableSize();
    IntSize units = drawable;
    if (m_window && !m_window->IsHeadless()) {
        units = m_window->Size();
    }
    // With an 800 x 600 window and a 1600 x 1200 drawable both scales are 2, so (100, 50) becomes
    // (200, 1100). A zero-sized window gives 1 instead of a division by zero.
    const float sx = units.width > 0 ? static_cast<float>(drawable.width) / units.width : 1.0f;
    const float sy = units.height > 0 ? static_cast<float>(drawable.height) / units.height : 1.0f;
    return {windowX * sx, drawable.height - windowY * sy};
}

// SDL gives finger positions as fractions from the top left, so window units play no part: (0.25,
// 0.25) on 1600 x 1200 becomes (400, 900).
Vec2 EventPump::FingerToPixels(float x, float y) const {
    const IntSize drawable = DrawableSize();
    return {x * drawable.width, (1.0f - y) * drawable.height};
}

// An empty size is ignored, which leaves the last usable one in force. Graphics is updated only on
// a real change, but Input is told each time, as the DPI may differ.
void EventPump::ScreenChanged() {
    const IntSize size = DrawableSize();
    if (size.width <= 0 || size.height <= 0) {
        return;
    }
    if (Graphics* graphics = Graphics::Find(); graphics && !(graphics->ScreenSize() == size)) {
        graphics->SetScreenSize(size);
    }
    Input::SetScreen({static_cast<float>(size.width), static_cast<float>(size.height)}, Dpi());
}

void EventPump::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Handle(event);
    }
}

void EventPump::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        m_runtime.RequestQuit();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        // The flag pairs the notifications: a repeated background event pauses once, and a
        // foreground event without an earlier background one resumes nothing.
        if (!m_backgrounded) {
            m_backgrounded = true;
            m_runtime.NotifyPause(true);
        }
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        if (m_backgrounded) {
            m_backgrounded = false;
            m_runtime.NotifyPause(false);
        }
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            m_runtime.NotifyFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            m_runtime.NotifyFocus(false);
            break;
        // SDL sends this for size changes made by the program as well as by the user.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            ScreenChanged();
            break;
        default:
            break;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat is dropped, so a held key gives one press and one release.
        if (event.key.repeat == 0) {
            if (KeyCode key = ToKeyCode(event.key.keysym.sym); key != KeyCode::None) {
                Input::InjectKey(key, event.type == SDL_KEYDOWN);
            }
        }
        break;
    case SDL_TEXTINPUT:
        InputField::SubmitTextInput(event.text.text); // typed text goes to the focused field, if any
        break;
    case SDL_MOUSEBUTTONDOWN:
        // The touch id test drops mouse events synthesised from touches even if the hint is not
        // honoured.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID &&
            !m_fingerDown) {
            m_mouseDown = true;
            Input::InjectPointer(Input::PointerAction::Down, ToPixels(static_cast<float>(event.button.x),
                                                                      static_cast<float>(event.button.y)));
        }
        break;
    case SDL_MOUSEMOTION:
        // Only drags are reported; hovering sends nothing.
        if (m_mouseDown && event.motion.which != SDL_TOUCH_MOUSEID) {
            Input::InjectPointer(Input::PointerAction::Move, ToPixels(static_cast<float>(event.motion.x),
                                                                      static_cast<float>(event.motion.y)));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        // A release counts only if its press was accepted, so Down and Up stay paired.
        if (event.button.button == SDL_BUTTON_LEFT && m_mouseDown &&
            event.button.which != SDL_TOUCH_MOUSEID) {
            m_mouseDown = false;
            Input::InjectPointer(Input::PointerAction::Up, ToPixels(static_cast<float>(event.button.x),
                                                                    static_cast<float>(event.button.y)));
        }
        break;
    case SDL_FINGERDOWN:
        if (!m_fingerDown && !m_mouseDown) { // only the first finger is the pointer
            m_fingerDown = true;
            m_finger = event.tfinger.fingerId;
            Input::InjectPointer(Input::PointerAction::Down,
                                 FingerToPixels(event.tfinger.x, event.tfinger.y));
        }
        break;
    case SDL_FINGERMOTION:
        if (m_fingerDown && event.tfinger.fingerId == m_finger) {
            Input::InjectPointer(Input::PointerAction::Move,
                                 FingerToPixels(event.tfinger.x, event.tfinger.y));
        }
        break;
    case SDL_FINGERUP:
        // Other fingers stay ignored even after this one lifts; they need a new touch to become
        // the pointer.
        if (m_fingerDown && event.tfinger.fingerId == m_finger) {
            m_fingerDown = false;
            Input::InjectPointer(Input::PointerAction::Up, FingerToPixels(event.tfinger.x, event.tfinger.y));
        }
        break;
    default:
        break;
    }
}

} // namespace engine
