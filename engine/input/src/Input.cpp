/*
 * Turns injected pointer and key events into per-frame input state that callers can poll or
 * subscribe to. InjectPointer and InjectKey just queue; BeginFrame takes events off the queues
 * once per frame, updates the single State object and then raises the events, so pollers and
 * handlers see the same frame. Events that would hide one another, such as a press and a release
 * arriving together, are spread over successive frames. Nothing here locks, so injection,
 * BeginFrame and the queries must share one thread.
 */
#include "engine/input/Input.h"

#include <vector>

namespace engine {
namespace {
// First in, first out over a vector that keeps its capacity: input arrives every frame of a drag, and a
// deque allocates a block each time its end moves past one. Emptied regularly, so it never grows far.
template <class T> class Fifo {
public:
    bool empty() const { return m_head == m_items.size(); }
    const T& front() const { return m_items[m_head]; }
    void push_back(const T& item) { m_items.push_back(item); }
    // Needs a non-empty queue: on an empty one the head would step past the size and empty() would
    // turn false. Popped items stay in the vector until the last one goes; the clear() then
    // invalidates references from front(), so BeginFrame copies an item before popping it.
    void pop_front() {
        if (++m_head == m_items.size()) {
            clear();
        }
    }
    void clear() {
        m_items.clear();
        m_head = 0;
    }

private:
    std::vector<T> m_items;
    size_t m_head = 0;
};

struct QueuedPointer {
    Input::PointerAction action;
    Vec2 position;
};
struct QueuedKey {
    KeyCode key;
    bool down;
};
struct State {
    Fifo<QueuedPointer> pointerQueue;
    Fifo<QueuedKey> keyQueue;
    Touch touch;
    bool down = false;
    bool pressed = false;
    bool released = false;
    Vec2 lastPosition;
    bool keys[static_cast<int>(KeyCode::Count)] = {};
    bool keysDown[static_cast<int>(KeyCode::Count)] = {};
    bool keysUp[static_cast<int>(KeyCode::Count)] = {};
    Vec2 screen{540, 960};
    float dpi = 160;
    bool multiTouch = false;
    Event<const Touch&> pointerChanged;
    Event<KeyCode> keyPressed;
};
State& S() {
    // Allocated once and not deleted, so code that runs during static destruction can still call
    // Input.
    static State* s = new State();
    return *s;
}
int K(KeyCode k) {
    return static_cast<int>(k);
}
} // namespace

int Input::TouchCount() {
    return S().down || S().released ? 1 : 0;
}
// Index 0 yields the stored touch even while TouchCount is 0, so check the count first; other
// indices give a blank Touch.
Touch Input::GetTouch(int index) {
    return index == 0 ? S().touch : Touch{};
}
bool Input::PointerDown() {
    return S().down;
}
bool Input::PointerPressedThisFrame() {
    return S().pressed;
}
bool Input::PointerReleasedThisFrame() {
    return S().released;
}
Vec2 Input::PointerPosition() {
    return S().lastPosition;
}
bool Input::GetKey(KeyCode key) {
    return S().keys[K(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return S().keysDown[K(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return S().keysUp[K(key)];
}
Vec2 Input::ScreenSize() {
    return S().screen;
}
float Input::ScreenDpi() {
    return S().dpi;
}
void Input::SetMultiTouchEnabled(bool enabled) {
    S().multiTouch = enabled;
}
bool Input::MultiTouchEnabled() {
    return S().multiTouch;
}

void Input::InjectPointer(PointerAction action, Vec2 screenPosition) {
    S().pointerQueue.push_back({action, screenPosition});
}

void Input::InjectKey(KeyCode key, bool down) {
    // Keeps codes at or above Count from indexing past the key arrays in BeginFrame.
    if (key != KeyCode::None && key < KeyCode::Count) {
        S().keyQueue.push_back({key, down});
    }
}

void Input::SetScreen(Vec2 sizePixels, float dpi) {
    S().screen = sizePixels;
    // A zero, negative or NaN density falls back to 160.
    S().dpi = dpi > 0 ? dpi : 160;
}

void Input::BeginFrame() {
    State& s = S();
    s.pressed = false;
    s.released = false;
    for (int i = 0; i < K(KeyCode::Count); ++i) {
        s.keysDown[i] = false;
        s.keysUp[i] = false;
    }
    // Keys: one transition per key per frame; a key's later transitions wait for the next frames.
    if (!s.keyQueue.empty()) {
        std::vector<QueuedKey> laterKeys;
        bool changed[static_cast<int>(KeyCode::Count)] = {};
        while (!s.keyQueue.empty()) {
            QueuedKey q = s.keyQueue.front();
            s.keyQueue.pop_front();
            // Down, up, down queued for one key gives a down now, an up next frame and a down the
            // frame after. An event that repeats the key's current state is dropped and does not
            // use up its transition.
            if (changed[K(q.key)]) {
                laterKeys.push_back(q);
                continue;
            }
            if (q.down && !s.keys[K(q.key)]) {
                s.keys[K(q.key)] = true;
                s.keysDown[K(q.key)] = true;
                changed[K(q.key)] = true;
            } else if (!q.down && s.keys[K(q.key)]) {
                s.keys[K(q.key)] = false;
                s.keysUp[K(q.key)] = true;
                changed[K(q.key)] = true;
            }
        }
        // Put back only once the queue is drained; pushing inside the loop above would make it
        // meet the same events again without end.
        for (const QueuedKey& q : laterKeys) {
            s.keyQueue.push_back(q);
        }
    }

    // Pointer: the last ended touch is reported for one frame, then forgotten.
    Vec2 before = s.touch.position;
    bool phaseChanged = false;
    bool moved = false;
    // Stops at the first phase change, so a down and an up queued together become Began this frame
    // and Ended the next. Setting phaseChanged and continuing without a pop leaves the event at
    // the front for the next call.
    while (!s.pointerQueue.empty() && !phaseChanged) {
        QueuedPointer q = s.pointerQueue.front();
        switch (q.action) {
        case PointerAction::Down:
            if (s.down) {
                s.pointerQueue.pop_front(); // a second press without release: ignore
                continue;
            }
            if (moved) {
                phaseChanged = true; // report the move this frame, the press next frame
                continue;
            }
            s.pointerQueue.pop_front();
            s.down = true;
            s.pressed = true;
            s.touch.phase = TouchPhase::Began;
            s.touch.position = q.position;
            // A press starts a new touch, so its delta is zero and not the jump from where the
            // previous touch ended.
            before = q.position;
            phaseChanged = true;
            break;
        case PointerAction::Move:
            s.pointerQueue.pop_front();
            // Moves merge while the pointer is down: from x 8, moves to 10, 14 and 20 give one
            // Moved with a delta of 12.
            s.touch.position = q.position;
            moved = true;
            break;
        case PointerAction::Up:
        case PointerAction::Cancel:
            if (!s.down) {
                s.pointerQueue.pop_front();
                continue;
            }
            if (moved) {
                phaseChanged = true;
                continue;
            }
            s.pointerQueue.pop_front();
            s.down = false;
            s.released = true;
            s.touch.phase = q.action == PointerAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            s.touch.position = q.position;
            phaseChanged = true;
            break;
        }
    }
    bool report = s.pressed || s.released;
    if (!s.pressed && !s.released && s.down) {
        bool hasMoved = s.touch.position.x != before.x || s.touch.position.y != before.y;
        s.touch.phase = hasMoved ? TouchPhase::Moved : TouchPhase::Stationary;
        report = hasMoved;
    }
    s.touch.deltaPosition = s.touch.position - before;
    // After Reset the touch is blank; without this test an idle frame would copy it over the last
    // known position.
    if (s.down || s.released || moved) {
        s.lastPosition = s.touch.position;
    }
    // Raised after the pointer and key state is final, so a handler that polls Input reads this
    // frame's values. A touch that stays still raises nothing.
    if (report) {
        s.pointerChanged.Raise(s.touch);
    }
    // Handlers run in key code order, not in the order the keys arrived.
    for (int i = 0; i < K(KeyCode::Count); ++i) {
        if (s.keysDown[i]) {
            s.keyPressed.Raise(static_cast<KeyCode>(i));
        }
    }
}

// Subscribers, screen size, density, the multi-touch flag and the last pointer position survive a
// reset.
void Input::Reset() {
    State& s = S();
    s.pointerQueue.clear();
    s.keyQueue.clear();
    s.touch = Touch{};
    s.down = s.pressed = s.released = false;
    for (int i = 0; i < K(KeyCode::Count); ++i) {
        s.keys[i] = s.keysDown[i] = s.keysUp[i] = false;
    }
}

Event<const Touch&>& Input::PointerChanged() {
    return S().pointerChanged;
}
Event<KeyCode>& Input::KeyPressed() {
    return S().keyPressed;
}

} // namespace engine
