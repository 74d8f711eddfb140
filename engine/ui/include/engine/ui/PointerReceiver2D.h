#pragma once
// Makes a world object (a sprite of the scene) a pointer target: a rectangle in the object's local space,
// hit-tested through a camera after every canvas. Pointer events go to the handlers on this object and its
// parents like on UI objects; the receiver itself raises onDown, onUp and onClick.
//
// Template fields: "rect" [x, y, w, h] (local units, x, y its lower-left corner; default a unit square
// around the origin), "sortingOrder" (higher is hit first), "camera" (a reference; null: the main camera).
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Camera;

class PointerReceiver2D final : public Component,
                                public IPointerDownHandler,
                                public IPointerUpHandler,
                                public IPointerClickHandler {
public:
    const Rect& LocalRect() const { return m_rect; }
    void SetLocalRect(Rect rect) { m_rect = rect; }
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    Camera* GetCamera() const { return m_camera.Get(); }
    void SetCamera(Camera* camera);

    // Whether the screen point falls on the rectangle; *world receives the point in world space.
    bool HitTest(Vec2 screen, Vec3* world = nullptr) const;

    UiEvent<PointerEventData&> onDown;
    UiEvent<PointerEventData&> onUp;
    UiEvent<PointerEventData&> onClick;

    void OnPointerDown(PointerEventData& eventData) override { onDown.Invoke(eventData); }
    void OnPointerUp(PointerEventData& eventData) override { onUp.Invoke(eventData); }
    void OnPointerClick(PointerEventData& eventData) override { onClick.Invoke(eventData); }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Rect m_rect{-0.5f, -0.5f, 1, 1};
    int m_sortingOrder = 0;
    Handle<Camera> m_camera;
};

} // namespace engine
