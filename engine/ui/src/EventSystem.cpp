/*
 * Turns the frame's pointer input into handler calls on game objects, and keeps the selection and
 * the list of 2D receivers. A hook in the Input phase runs Process, which raycasts once at the
 * pointer and passes the object found to the press, move and release steps. Those steps share one
 * event record, m_pointer, and the m_pressed flag, which stays set from a press until its release
 * or cancel. A press must come first, because it records the press and drag targets that the later
 * steps act on.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "CanvasRenderer.h"
#include "UiFrame.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/PointerReceiver2D.h"

namespace engine {

EventSystem::EventSystem() : m_runtime(&Runtime::Current()) {
    // The hook captures this, so the destructor has to remove it, and from the same runtime: hence
    // the stored pointer rather than a fresh Runtime::Current() there.
    m_hook = m_runtime->AddHook(
        FramePhase::Input, [this] { Process(); }, kInputHookOrder);
}

EventSystem::~EventSystem() {
    m_runtime->RemoveHook(m_hook);
}

EventSystem& EventSystem::Current() {
    return Runtime::Current().Service<EventSystem>();
}

void EventSystem::SetEnabled(bool enabled) {
    if (enabled == m_enabled) {
        return;
    }
    // Process returns early while disabled and would miss the release, so a press in progress is
    // ended here with its up, end-drag and exit calls.
    if (!enabled) {
        CancelPointer();
    }
    m_enabled = enabled;
}

// Scales the threshold with pixel density, so that a drag needs about the same finger travel on
// any screen: twice kReferenceDpi doubles it. A density of 0 or less leaves it unscaled.
float EventSystem::EffectiveDragThreshold() const {
    const float dpi = Input::ScreenDpi();
    return m_dragThreshold * (dpi > 0 ? dpi / kReferenceDpi : 1.0f);
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (object == m_selected.Get()) {
        return;
    }
    Handle<GameObject> previous = m_selected;
    // The new selection is stored before OnDeselect runs, so that handler already sees it. The
    // handler may also select something else; the check below then skips OnSelect for an object
    // that is no longer the selection.
    m_selected = object;
    ExecuteEvents::Execute<IDeselectHandler>(previous.Get(), [](IDeselectHandler& h) { h.OnDeselect(); });
    if (m_selected.Get() == object) {
        ExecuteEvents::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
    }
}

// [Raycasts]
void EventSystem::RaycastAll(Vec2 screen, std::vector<RaycastResult>& results) const {
    results.clear();
    m_canvasScratch.clear();
    if (UiFrame* frame = UiFrame::Find()) {
        frame->CollectRoots(m_canvasScratch);
    }
    // Roots are walked from the last collected to the first, and Raycast takes the first result as
    // the winner, so the order of this list decides which canvas gets the pointer.
    for (auto it = m_canvasScratch.rbegin(); it != m_canvasScratch.rend(); ++it) {
        CanvasRenderer::Raycast(**it, screen, results);
    }
    m_receiverScratch.clear();
    for (size_t i = 0; i < m_receivers.size(); ++i) {
        if (m_receivers[i]->IsActiveAndEnabled()) {
            // The position in m_receivers is stored beside the pointer to serve as the tie-break
            // in the sort.
            m_receiverScratch.emplace_back(i, m_receivers[i]);
        }
    }
    // Higher sorting orders first; among equals the one enabled last, which stands first in m_receivers.
    // The index makes the order total, so a plain sort does (a stable sort allocates its buffer).
    std::sort(m_receiverScratch.begin(), m_receiverScratch.end(), [](const auto& a, const auto& b) {
        if (a.second->SortingOrder() != b.second->SortingOrder()) {
            return a.second->SortingOrder() > b.second->SortingOrder();
        }
        return a.first < b.first;
    });
    // Receivers are tested after the canvases, so their hits stand behind any canvas hit. They
    // leave hit.canvas alone, which is how IsPointerOverGameObject tells the two kinds apart.
    for (const auto& entry : m_receiverScratch) {
        PointerReceiver2D* r = entry.second;
        Vec3 world;
        if (r->HitTest(screen, &world)) {
            RaycastResult hit;
            hit.gameObject = r->GetGameObject();
            hit.sortingOrder = r->SortingOrder();
            hit.screenPosition = screen;
            hit.worldPosition = world;
            results.push_back(hit);
        }
    }
}

RaycastResult EventSystem::Raycast(Vec2 screen) const {
    RaycastAll(screen, m_hits);
    return m_hits.empty() ? RaycastResult{} : m_hits.front();
}

// True for canvas hits only; a hit on a PointerReceiver2D gives false. It casts its own ray at the
// current position instead of reading the result stored by Process.
bool EventSystem::IsPointerOverGameObject() const {
    const RaycastResult hit = Raycast(Input::PointerPosition());
    return hit.IsValid() && hit.canvas != nullptr;
}

// Adding a receiver twice changes nothing, not even its place in the order. The list holds plain
// pointers that RaycastAll dereferences, so a receiver must be removed before it is destroyed.
void EventSystem::AddReceiver(PointerReceiver2D* receiver) {
    if (std::find(m_receivers.begin(), m_receivers.end(), receiver) == m_receivers.end()) {
        m_receivers.insert(m_receivers.begin(), receiver); // the last enabled wins ties
    }
}

void EventSystem::RemoveReceiver(PointerReceiver2D* receiver) {
    m_receivers.erase(std::remove(m_receivers.begin(), m_receivers.end(), receiver), m_receivers.end());
}

// [Pointer]
void EventSystem::Process() {
    if (!m_enabled) {
        return;
    }
    // Both can be true in one frame; a quick tap then runs ProcessPress and ProcessRelease in the
    // same call and still clicks.
    const bool pressed = Input::PointerPressedThisFrame();
    const bool released = Input::PointerReleasedThisFrame();
    if (!pressed && !released && !m_pressed) {
        return; // the pointer is only known while it is down (a finger, a held mouse button)
    }
    if (UiFrame* frame = UiFrame::Find()) {
        frame->RefreshRoots();
    }
    const Vec2 position = Input::PointerPosition();
    // The press frame gets a zero delta, because the stored position belongs to an earlier press
    // and would show up as a jump.
    m_pointer.delta = m_pressed && !pressed ? position - m_pointer.position : Vec2{};
    m_pointer.position = position;
    m_pointer.pointerCurrentRaycast = Raycast(position);
    GameObject* over = m_pointer.pointerCurrentRaycast.Object();

    if (pressed) {
        ProcessPress(over);
    }
    if (released) {
        // A release without a tracked press, for instance after CancelPointer, is ignored.
        // Movement in the release frame sends no OnDrag, since the return below skips ProcessDrag.
        if (m_pressed) {
            ProcessRelease(over);
        }
        return;
    }
    if (m_pressed) {
        ProcessMove(over);
        ProcessDrag();
    }
}

void EventSystem::ProcessPress(GameObject* over) {
    PointerEventData& p = m_pointer;
    p.eligibleForClick = true;
    p.delta = {};
    p.dragging = false;
    p.useDragThreshold = true;
    p.used = false;
    p.pressPosition = p.position;
    p.pointerPressRaycast = p.pointerCurrentRaycast;

    // A press on something other than the selection (or on nothing) deselects it.
    if (m_selected && ExecuteEvents::GetEventHandler<ISelectHandler>(over) != m_selected.Get()) {
        SetSelectedGameObject(nullptr);
    }
    // Enter calls go out before OnPointerDown, so a pressed object already knows that the pointer
    // is over it.
    HandleEnterExit(over);

    GameObject* pressedHandler = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, [&p](IPointerDownHandler& h) { h.OnPointerDown(p); });
    // If nothing takes the pointer-down, the object that would take the click counts as pressed,
    // so an object with only a click handler can still be clicked.
    if (!pressedHandler) {
        pressedHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    }
    const double now = m_runtime->unscaledTime;
    // The gap runs from press to press in unscaled time, so a paused game doesn't affect it. Quick
    // presses on one object count 1, 2, 3; a press elsewhere or a late one starts again at 1.
    if (pressedHandler && m_lastPress.Get() == pressedHandler && now - p.clickTime < kMultiClickSeconds) {
        ++p.clickCount;
    } else {
        p.clickCount = 1;
    }
    p.clickTime = now;
    m_lastPress = pressedHandler;
    p.pointerPress = pressedHandler;
    p.rawPointerPress = over;
    // The drag target is looked up apart from the press target: on a button inside a scroll view,
    // the button can hold the press while the view waits for a drag.
    p.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    // Sent before any movement, so that the handler can clear useDragThreshold, which
    // ShouldStartDrag reads.
    if (GameObject* drag = p.PointerDrag()) {
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&p](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
    }
    m_pressed = true;
}

void EventSystem::ProcessMove(GameObject* over) {
    HandleEnterExit(over);
}

bool EventSystem::ShouldStartDrag() const {
    if (!m_pointer.useDragThreshold) {
        return true;
    }
    const float threshold = EffectiveDragThreshold();
    // Compares squares to avoid a root: with a threshold of 10, a move of (6, 8) gives 36 + 64 =
    // 100 and starts the drag.
    return (m_pointer.position - m_pointer.pressPosition).SqrLength() >= threshold * threshold;
}

void EventSystem::ProcessDrag() {
    PointerEventData& p = m_pointer;
    GameObject* drag = p.PointerDrag();
    if (!drag || !p.IsPointerMoving()) {
        return;
    }
    if (!p.dragging && ShouldStartDrag()) {
        // A drag takes the press over: the pressed object is released at once and no click follows.
        p.eligibleForClick = false;
        // When one object holds both the press and the drag, it keeps the press and gets its
        // OnPointerUp at release.
        if (GameObject* press = p.PointerPress(); press && press != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(press,
                                                      [&p](IPointerUpHandler& h) { h.OnPointerUp(p); });
            p.pointerPress.Reset();
            p.rawPointerPress.Reset();
        }
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&p](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        p.dragging = true;
    }
    if (p.dragging) {
        // The target is read again because OnBeginDrag may have destroyed it. The first OnDrag
        // follows in the same frame as the begin call.
        if (GameObject* live = p.PointerDrag()) {
            ExecuteEvents::Execute<IDragHandler>(live, [&p](IDragHandler& h) { h.OnDrag(p); });
        }
    }
}

void EventSystem::ProcessRelease(GameObject* over) {
    PointerEventData& p = m_pointer;
    if (GameObject* press = p.PointerPress()) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&p](IPointerUpHandler& h) { h.OnPointerUp(p); });
    }
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // Read again after OnPointerUp, which may have destroyed the object. A click needs the same
    // handler under the release as under the press, so sliding off before lifting cancels it.
    GameObject* press = p.PointerPress();
    if (press && press == clickHandler && p.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(press,
                                                     [&p](IPointerClickHandler& h) { h.OnPointerClick(p); });
    } else if (p.PointerDrag() && p.dragging) {
        // The drop reaches the object under the pointer before the dragged one hears OnEndDrag.
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&p](IDropHandler& h) { h.OnDrop(p); });
    }
    p.eligibleForClick = false;
    p.pointerPress.Reset();
    p.rawPointerPress.Reset();
    if (GameObject* drag = p.PointerDrag(); drag && p.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&p](IEndDragHandler& h) { h.OnEndDrag(p); });
    }
    p.dragging = false;
    p.pointerDrag.Reset();
    m_pressed = false;
    // A finger that lifts leaves whatever it was over.
    HandleEnterExit(nullptr);
}

// Ends a press as a release would, but with no click and no drop. Does nothing when no press is
// tracked.
void EventSystem::CancelPointer() {
    PointerEventData& p = m_pointer;
    if (!m_pressed) {
        return;
    }
    if (GameObject* press = p.PointerPress()) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&p](IPointerUpHandler& h) { h.OnPointerUp(p); });
    }
    if (GameObject* drag = p.PointerDrag(); drag && p.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&p](IEndDragHandler& h) { h.OnEndDrag(p); });
    }
    p.eligibleForClick = false;
    p.dragging = false;
    p.pointerPress.Reset();
    p.rawPointerPress.Reset();
    p.pointerDrag.Reset();
    m_pressed = false;
    HandleEnterExit(nullptr);
}

void EventSystem::HandleEnterExit(GameObject* newEnter) {
    PointerEventData& p = m_pointer;
    GameObject* oldEnter = p.PointerEnter();
    // With both null the method goes on, so that objects left in the hovered list still get their
    // exit.
    if (oldEnter == newEnter && newEnter) {
        return;
    }
    // The nearest object that both the old and the new chain share keeps the pointer.
    GameObject* common = nullptr;
    // Moving from child A to child B of one panel finds the panel: A exits, B enters, and the
    // panel hears nothing.
    for (GameObject* a = oldEnter; a && !common; a = a->Parent()) {
        for (GameObject* b = newEnter; b; b = b->Parent()) {
            if (a == b) {
                common = a;
                break;
            }
        }
    }
    if (!newEnter || !oldEnter) {
        common = nullptr;
    }
    // Exits up to (not including) the common object, in the order of the chain.
    std::vector<Handle<GameObject>> hovered = p.hovered;
    for (GameObject* t = oldEnter; t && t != common; t = t->Parent()) {
        ExecuteEvents::Execute<IPointerExitHandler>(t, [&p](IPointerExitHandler& h) { h.OnPointerExit(p); });
        // Changes go to the copy, and p.hovered is replaced only at the end, so handlers see the
        // old list throughout.
        hovered.erase(std::remove(hovered.begin(), hovered.end(), Handle<GameObject>(t)), hovered.end());
    }
    if (!oldEnter) {
        // Objects hovered before the enter object died still get their exit.
        for (auto& h : p.hovered) {
            ExecuteEvents::Execute<IPointerExitHandler>(h.Get(),
                                                        [&p](IPointerExitHandler& e) { e.OnPointerExit(p); });
        }
        hovered.clear();
    }
    // Switched between the two rounds: exit handlers still read the old object here, enter
    // handlers the new one.
    p.pointerEnter = newEnter;
    for (GameObject* t = newEnter; t && t != common; t = t->Parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(t,
                                                     [&p](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
        hovered.emplace_back(t);
    }
    p.hovered = std::move(hovered);
}

} // namespace engine
