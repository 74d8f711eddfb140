#pragma once
// Drains SDL's event queue at the start of every frame's input phase and turns platform events into engine
// input and runtime notifications:
// - left mouse button and the first finger -> Input::InjectPointer (bottom-left pixels of the drawable);
// - Escape and the Android back key -> KeyCode::Escape; a few other keys to their KeyCode;
// - focus gained / lost -> Runtime::NotifyFocus; entering the background and coming back -> NotifyPause;
// - quit -> Runtime::RequestQuit;
// - window size changes -> Graphics::SetScreenSize and Input::SetScreen.
#include <cstdint>
#include <functional>

#include "engine/base/Math.h"
#include "engine/render/RenderTypes.h"

union SDL_Event;

namespace engine {

class Runtime;
class Window;

class EventPump {
public:
    // Before the injected events of input scripts (-10) and the input update (0).
    static constexpr int kInputHookOrder = -20;
    static constexpr float kFallbackDpi = 160.0f; // Android's baseline density

    // window may be null (no video: nothing but quit and app events arrive).
    EventPump(Runtime& runtime, Window* window);
    ~EventPump();
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    // Polls every pending event (the input hook calls it).
    void Pump();
    // One event (tests push their own).
    void Handle(const SDL_Event& event);

    // The drawable's size in pixels and the display's dpi, as Input::SetScreen takes them.
    IntSize DrawableSize() const;
    float Dpi() const;

private:
    Vec2 ToPixels(float windowX, float windowY) const;
    Vec2 FingerToPixels(float x, float y) const;
    void ScreenChanged();

    Runtime& m_runtime;
    Window* m_window;
    uint64_t m_hook = 0;
    bool m_mouseDown = false;
    bool m_fingerDown = false;
    int64_t m_finger = 0; // SDL_FingerID of the tracked touch
    bool m_backgrounded = false;
};

} // namespace engine
