#pragma once
// The consent canvas of the services root: the consent notice and the cloud-save popups are shown on it,
// above every screen of the game. While it exists its transform is UIManager::GDPRCanvasTransform.
#include "engine/core/Component.h"

namespace engine {
class Camera;
class Canvas;
} // namespace engine

namespace quillmoor::ui {

class ConsentCanvas : public engine::Component {
public:
    // The live consent canvas, or null.
    static ConsentCanvas* Instance();
    engine::Canvas* GetCanvas() const;

    // Points the consent canvas at the front camera: among all cameras in their order, the first with the
    // greatest depth, counting only depths above kLowestCountedDepth; none when no camera counts (a canvas
    // drawn over the screen then). Returns the camera chosen; nothing happens without a consent canvas.
    static engine::Camera* SetGDPRCanvasToFirstCamera();
    static constexpr float kLowestCountedDepth = -100;

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace quillmoor::ui
