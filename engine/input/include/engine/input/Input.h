#pragma once
// One pointer (touch 0, or the left mouse button on desktop) and a few keys, read once a frame. Platform
// events and input scripts are injected through the same queue, so scripted runs exercise the real path.
// Screen positions are in pixels with the origin at the bottom-left corner.
#include <cstdint>

#include "engine/base/Event.h"
#include "engine/base/Math.h"

namespace engine {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };
enum class KeyCode : uint16_t {
    None,
    Escape,
    Back = Escape,
    Space,
    Return,
    Tab,
    Backspace,
    F1,
    F2,
    F3,
    F12,
    Count
};

struct Touch {
    Vec2 position;      // screen pixels, bottom-left origin
    Vec2 deltaPosition; // since the previous frame
    TouchPhase phase = TouchPhase::Ended;
    int fingerId = 0;
};

class Input {
public:
    // [Reading, once a frame]
    static int TouchCount(); // 0 or 1
    static Touch GetTouch(int index);
    static bool PointerDown();              // held this frame
    static bool PointerPressedThisFrame();  // began this frame
    static bool PointerReleasedThisFrame(); // ended or cancelled this frame
    static Vec2 PointerPosition();          // last known position
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static Vec2 ScreenSize(); // pixels
    static float ScreenDpi();

    // Multi-touch stays off: only the first touch is ever reported.
    static void SetMultiTouchEnabled(bool enabled);
    static bool MultiTouchEnabled();

    // [Injection, from the platform layer or an input script; main thread]
    enum class PointerAction : uint8_t { Down, Move, Up, Cancel };
    static void InjectPointer(PointerAction action, Vec2 screenPosition);
    static void InjectKey(KeyCode key, bool down);
    static void SetScreen(Vec2 sizePixels, float dpi);

    // Runs once at the start of every frame (the Input phase): applies queued events, at most one pointer
    // phase change per frame so that a press and release inside one frame are both seen.
    static void BeginFrame();
    static void Reset();

    // Raised during BeginFrame for each pointer change applied (UI event systems listen here).
    static Event<const Touch&>& PointerChanged();
    static Event<KeyCode>& KeyPressed();
};

} // namespace engine
