#pragma once
// The root of a drawn UI tree. A root canvas (one with no canvas above it) sizes its own rectangle to the
// screen (divided by the scale factor of a CanvasScaler on the same object), draws its tree once a frame as
// an overlay of the runtime's Graphics at its sortingOrder, and takes part in raycasts. Canvases below a root
// canvas are parts of the root's tree.
//
// Render modes:
// - ScreenSpaceOverlay: world units of the tree are screen pixels (origin at the lower-left corner); drawn
//   over everything the cameras drew.
// - ScreenSpaceCamera: the tree fills the view of a camera (worldCamera, or the main camera when none is
//   set) in that camera's world space, so UI world positions and scene positions share one space; drawn
//   through that camera's view after the cameras, still in sortingOrder among the canvases.
//
// Drawing order: canvases by sortingOrder (equal orders: the canvas enabled first is drawn first); inside a
// canvas, the hierarchy depth first, a parent before its children, siblings in order. Raycasts run the
// other way round: the last drawn is hit first.
//
// Template fields: "sortingOrder" (int), "renderMode" ("ScreenSpaceOverlay" | "ScreenSpaceCamera"),
// "worldCamera" (a reference to a Camera).
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;
class CanvasScaler;
class RectTransform;

enum class CanvasRenderMode : uint8_t { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas final : public Component {
public:
    Canvas();
    ~Canvas() override;

    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    CanvasRenderMode RenderMode() const { return m_renderMode; }
    void SetRenderMode(CanvasRenderMode mode);
    Camera* WorldCamera() const { return m_worldCamera.Get(); }
    void SetWorldCamera(Camera* camera);
    // The camera that converts and draws: null for an overlay canvas; for a camera canvas the world camera,
    // else the main camera (null when there is none).
    Camera* EffectiveCamera() const;

    bool IsRootCanvas() const;
    // The topmost canvas of this one's tree (itself for a root canvas).
    Canvas* RootCanvas() const;
    RectTransform* GetRectTransform() const;

    // Screen pixels per canvas unit (the CanvasScaler's, else 1).
    float ScaleFactor() const { return m_scaleFactor; }
    // The canvas's size in canvas units.
    Vec2 Size() const;
    // The scaler's reference resolution; without a scaler, the canvas's size.
    Vec2 ReferenceResolution() const;
    // Screen pixels the canvas covers (the screen, or the camera's pixel rectangle).
    Rect PixelRect() const;

    // World points of this canvas's tree to screen pixels and back (z of world points is 0 on the way in).
    Vec2 WorldToScreen(Vec3 world) const;
    bool ScreenToWorld(Vec2 screen, Vec3& world) const;

    // Sizes the root rectangle from the screen and the scaler now (done for every root canvas each frame
    // before input and before layout).
    void RefreshRoot();

    // Enabled root canvases in drawing order.
    static std::vector<Canvas*> AllCanvases();
    // Every root canvas refreshed and every pending layout rebuilt now (code that reads sizes right after
    // changing them).
    static void ForceUpdateCanvases();

    // The order in which canvases were enabled (ties of sortingOrder).
    uint64_t EnableIndex() const { return m_enableIndex; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiFrame;

    int m_sortingOrder = 0;
    CanvasRenderMode m_renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Handle<Camera> m_worldCamera;
    float m_scaleFactor = 1;
    Rect m_pixelRect;
    uint64_t m_enableIndex = 0;
    // Overlay registration, kept by the UI frame.
    uint64_t m_overlayId = 0;
    int m_overlayOrder = 0;
};

} // namespace engine
