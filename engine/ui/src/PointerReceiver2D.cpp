/*
 * Registers an object with the EventSystem while it is enabled and tests whether a screen point
 * falls in its local rectangle, through its own camera or else the main one.
 */
#include "engine/ui/PointerReceiver2D.h"

#include "UiFields.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void PointerReceiver2D::SetCamera(Camera* camera) {
    m_camera = camera;
}

bool PointerReceiver2D::HitTest(Vec2 screen, Vec3* world) const {
    const Camera* camera = m_camera.Get();
    if (!camera) {
        camera = Camera::Main();
    }
    if (!camera || !camera->PixelRect().Contains(screen)) {
        return false;
    }
    const Transform& t = GetTransform();
    const Vec3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    // The point is put on the object's own z plane before going to local space, so camera depth
    // plays no part. `world` is filled even when the rectangle is missed, but not when the camera
    // test fails.
    const Vec3 local = t.InverseTransformPoint({w.x, w.y, t.Position().z});
    if (world) {
        *world = {w.x, w.y, t.Position().z};
    }
    return local.x >= m_rect.x && local.x <= m_rect.XMax() && local.y >= m_rect.y && local.y <= m_rect.YMax();
}

void PointerReceiver2D::OnEnable() {
    EventSystem::Current().AddReceiver(this);
}

void PointerReceiver2D::OnDisable() {
    // Disabling can happen after the runtime or the EventSystem is gone.
    if (Runtime::HasCurrent()) {
        if (EventSystem* events = Runtime::Current().FindService<EventSystem>()) {
            events->RemoveReceiver(this);
        }
    }
}

void PointerReceiver2D::VisitFields(FieldVisitor& v) {
    v.Field("rect", m_rect);
    v.Field("sortingOrder", m_sortingOrder);
    v.Field("camera", m_camera);
}

} // namespace engine
