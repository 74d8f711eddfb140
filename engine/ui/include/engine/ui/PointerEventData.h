#pragma once
// What the event system knows about the pointer and hands to every pointer handler: positions (screen
// pixels, origin at the lower-left corner), the objects it entered, pressed and drags, and the raycast hits.
// Handlers may change `position` before passing the data on (a nested scroll view replaying a drag).
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

class Canvas;

struct RaycastResult {
    Handle<GameObject> gameObject;
    Canvas* canvas = nullptr; // the root canvas hit; null for a world-space receiver
    int sortingOrder = 0;     // the canvas's, or the receiver's
    int depth = 0;            // drawing position inside the canvas (higher is drawn later)
    Vec2 screenPosition;
    Vec3 worldPosition; // in the canvas's (or the camera's) world space

    bool IsValid() const { return gameObject.IsAlive(); }
    GameObject* Object() const { return gameObject.Get(); }
};

enum class InputButton : uint8_t { Left, Right, Middle };

class PointerEventData {
public:
    int pointerId = 0;
    InputButton button = InputButton::Left; // one pointer: always the primary button
    Vec2 position;                          // now
    Vec2 delta;                             // since the last frame
    Vec2 pressPosition;                     // where the press began
    double clickTime = 0;                   // unscaled time of the last click
    int clickCount = 0;                     // clicks in quick succession
    bool eligibleForClick = false;          // a release on the pressed object clicks it
    bool dragging = false;
    bool useDragThreshold = true; // an IInitializePotentialDragHandler may turn it off (sliders)
    bool used = false;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    Handle<GameObject> pointerEnter;         // the object the pointer is over
    Handle<GameObject> pointerPress;         // the press handler (down or click) of the pressed object
    Handle<GameObject> rawPointerPress;      // the object hit by the press
    Handle<GameObject> pointerDrag;          // the drag handler of the pressed object
    std::vector<Handle<GameObject>> hovered; // pointerEnter and every parent that got an enter

    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
    GameObject* PointerEnter() const { return pointerEnter.Get(); }
    GameObject* PointerPress() const { return pointerPress.Get(); }
    GameObject* RawPointerPress() const { return rawPointerPress.Get(); }
    GameObject* PointerDrag() const { return pointerDrag.Get(); }
};

} // namespace engine
