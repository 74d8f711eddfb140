#pragma once
// Turns the pointer of engine::Input into UI events, once a frame in the Input phase (after Input has read
// the frame's events). One per runtime, made when the first canvas or pointer receiver is enabled.
//
// Raycasts: root canvases from the last drawn to the first (highest sortingOrder first), and inside a canvas
// the graphics that are raycast targets from the last drawn to the first; the first hit wins. A graphic
// counts when its object is active, its rectangle contains the point, every RectMask2D above it contains the
// point, and no CanvasGroup above it has blocksRaycasts off; its alpha does not matter, so a transparent
// full-screen image blocks everything below it. World-space receivers (PointerReceiver2D) come after all
// canvases.
//
// The drag threshold is in pixels at 160 dpi and scales with the screen's dpi (Input::ScreenDpi()).
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class GameObject;
class PointerReceiver2D;

class EventSystem final : public RuntimeService {
public:
    static constexpr float kDefaultDragThreshold = 10; // pixels at kReferenceDpi
    static constexpr float kReferenceDpi = 160;
    static constexpr double kMultiClickSeconds = 0.3; // clicks closer than this count up clickCount
    static constexpr int kInputHookOrder = 100;       // after engine::Input's own update (order 0)

    EventSystem();
    ~EventSystem() override;

    // The current runtime's event system (made on first use).
    static EventSystem& Current();

    // Off: the pointer is ignored; a press or drag under way is cancelled (EndDrag and exits are sent).
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);

    float PixelDragThreshold() const { return m_dragThreshold; }
    void SetPixelDragThreshold(float pixels) { m_dragThreshold = pixels; }
    // The threshold in screen pixels for the current dpi.
    float EffectiveDragThreshold() const;

    GameObject* CurrentSelectedGameObject() const { return m_selected.Get(); }
    // Sends Deselect to the previous and Select to the new object (null: nothing selected).
    void SetSelectedGameObject(GameObject* object);

    // Every hit at a screen point, the topmost first.
    void RaycastAll(Vec2 screen, std::vector<RaycastResult>& results) const;
    // The topmost hit (invalid when none).
    RaycastResult Raycast(Vec2 screen) const;
    // Whether the pointer is over something a canvas draws (a raycast target) right now.
    bool IsPointerOverGameObject() const;

    const PointerEventData& PointerData() const { return m_pointer; }

    // One frame of pointer processing (the Input-phase hook calls it).
    void Process();
    // Ends the current press and drag without a click.
    void CancelPointer();

    // World-space receivers register themselves while enabled.
    void AddReceiver(PointerReceiver2D* receiver);
    void RemoveReceiver(PointerReceiver2D* receiver);

private:
    void ProcessPress(GameObject* over);
    void ProcessMove(GameObject* over);
    void ProcessDrag();
    void ProcessRelease(GameObject* over);
    void HandleEnterExit(GameObject* newEnter);
    bool ShouldStartDrag() const;

    Runtime* m_runtime = nullptr;
    uint64_t m_hook = 0;
    bool m_enabled = true;
    float m_dragThreshold = kDefaultDragThreshold;
    Handle<GameObject> m_selected;
    Handle<GameObject> m_lastPress; // counts clicks in quick succession
    PointerEventData m_pointer;
    bool m_pressed = false; // a press is being tracked
    std::vector<PointerReceiver2D*> m_receivers;
    mutable std::vector<RaycastResult> m_hits;
    // Kept between raycasts so that a drag, which raycasts every frame, allocates nothing.
    mutable std::vector<Canvas*> m_canvasScratch;
    mutable std::vector<std::pair<size_t, PointerReceiver2D*>> m_receiverScratch;
};

} // namespace engine
