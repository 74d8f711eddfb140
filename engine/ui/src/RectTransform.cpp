/*
 * Places a rectangle relative to its parent through anchors, pivot, anchored position and size
 * delta, and keeps the Transform in line with them. Size is computed from the parent chain on
 * demand, and the anchored position is not stored: it is the local position minus the cached
 * anchor reference. Sync brings that reference up to date, so it must run before the reference or
 * the placed transform is used. Changes to the rectangle's values go through SetValues, which then
 * passes the new size down to the children. Screen conversions go through the outermost canvas, if
 * there is one.
 */
#include "engine/ui/RectTransform.h"

#include "UiFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

RectTransform::RectTransform() = default;
RectTransform::~RectTransform() = default;

// [Tree]
RectTransform* RectTransform::ParentRect() const {
    const GameObject* parent = GetGameObject()->Parent();
    // Looked up again while there is none: a parent may get its rectangle after its children did (a canvas
    // adds one when it wakes).
    if (parent != m_parentCacheFor || !m_parentCache) {
        m_parentCacheFor = parent;
        m_parentCache = parent ? parent->GetComponent<RectTransform>() : nullptr;
    }
    return m_parentCache.Get();
}

Canvas* RectTransform::GetCanvas() const {
    Canvas* found = nullptr;
    for (const GameObject* g = GetGameObject(); g; g = g->Parent()) {
        if (Canvas* c = g->GetComponent<Canvas>()) {
            // The walk goes on after a hit, so with nested canvases the outermost one is returned.
            found = c;
        }
    }
    return found;
}

int RectTransform::SiblingIndex() const {
    return GetGameObject()->SiblingIndex();
}

void RectTransform::SetSiblingIndex(int index) {
    GetGameObject()->SetSiblingIndex(index);
    // Groups lay children out in sibling order, so a new index can move them.
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

// [Geometry]
Vec2 RectTransform::ParentSize() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->Size() : Vec2{};
}

// The share of the parent between the anchors plus the size delta. Parent 800 wide, anchors 0 to 1
// and delta -20 give 780; with equal anchors the delta is the size itself.
Vec2 RectTransform::Size() const {
    const Vec2 parent = ParentSize();
    return {parent.x * (m_anchorMax.x - m_anchorMin.x) + m_sizeDelta.x,
            parent.y * (m_anchorMax.y - m_anchorMin.y) + m_sizeDelta.y};
}

// In local space, where the pivot is the origin: size 100 by 40 with pivot 0.5 starts at (-50,
// -20).
Rect RectTransform::GetRect() const {
    const Vec2 size = Size();
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

// The point in the parent's local space from which anchoredPosition counts: the pivot's share of
// the way between the anchors. With a parent from -400 to 400, anchors 0 to 1 and pivot 0.5, it is
// 0.
Vec2 RectTransform::AnchorReference(const Rect& parentRect) const {
    return {parentRect.x + parentRect.width * math::Lerp(m_anchorMin.x, m_anchorMax.x, m_pivot.x),
            parentRect.y + parentRect.height * math::Lerp(m_anchorMin.y, m_anchorMax.y, m_pivot.y)};
}

// Order: bottom left, top left, top right, bottom right.
void RectTransform::GetLocalCorners(Vec3 (&corners)[4]) const {
    const Rect r = GetRect();
    corners[0] = {r.x, r.y, 0};
    corners[1] = {r.x, r.YMax(), 0};
    corners[2] = {r.XMax(), r.YMax(), 0};
    corners[3] = {r.XMax(), r.y, 0};
}

void RectTransform::GetWorldCorners(Vec3 (&corners)[4]) const {
    // The local position may still belong to the parent's old size, so it is brought up to date
    // before the matrix is read.
    Sync();
    GetLocalCorners(corners);
    const Affine2D world = GetTransform().LocalToWorld();
    for (Vec3& c : corners) {
        c = world.Apply(c);
    }
}

// Upright bounds of the four corners, larger than the rectangle itself when it is rotated.
Rect RectTransform::WorldRect() const {
    Vec3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// [Reconciliation]
void RectTransform::Sync() const {
    const GameObject* parent = GetGameObject()->Parent();
    const RectTransform* parentRect = ParentRect();
    // Without a parent rectangle the reference is (0, 0), and anchoredPosition equals the local
    // position.
    const Vec2 ref = AnchorReference(parentRect ? parentRect->GetRect() : Rect{});
    Transform& t = GetTransform();
    if (!m_placed) {
        // A new rectangle starts at its anchor (anchoredPosition 0, 0).
        const Vec3 p = t.LocalPosition();
        t.SetLocalPosition({ref.x, ref.y, p.z});
    } else if (parent == m_refParent && ref != m_anchorRef) {
        // The parent changed size or pivot: keep anchoredPosition, move with the anchors.
        const Vec3 p = t.LocalPosition();
        // If the reference goes from -50 to -80, a local x of -40 becomes -70 and the anchored 10
        // is kept.
        t.SetLocalPosition({p.x + ref.x - m_anchorRef.x, p.y + ref.y - m_anchorRef.y, p.z});
    }
    // A new parent: the local position (kept by re-parenting) stands and anchoredPosition follows from it.
    m_placed = true;
    // Stored together: the next call compares both to tell a resized parent from a new one.
    m_refParent = parent;
    m_anchorRef = ref;
}

// Children are synced in all cases, since a new size or pivot here moves their anchors. The
// descent goes on just where a child's own size changed: grandchildren depend on the child's
// rectangle, so behind a child of fixed size nothing moves.
void RectTransform::PropagateSize() const {
    m_syncedSize = Size();
    GameObject* go = GetGameObject();
    for (size_t i = 0; i < go->ChildCount(); ++i) {
        if (const RectTransform* child = go->Child(i)->GetComponent<RectTransform>()) {
            child->Sync();
            if (child->Size() != child->m_syncedSize) {
                child->PropagateSize();
            }
        }
    }
}

void RectTransform::SetValues(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                              Vec2 sizeDelta) {
    // Settles the old state first. A rectangle not yet placed would otherwise be moved back to its
    // anchor by the next Sync, and the position given here would be lost.
    Sync();
    m_anchorMin = anchorMin;
    m_anchorMax = anchorMax;
    m_pivot = pivot;
    m_sizeDelta = sizeDelta;
    const RectTransform* parentRect = ParentRect();
    // Set directly and not through Sync, which would take the shift caused by new anchors or a new
    // pivot for a resized parent and move the rectangle by it.
    m_anchorRef = AnchorReference(parentRect ? parentRect->GetRect() : Rect{});
    Transform& t = GetTransform();
    const float z = t.LocalPosition().z;
    t.SetLocalPosition({m_anchorRef.x + anchoredPosition.x, m_anchorRef.y + anchoredPosition.y, z});
    // Children follow even when only the pivot moved: it shifts the rectangle around their origin.
    PropagateSize();
}

// [Values]
Vec2 RectTransform::AnchoredPosition() const {
    Sync();
    const Vec3 p = GetTransform().LocalPosition();
    return {p.x - m_anchorRef.x, p.y - m_anchorRef.y};
}

void RectTransform::SetAnchoredPosition(Vec2 value) {
    Sync();
    Transform& t = GetTransform();
    const float z = t.LocalPosition().z;
    t.SetLocalPosition({m_anchorRef.x + value.x, m_anchorRef.y + value.y, z});
}

// Anchored position and size delta keep their numbers, so the rectangle itself may change: parent
// 800, delta 100 and both anchors at 0.5 give width 100; moving the lower one to 0 gives 500.
void RectTransform::SetAnchorMin(Vec2 value) {
    SetValues(value, m_anchorMax, m_pivot, AnchoredPosition(), m_sizeDelta);
}

void RectTransform::SetAnchorMax(Vec2 value) {
    SetValues(m_anchorMin, value, m_pivot, AnchoredPosition(), m_sizeDelta);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    SetValues(min, max, m_pivot, AnchoredPosition(), m_sizeDelta);
}

// The pivot point stays at the same anchored position and the rectangle shifts around it. At width
// 100 with equal anchors, going from 0 to 0.5 moves the left edge 50 to the left.
void RectTransform::SetPivot(Vec2 value) {
    SetValues(m_anchorMin, m_anchorMax, value, AnchoredPosition(), m_sizeDelta);
}

void RectTransform::SetSizeDelta(Vec2 value) {
    // An unchanged value spares the walk over the children.
    if (value == m_sizeDelta) {
        return;
    }
    SetValues(m_anchorMin, m_anchorMax, m_pivot, AnchoredPosition(), value);
}

// The lower left corner measured from the lower anchor; the parent's size cancels out. Stretched
// with delta -20, pivot 0.5 and position 0, this is 10 and OffsetMax is -10.
Vec2 RectTransform::OffsetMin() const {
    const Vec2 ap = AnchoredPosition();
    return {ap.x - m_sizeDelta.x * m_pivot.x, ap.y - m_sizeDelta.y * m_pivot.y};
}

Vec2 RectTransform::OffsetMax() const {
    const Vec2 ap = AnchoredPosition();
    return {ap.x + m_sizeDelta.x * (1 - m_pivot.x), ap.y + m_sizeDelta.y * (1 - m_pivot.y)};
}

void RectTransform::SetOffsetMin(Vec2 value) {
    // Moving the lower-left corner by d grows the rectangle by -d; the pivot moves by its share of d.
    const Vec2 d = value - OffsetMin();
    // The opposite corner stays. Pivot 0.5, delta 100, position 0: going from -50 to -70 gives d =
    // -20, position -10 and delta 120, and OffsetMax is still 50.
    const Vec2 ap = AnchoredPosition();
    SetValues(m_anchorMin, m_anchorMax, m_pivot, {ap.x + d.x * (1 - m_pivot.x), ap.y + d.y * (1 - m_pivot.y)},
              m_sizeDelta - d);
}

// The mirror case: the size grows by d, and the pivot's share of d keeps OffsetMin in place.
void RectTransform::SetOffsetMax(Vec2 value) {
    const Vec2 d = value - OffsetMax();
    const Vec2 ap = AnchoredPosition();
    SetValues(m_anchorMin, m_anchorMax, m_pivot, {ap.x + d.x * m_pivot.x, ap.y + d.y * m_pivot.y},
              m_sizeDelta + d);
}

void RectTransform::Stretch() {
    SetValues({0, 0}, {1, 1}, m_pivot, {0, 0}, {0, 0});
}

// Solves the formula in Size for the delta: parent 800, anchors 0.25 to 0.75 and a wanted 500 give
// 500 - 400 = 100.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = AxisIndex(axis);
    const Vec2 parent = ParentSize();
    Vec2 delta = m_sizeDelta;
    SetAxisValue(delta, i,
                 size - AxisValue(parent, i) * (AxisValue(m_anchorMax, i) - AxisValue(m_anchorMin, i)));
    SetSizeDelta(delta);
}

// Both anchors of the axis are moved onto the named edge, which replaces any stretching there; the
// other axis is left alone. Layout groups place their children with this.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    Vec2 anchorMin = m_anchorMin, anchorMax = m_anchorMax, sizeDelta = m_sizeDelta;
    Vec2 ap = AnchoredPosition();
    SetAxisValue(anchorMin, axis, anchor);
    SetAxisValue(anchorMax, axis, anchor);
    SetAxisValue(sizeDelta, axis, size);
    const float pivot = AxisValue(m_pivot, axis);
    // The position is that of the pivot, so its distance to the edge is added. From the top, inset
    // 10, size 40 and pivot 0.5 give -10 - 20 = -30, which puts the upper side at -10.
    SetAxisValue(ap, axis, fromEnd ? -inset - size * (1 - pivot) : inset + size * pivot);
    SetValues(anchorMin, anchorMax, m_pivot, ap, sizeDelta);
}

// [Screen conversions]
bool RectTransform::ScreenPointToWorldPoint(Vec2 screen, Vec3& world) const {
    if (const Canvas* canvas = GetCanvas()) {
        return canvas->ScreenToWorld(screen, world);
    }
    // Without a canvas, screen and world coordinates are the same.
    world = {screen.x, screen.y, 0};
    return true;
}

// On failure `local` is left untouched. The result counts from the pivot, as GetRect does.
bool RectTransform::ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const {
    Vec3 world;
    if (!ScreenPointToWorldPoint(screen, world)) {
        return false;
    }
    Sync();
    const Vec3 p = GetTransform().InverseTransformPoint({world.x, world.y, 0});
    local = {p.x, p.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    if (!ScreenPointToLocalPoint(screen, local)) {
        return false;
    }
    const Rect r = GetRect();
    // Points on the border count as inside.
    return local.x >= r.x && local.x <= r.XMax() && local.y >= r.y && local.y <= r.YMax();
}

Vec2 RectTransform::WorldToScreenPoint(Vec3 world) const {
    if (const Canvas* canvas = GetCanvas()) {
        return canvas->WorldToScreen(world);
    }
    return {world.x, world.y};
}

// Uses the given camera and not the canvas; a null camera takes the screen point as a world point.
bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                       const Camera* camera, Vec2& local) {
    Vec3 world{screen.x, screen.y, 0};
    if (camera) {
        world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    }
    rect.Sync();
    const Vec3 p = rect.GetTransform().InverseTransformPoint({world.x, world.y, 0});
    local = {p.x, p.y};
    return true;
}

// [Life cycle]
void RectTransform::Awake() {
    Sync();
}

void RectTransform::OnEnable() {
    Sync();
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::OnDisable() {
    // The parent's layout loses a child.
    if (RectTransform* parent = ParentRect()) {
        LayoutRebuilder::MarkLayoutForRebuild(parent);
    }
}

void RectTransform::VisitFields(FieldVisitor& v) {
    Sync();
    Vec2 anchorMin = m_anchorMin, anchorMax = m_anchorMax, pivot = m_pivot, sizeDelta = m_sizeDelta;
    Vec2 anchored = AnchoredPosition();
    bool stretch = false;
    // A shorthand that presets the four values below before they are visited, so single fields can
    // still override it. It starts as false even for a stretched rectangle.
    v.Field("stretch", stretch);
    if (stretch) {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        anchored = {0, 0};
        sizeDelta = {0, 0};
    }
    v.Field("anchorMin", anchorMin);
    v.Field("anchorMax", anchorMax);
    v.Field("pivot", pivot);
    v.Field("anchoredPosition", anchored);
    v.Field("sizeDelta", sizeDelta);
    // Applied once with all values together, because the reference depends on anchors and pivot at
    // the same time.
    SetValues(anchorMin, anchorMax, pivot, anchored, sizeDelta);
    // Offsets come after SetValues because they are measured from the new anchors. After `stretch`
    // with pivot 0.5, offsetMin 10 and then offsetMax -10 end at position 0 and delta -20; each
    // step leaves the other corner in place.
    if (v.Raw("offsetMin")) {
        Vec2 offset = OffsetMin();
        v.Field("offsetMin", offset);
        SetOffsetMin(offset);
    }
    if (v.Raw("offsetMax")) {
        Vec2 offset = OffsetMax();
        v.Field("offsetMax", offset);
        SetOffsetMax(offset);
    }
}

} // namespace engine
