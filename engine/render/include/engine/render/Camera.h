#pragma once
// An orthographic camera on a game object: the object's world position is the centre of the view. It draws
// into a normalised viewport rectangle of the screen, or of its own render texture when it has one.
//
// Spaces (all y-up): world units; viewport 0..1 across the camera's own rectangle; screen pixels of the
// whole target, (0, 0) its lower-left corner (as engine::Input reports the pointer). The z of a point is
// carried through: a screen or viewport point's z is the distance in front of the camera, so
// ScreenToWorldPoint(WorldToScreenPoint(p)) == p.
//
// Template fields: "orthographicSize", "backgroundColor", "viewportRect" [x, y, w, h], "depth",
// "cullingMask" (bits of object layers), "clearFlags" ("SolidColor" | "Nothing"), "main" (bool: this is
// the main camera; stands in for a "main camera" tag), "targetSize" [w, h] (renders into a texture of that
// size instead of the screen).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/render/CameraView.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Graphics;
class RenderTarget;

class Camera final : public Component {
public:
    static constexpr uint32_t kAllLayers = 0xffffffffu;

    Camera();
    ~Camera() override;

    // The first enabled camera marked main (in drawing order), else the enabled one of lowest depth; null
    // when no camera is enabled.
    static Camera* Main();
    // Every enabled camera, lowest depth first.
    static std::vector<Camera*> AllCameras();

    float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }
    Color BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(Color color) { m_backgroundColor = color; }
    const Rect& ViewportRect() const { return m_viewportRect; }
    void SetViewportRect(Rect rect) { m_viewportRect = rect; }
    float Depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }
    uint32_t CullingMask() const { return m_cullingMask; }
    void SetCullingMask(uint32_t mask) { m_cullingMask = mask; }
    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (m_cullingMask >> layer) & 1u; }
    CameraClear ClearFlags() const { return m_clear; }
    void SetClearFlags(CameraClear clear) { m_clear = clear; }
    bool IsMain() const { return m_main; }
    void SetMain(bool main) { m_main = main; }

    // The render texture this camera draws into instead of the screen (null: the screen).
    const std::shared_ptr<RenderTarget>& TargetTexture() const { return m_target; }
    void SetTargetTexture(std::shared_ptr<RenderTarget> target);
    RenderTargetHandle Target() const;
    // Pixels of the target: the render texture's, or the screen's.
    IntSize TargetSize() const;
    // Pixels of the camera's own rectangle in its target.
    Rect PixelRect() const;
    float Aspect() const;

    // What the batcher needs for this camera drawing into a target of the given size.
    CameraView View() const;

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    // The world rectangle the camera sees.
    Rect WorldRect() const;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Graphics;
    float m_orthographicSize = 5;
    Color m_backgroundColor{0.19f, 0.30f, 0.47f, 1};
    Rect m_viewportRect{0, 0, 1, 1};
    float m_depth = 0;
    uint32_t m_cullingMask = kAllLayers;
    CameraClear m_clear = CameraClear::SolidColor;
    bool m_main = false;
    Vec2 m_targetSize; // template field: a render texture made at Awake
    std::shared_ptr<RenderTarget> m_target;
    Graphics* m_registeredWith = nullptr;
};

} // namespace engine
