#pragma once
// The rectangle of a UI object, laid out inside its parent's rectangle.
//
// Anchors (anchorMin, anchorMax: fractions of the parent's rectangle) mark where the corners of this
// rectangle hang from the parent; sizeDelta is how much larger the rectangle is than the span between the
// anchors; the pivot (a fraction of this rectangle) is the point that anchoredPosition places, measured from
// the anchor reference point (the anchors' span interpolated at the pivot). offsetMin and offsetMax are the
// lower-left and upper-right corners relative to their anchors, another view of the same values.
//
// The object's Transform keeps the position: its local position is the pivot in the parent's space, whose
// origin is the parent's pivot. A new rectangle starts at its anchor (anchoredPosition 0, 0), so a
// template node's "position" does not apply to UI objects: they take "anchoredPosition". Moving the
// Transform (a tween of the local position, re-parenting that keeps the world position) moves
// anchoredPosition with it; when the parent's rectangle changes size, children keep their anchoredPosition
// and move with their anchors. Changes reach descendants at once; a re-parented object is noticed at its next
// query or at the frame's layout pass.
//
// Sibling order is drawing order: later siblings are drawn over earlier ones and receive the pointer first.
//
// Template fields: "anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta" (each [x, y]);
// "offsetMin", "offsetMax" (applied after those); "stretch": true (anchors 0..1 with zero offsets: fills
// the parent; applied first).
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Camera;
class Canvas;

class RectTransform final : public Component {
public:
    enum class Edge : uint8_t { Left, Right, Top, Bottom };

    RectTransform();
    ~RectTransform() override;

    // [Anchors, pivot, position and size]
    Vec2 AnchorMin() const { return m_anchorMin; }
    void SetAnchorMin(Vec2 value);
    Vec2 AnchorMax() const { return m_anchorMax; }
    void SetAnchorMax(Vec2 value);
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return m_pivot; }
    void SetPivot(Vec2 value);
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 value);
    Vec2 SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vec2 value);
    Vec2 OffsetMin() const;
    void SetOffsetMin(Vec2 value);
    Vec2 OffsetMax() const;
    void SetOffsetMax(Vec2 value);
    // Anchors at the parent's corners and zero offsets: the rectangle fills the parent.
    void Stretch();
    // sizeDelta chosen so that the rectangle's size along `axis` is `size` with the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors both ends of the axis to one parent edge and places the rectangle `inset` from it, `size` long
    // (how layout groups place their children; the other axis is untouched).
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // [Geometry]
    // The rectangle in its own local space (origin at the pivot).
    Rect GetRect() const;
    Vec2 Size() const;
    // Lower-left, upper-left, upper-right, lower-right corners (local space, or world space).
    void GetLocalCorners(Vec3 (&corners)[4]) const;
    void GetWorldCorners(Vec3 (&corners)[4]) const;
    // Axis-aligned bounds of the world corners.
    Rect WorldRect() const;

    // [Screen conversions] Screen pixels with the origin at the lower-left corner, as engine::Input reports
    // the pointer. The canvas decides the camera: none for an overlay canvas, its camera otherwise.
    // False when the point cannot be mapped (no camera for a camera canvas).
    bool ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const;
    bool ScreenPointToWorldPoint(Vec2 screen, Vec3& world) const;
    bool ContainsScreenPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;
    // Through an explicit camera (null: overlay, world units are screen pixels).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                   const Camera* camera, Vec2& local);

    // [Tree]
    // The parent's rectangle; null for a root rectangle (a root canvas, or a parent without one).
    RectTransform* ParentRect() const;
    // The root canvas this rectangle is drawn by (the topmost canvas above it or on it); null when none.
    Canvas* GetCanvas() const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }

    // Brings the local position in line with the parent's current rectangle (re-parenting, a parent that
    // changed size behind this rectangle's back). Queries do it themselves; the layout pass does it for every
    // rectangle of every canvas once a frame.
    void Sync() const;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiFrame;

    Vec2 AnchorReference(const Rect& parentRect) const;
    Vec2 ParentSize() const;
    // The size changed: children move with their anchors (and their children, when they change size too).
    void PropagateSize() const;
    void SetValues(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta);

    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_sizeDelta{100, 100};

    // What the local position was last reconciled against.
    mutable bool m_placed = false;
    mutable const GameObject* m_refParent = nullptr;
    mutable Vec2 m_anchorRef;
    mutable Vec2 m_syncedSize{-1, -1};
    mutable Handle<RectTransform> m_parentCache;
    mutable const GameObject* m_parentCacheFor = nullptr;
};

} // namespace engine
