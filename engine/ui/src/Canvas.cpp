/*
 * Fits a root canvas to its camera's view or to the screen, and answers questions about canvas
 * hierarchy, size and point conversion. RefreshRoot does the fitting: it takes the pixel area,
 * gets a scale from the CanvasScaler, then writes the rectangle's size and the transform's scale
 * and position. It runs on enable and after a change of render mode or camera, and does nothing on
 * a nested canvas. Point conversions go through the root canvas's camera, so a nested canvas gives
 * the same answers as its root.
 */
#include "engine/ui/Canvas.h"

#include "UiFields.h"
#include "UiFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

void Canvas::SetRenderMode(CanvasRenderMode mode) {
    m_renderMode = mode;
    RefreshRoot();
}

void Canvas::SetWorldCamera(Camera* camera) {
    m_worldCamera = camera;
    RefreshRoot();
}

// Null means that the canvas's world units are screen pixels. In camera mode an unset world camera
// falls back to the main one.
Camera* Canvas::EffectiveCamera() const {
    if (m_renderMode == CanvasRenderMode::ScreenSpaceOverlay) {
        return nullptr;
    }
    if (Camera* camera = m_worldCamera.Get()) {
        return camera;
    }
    return Camera::Main();
}

bool Canvas::IsRootCanvas() const {
    for (const GameObject* g = GetGameObject()->Parent(); g; g = g->Parent()) {
        if (g->GetComponent<Canvas>()) {
            return false;
        }
    }
    return true;
}

// Climbs all the way instead of stopping at the first canvas found: with three nested canvases the
// innermost gets the outermost.
Canvas* Canvas::RootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const GameObject* g = GetGameObject()->Parent(); g; g = g->Parent()) {
        if (Canvas* c = g->GetComponent<Canvas>()) {
            root = c;
        }
    }
    return root;
}

RectTransform* Canvas::GetRectTransform() const {
    return GetComponent<RectTransform>();
}

Vec2 Canvas::Size() const {
    const RectTransform* rect = GetRectTransform();
    return rect ? rect->Size() : Vec2{};
}

Vec2 Canvas::ReferenceResolution() const {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (scaler && scaler->UiScaleMode() == CanvasScaler::ScaleMode::ScaleWithScreenSize) {
        return scaler->ReferenceResolution();
    }
    return Size();
}

Rect Canvas::PixelRect() const {
    return m_pixelRect;
}

Vec2 Canvas::WorldToScreen(Vec3 world) const {
    if (const Camera* camera = RootCanvas()->EffectiveCamera()) {
        return camera->WorldToScreenPoint(world).XY();
    }
    return world.XY();
}

bool Canvas::ScreenToWorld(Vec2 screen, Vec3& world) const {
    if (const Camera* camera = RootCanvas()->EffectiveCamera()) {
        const Vec3 p = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
        // Whatever depth the camera gives back, the point is put on the z = 0 plane.
        world = {p.x, p.y, 0};
        return true;
    }
    world = {screen.x, screen.y, 0};
    return true;
}

void Canvas::RefreshRoot() {
    if (!IsRootCanvas()) {
        return;
    }
    RectTransform* rect = GetRectTransform();
    if (!rect) {
        return;
    }
    const IntSize screen = Graphics::Current().ScreenSize();
    const Camera* camera = EffectiveCamera();
    Rect pixels{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    Rect worldArea = pixels;
    if (camera) {
        pixels = camera->PixelRect();
        worldArea = camera->WorldRect();
    }
    float scale = 1;
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (scaler && scaler->Enabled()) {
        scale = scaler->ComputeScaleFactor(pixels.Size());
    }
    // Written as a negated comparison so that NaN falls back to 1 as well as zero and negative
    // scales; the pixel size is divided by this value below.
    if (!(scale > 0)) {
        scale = 1;
    }
    m_scaleFactor = scale;
    m_pixelRect = pixels;

    // A 1080 x 1920 pixel area at scale 2 makes a canvas of 540 x 960 units. As an overlay each
    // unit is then 2 world units; under a camera that sees 10 world units of height it is 10 /
    // 1920 * 2, so 960 units again span the view.
    const Vec2 size = pixels.Size() / scale;
    // Canvas units to world units: a camera canvas spans the camera's view, an overlay the screen's pixels.
    const float worldPerUnit = pixels.height > 0 ? worldArea.height / pixels.height * scale : scale;
    if (rect->AnchorMin() != Vec2{0, 0} || rect->AnchorMax() != Vec2{0, 0}) {
        rect->SetAnchors({0, 0}, {0, 0});
    }
    // The centred pivot goes with the position written below, which is the centre of the world
    // area.
    if (rect->Pivot() != Vec2{0.5f, 0.5f}) {
        rect->SetPivot({0.5f, 0.5f});
    }
    rect->SetSizeDelta(size);
    Transform& t = GetTransform();
    Vec3 parentScale{1, 1, 1};
    if (const Transform* parent = t.Parent()) {
        parentScale = parent->LossyScale();
    }
    // The parent's scale is divided out so that the world scale comes out as worldPerUnit: under a
    // parent scaled by 2, a wanted 1 becomes a local 0.5. A zero parent scale can't be divided
    // out, so that axis takes the plain value.
    const Vec3 localScale{parentScale.x != 0 ? worldPerUnit / parentScale.x : worldPerUnit,
                          parentScale.y != 0 ? worldPerUnit / parentScale.y : worldPerUnit, 1};
    if (t.LocalScale() != localScale) {
        t.SetLocalScale(localScale);
    }
    const Vec2 center = worldArea.Center();
    const Vec3 position = t.Position();
    // Only x and y are fitted; the z that the object already has is kept.
    if (position.x != center.x || position.y != center.y) {
        t.SetPosition({center.x, center.y, position.z});
    }
    rect->Sync();
}

std::vector<Canvas*> Canvas::AllCanvases() {
    UiFrame* frame = UiFrame::Find();
    return frame ? frame->RootCanvases() : std::vector<Canvas*>{};
}

void Canvas::ForceUpdateCanvases() {
    UiFrame::Current().RunLayoutPass();
}

void Canvas::Awake() {
    // RefreshRoot gives up without a rectangle, so a canvas object that lacks one gets it here.
    if (!GetComponent<RectTransform>()) {
        GetGameObject()->AddComponent<RectTransform>();
    }
}

void Canvas::OnEnable() {
    UiFrame::Current().AddCanvas(this);
    EventSystem::Current();
    RefreshRoot();
}

void Canvas::OnDisable() {
    if (UiFrame* frame = UiFrame::Find()) {
        frame->RemoveCanvas(this);
    }
}

void Canvas::VisitFields(FieldVisitor& v) {
    v.Field("sortingOrder", m_sortingOrder);
    v.EnumField("renderMode", m_renderMode,
                {{"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
                 {"ScreenSpaceCamera", CanvasRenderMode::ScreenSpaceCamera}});
    v.Field("worldCamera", m_worldCamera);
}

} // namespace engine
