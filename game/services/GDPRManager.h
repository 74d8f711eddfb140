#pragma once
// The game's own GDPR notice: shown on the consent canvas of the services scene (this component sits on that
// canvas) on the first start, until the player taps its one accept button; skipped on every start after the
// acceptance was stored. The acceptance is device-local: the integer 1 under SAVEDATA_GDPR_ACCEPTED in the
// preference store itself, never copied to the cloud record; any other stored value counts as not accepted,
// so the notice shows again.
#include <functional>

#include "engine/core/Component.h"

namespace engine {
class Camera;
class Canvas;
} // namespace engine

namespace quillmoor::services {

class GDPRManager : public engine::Component {
public:
    static constexpr const char* SAVEDATA_GDPR_ACCEPTED = "savedata_gdpr_accepted";
    // Cameras at this depth or below do not count as the front camera.
    static constexpr float kLowestCountedDepth = -100;

    engine::Canvas* gdprCanvas = nullptr; // the canvas the notice is shown on (template field)

    // Shows the notice unless it was accepted before; `onHide` runs once the notice is gone (at once when it
    // is not shown). Throws when there is no GDPR manager to show it with.
    static void ShowGDPR(std::function<void()> onHide);
    static bool IsAccepted();
    // Stores the acceptance and flushes the store.
    static void SetAccepted();
    static engine::Canvas* GDPRCanvas();
    // Points the canvas at the first camera of the greatest depth above kLowestCountedDepth (none when no
    // camera counts: the canvas is then drawn over the screen). Returns that camera.
    static engine::Camera* SetGDPRCanvasToFirstCamera();
    static GDPRManager* Instance();

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowGDPRPopup(std::function<void()> onHide);
};

} // namespace quillmoor::services
