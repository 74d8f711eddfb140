/*
 * Holds a handle to the live consent canvas from Awake to OnDestroy and publishes its transform to
 * UIManager for the same span. The static camera method works from that handle, so its caller
 * needs no reference to the canvas.
 */
#include "ui/ConsentCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "ui/UIManager.h"

namespace quillmoor::ui {

namespace {
engine::Handle<ConsentCanvas> s_instance;
}

ConsentCanvas* ConsentCanvas::Instance() {
    return s_instance.Get();
}

engine::Canvas* ConsentCanvas::GetCanvas() const {
    return GetComponent<engine::Canvas>();
}

engine::Camera* ConsentCanvas::SetGDPRCanvasToFirstCamera() {
    ConsentCanvas* self = Instance();
    engine::Canvas* canvas = self ? self->GetCanvas() : nullptr;
    if (!canvas) {
        return nullptr;
    }
    engine::Camera* front = nullptr;
    for (engine::Camera* camera : engine::Camera::AllCameras()) {
        // Strictly greater, so a tie keeps the earlier camera: depths 0, 5, 5 choose the second.
        if (camera->Depth() > kLowestCountedDepth && (!front || camera->Depth() > front->Depth())) {
            front = camera;
        }
    }
    canvas->SetWorldCamera(front);
    return front;
}

void ConsentCanvas::Awake() {
    s_instance = this;
    UIManager::SetGDPRCanvasTransform(&GetTransform());
}

void ConsentCanvas::OnDestroy() {
    // Both registrations are cleared only if they still point here, which leaves those of a newer
    // canvas alone.
    if (s_instance.Get() == this) {
        s_instance.Reset();
    }
    if (UIManager::GDPRCanvasTransform() == &GetTransform()) {
        UIManager::SetGDPRCanvasTransform(nullptr);
    }
}

} // namespace quillmoor::ui
