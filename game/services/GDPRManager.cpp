/*
 * Shows the privacy notice until the player has accepted it, and remembers the acceptance in the
 * preference store. ShowGDPR is the static way in and passes the work to the live manager's
 * ShowGDPRPopup. That either runs onHide at once for an earlier acceptance or attaches the canvas
 * to a camera and opens a GdprScreen on it.
 */
#include "services/GDPRManager.h"

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/core/Template.h"
#include "engine/io/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "services/GdprScreen.h"

namespace quillmoor::services {

namespace {
engine::Handle<GDPRManager> s_instance;
} // namespace

GDPRManager* GDPRManager::Instance() {
    return s_instance.Get();
}

void GDPRManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("gdprCanvas", gdprCanvas);
}

void GDPRManager::Awake() {
    s_instance = this;
    // A canvas already set through the gdprCanvas field is kept; the one on this object is only a
    // fallback.
    if (!gdprCanvas) {
        gdprCanvas = GetComponent<engine::Canvas>();
    }
}

void GDPRManager::OnDestroy() {
    if (s_instance.Get() == this) {
        s_instance.Reset();
    }
}

void GDPRManager::ShowGDPR(std::function<void()> onHide) {
    GDPRManager* manager = Instance();
    if (!manager) {
        // A missing manager matters only when the notice is still needed: an accepted player goes
        // straight on, otherwise the call throws and onHide is not run.
        if (IsAccepted()) {
            if (onHide) {
                onHide();
            }
            return;
        }
        throw std::runtime_error("[GDPRManager::ShowGDPR] no GDPR manager to show the notice with");
    }
    manager->ShowGDPRPopup(std::move(onHide));
}

bool GDPRManager::IsAccepted() {
    engine::PreferenceStore* store = engine::PreferenceStore::Current();
    // The type is tested before the read, so a value saved as another type does not count as
    // acceptance. Without a store the answer is false.
    return store && store->TypeOf(SAVEDATA_GDPR_ACCEPTED) == engine::PrefType::Int &&
           store->GetInt(SAVEDATA_GDPR_ACCEPTED) == 1;
}

void GDPRManager::SetAccepted() {
    if (engine::PreferenceStore* store = engine::PreferenceStore::Current()) {
        store->SetInt(SAVEDATA_GDPR_ACCEPTED, 1);
        store->Save();
    }
}

engine::Canvas* GDPRManager::GDPRCanvas() {
    GDPRManager* manager = Instance();
    return manager ? manager->gdprCanvas : nullptr;
}

engine::Camera* GDPRManager::SetGDPRCanvasToFirstCamera() {
    engine::Canvas* canvas = GDPRCanvas();
    if (!canvas) {
        return nullptr;
    }
    engine::Camera* front = nullptr;
    for (engine::Camera* camera : engine::Camera::AllCameras()) {
        // Keeps the camera with the greatest depth above the limit. The strict comparison lets the
        // first of equals win: of depths 1, 5 and 5, all above the limit, the first 5 is taken.
        if (camera->Depth() > kLowestCountedDepth && (!front || camera->Depth() > front->Depth())) {
            front = camera;
        }
    }
    // When no camera qualifies, front is null and the canvas is given null as its camera.
    canvas->SetWorldCamera(front);
    return front;
}

void GDPRManager::ShowGDPRPopup(std::function<void()> onHide) {
    // A stored value other than 1 is not an acceptance: the notice shows again.
    if (IsAccepted()) {
        engine::Log::Info("[GDPRManager::ShowGDPRPopup] SAVEDATA_GDPR_ACCEPTED");
        if (onHide) {
            onHide();
        }
        return;
    }
    SetGDPRCanvasToFirstCamera();
    engine::Log::Info("[GDPRManager::ShowGDPRPopup] Going to show");
    // A missing canvas and a failed creation both end as a null screen, so the single test below
    // covers both.
    GdprScreen* screen = gdprCanvas ? GdprFactory().CreateInstance(&gdprCanvas->GetTransform()) : nullptr;
    if (!screen) {
        throw std::runtime_error("[GDPRManager::ShowGDPRPopup] the notice could not be made");
    }
    screen->Show(
        [](bool accepted) {
            engine::Log::Info(std::string("[GDPRManager::ShowGDPRPopup] Show Done; res:") +
                              (accepted ? "True" : "False"));
            // A refusal stores nothing, so the notice appears again at the next request.
            if (accepted) {
                SetAccepted();
            }
        },
        std::move(onHide));
}

} // namespace quillmoor::services
