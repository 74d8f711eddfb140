/*
 * Registers a camera component with the runtime's Graphics while it is enabled and answers
 * questions about what it sees. Its fields and its object's position are packed into a CameraView
 * on each query, and the functions in engine::view do the arithmetic with the current target size,
 * so no derived matrix or rectangle is kept that could go stale. VisitFields reads the template
 * values, and Awake then turns a requested target size into a render target.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderTarget.h"

namespace engine {

namespace {
constexpr int kMaxTargetSize = 8192;
}

Camera::Camera() = default;

// Covers a camera destroyed while still registered, which would otherwise leave a dangling pointer
// in Graphics. OnDisable clears m_registeredWith, so removal is not repeated.
Camera::~Camera() {
    if (m_registeredWith) {
        m_registeredWith->RemoveCamera(this);
    }
}

Camera* Camera::Main() {
    Graphics* graphics = Graphics::Find();
    if (!graphics) {
        return nullptr;
    }
    // The first in drawing order (cameras into textures first, then by depth, then registration) among the
    // marked ones, else the one of lowest depth; found without copying and sorting the list, since callers
    // ask every frame.
    auto drawKey = [](const Camera* c) { return std::pair(c->TargetTexture() == nullptr, c->m_depth); };
    // Depth decides first here; at equal depth a camera into a texture (false) sorts before one
    // onto the screen (true).
    auto depthKey = [](const Camera* c) { return std::pair(c->m_depth, c->TargetTexture() == nullptr); };
    Camera* main = nullptr;
    Camera* lowest = nullptr;
    for (Camera* c : graphics->RegisteredCameras()) {
        if (!c->IsActiveAndEnabled()) {
            continue;
        }
        // The strict comparison keeps the earlier camera on a tie. A marked texture camera of
        // depth 3, key (false, 3), beats a marked screen camera of depth -5, key (true, -5).
        if (c->m_main && (!main || drawKey(c) < drawKey(main))) {
            main = c;
        }
        if (!lowest || depthKey(c) < depthKey(lowest)) {
            lowest = c;
        }
    }
    return main ? main : lowest;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    if (Graphics* graphics = Graphics::Find()) {
        for (Camera* c : graphics->Cameras()) {
            if (c->IsActiveAndEnabled()) {
                out.push_back(c);
            }
        }
        // The stable sort lets cameras of equal depth keep the order in which Graphics listed
        // them.
        std::stable_sort(out.begin(), out.end(),
                         [](const Camera* a, const Camera* b) { return a->m_depth < b->m_depth; });
    }
    return out;
}

void Camera::SetTargetTexture(std::shared_ptr<RenderTarget> target) {
    m_target = std::move(target);
}

RenderTargetHandle Camera::Target() const {
    return m_target ? m_target->Handle() : RenderTargetHandle{};
}

// Tries the camera's own target, then the screen of the Graphics it joined, then the one Find
// returns; the default window size lets the coordinate conversions work without any Graphics.
IntSize Camera::TargetSize() const {
    if (m_target) {
        return m_target->Size();
    }
    Graphics* graphics = m_registeredWith ? m_registeredWith : Graphics::Find();
    return graphics ? graphics->ScreenSize()
                    : IntSize{GraphicsOptions::kDefaultWidth, GraphicsOptions::kDefaultHeight};
}

// A snapshot by value: later changes to the camera do not reach it. Without a game object the view
// sits at the origin.
CameraView Camera::View() const {
    CameraView view;
    view.orthographicSize = m_orthographicSize;
    view.position = GetGameObject() ? GetGameObject()->GetTransform().Position().XY() : Vec2{};
    view.viewportRect = m_viewportRect;
    view.backgroundColor = m_backgroundColor;
    view.clear = m_clear;
    view.depth = m_depth;
    return view;
}

Rect Camera::PixelRect() const {
    return view::PixelRect(View(), TargetSize());
}

float Camera::Aspect() const {
    return view::Aspect(View(), TargetSize());
}

// The position is the centre, so with half extents (10, 5) at (1, 0) the result is x -9, y -5,
// width 20, height 10.
Rect Camera::WorldRect() const {
    const CameraView v = View();
    const Vec2 half = view::HalfExtents(v, TargetSize());
    return {v.position.x - half.x, v.position.y - half.y, half.x * 2, half.y * 2};
}

namespace {
float CameraZ(const Camera& camera) {
    return camera.GetGameObject() ? camera.GetGameObject()->GetTransform().Position().z : 0.0f;
}
} // namespace

// The resulting z is the distance from the camera's own z: with the camera at -10, a point at z 0
// gives 10. ScreenToWorldPoint adds the camera's z back, so a round trip preserves it.
Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return {view::WorldToScreen(View(), TargetSize(), world.XY()), world.z - CameraZ(*this)};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return {view::ScreenToWorld(View(), TargetSize(), screen.XY()), screen.z + CameraZ(*this)};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    return {view::WorldToViewport(View(), TargetSize(), world.XY()), world.z - CameraZ(*this)};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    return {view::ViewportToWorld(View(), TargetSize(), viewport.XY()), viewport.z + CameraZ(*this)};
}

// Viewport and screen points both carry z relative to the camera, so it passes through unchanged.
Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    return {view::ViewportToScreen(View(), TargetSize(), viewport.XY()), viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    return {view::ScreenToViewport(View(), TargetSize(), screen.XY()), screen.z};
}

void Camera::VisitFields(FieldVisitor& v) {
    v.Field("orthographicSize", m_orthographicSize);
    v.Field("backgroundColor", m_backgroundColor);
    v.Field("viewportRect", m_viewportRect);
    v.Field("depth", m_depth);
    v.EnumField("clearFlags", m_clear,
                {{"SolidColor", CameraClear::SolidColor}, {"Nothing", CameraClear::Nothing}});
    v.Field("main", m_main);
    if (const Json* j = v.Raw("cullingMask")) {
        // Bits of layers 0..31; -1 (or any negative number) is every layer, as two's complement.
        v.PushPath("cullingMask");
        // The range admits signed and unsigned 32-bit spellings of a mask, and the cast keeps the
        // bits: 5 selects layers 0 and 2, -1 sets all 32 bits.
        if (j->is_number_integer() && j->get<long long>() >= INT32_MIN && j->get<long long>() <= UINT32_MAX) {
            m_cullingMask = static_cast<uint32_t>(j->get<long long>());
        } else {
            v.Error("expected an integer bit mask of layers");
        }
        v.PopPath();
    }
    // The size is checked just when the template gives one, so cameras that draw to the screen
    // report no error.
    if (v.Raw("targetSize")) {
        v.Field("targetSize", m_targetSize);
        if (m_targetSize.x < 1 || m_targetSize.y < 1 || m_targetSize.x > kMaxTargetSize ||
            m_targetSize.y > kMaxTargetSize) {
            v.PushPath("targetSize");
            v.Error("a render texture needs a size of 1 to 8192 pixels a side");
            v.PopPath();
        }
    }
    if (m_orthographicSize <= 0) {
        v.PushPath("orthographicSize");
        v.Error("must be positive");
        v.PopPath();
    }
}

void Camera::Awake() {
    if (!m_target && m_targetSize.x >= 1 && m_targetSize.y >= 1) {
        m_target = RenderTarget::Create(Graphics::Current().Backend(), static_cast<int>(m_targetSize.x),
                                        static_cast<int>(m_targetSize.y));
    }
}

// Remembers which Graphics it joined, so that OnDisable and the destructor leave that same one
// even if the current one has changed since.
void Camera::OnEnable() {
    m_registeredWith = &Graphics::Current();
    m_registeredWith->AddCamera(this);
}

void Camera::OnDisable() {
    if (m_registeredWith) {
        m_registeredWith->RemoveCamera(this);
        m_registeredWith = nullptr;
    }
}

} // namespace engine
