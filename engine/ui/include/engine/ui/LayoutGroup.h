#pragma once
// Base of the layout groups: places the active children of its object that have a rectangle and do not
// ignore layout ("rect children"), inside its own rectangle less the padding, aligned by childAlignment.
// It reports the sizes its children need as its own layout sizes, so groups nest and a ContentSizeFitter
// can size a group to its content. Rebuilt at the frame's layout pass when a child is added, removed,
// re-ordered or resized, when its own rectangle changes size, or when it is marked dirty.
//
// Template fields: "padding" [left, right, top, bottom], "childAlignment" (a TextAnchor name).
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
public:
    const RectOffset& Padding() const { return m_padding; }
    void SetPadding(RectOffset padding);
    TextAnchor ChildAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAnchor alignment);

    // The children laid out in the last pass.
    const std::vector<RectTransform*>& RectChildren() const { return m_rectChildren; }

    // [ILayoutElement] Collects the rect children; subclasses compute the totals.
    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return m_totalMin.x; }
    float PreferredWidth() const override { return m_totalPreferred.x; }
    float FlexibleWidth() const override { return m_totalFlexible.x; }
    float MinHeight() const override { return m_totalMin.y; }
    float PreferredHeight() const override { return m_totalPreferred.y; }
    float FlexibleHeight() const override { return m_totalFlexible.y; }

    // Rebuilds this group (and what depends on it) at the frame's layout pass.
    void SetDirty();

    void VisitFields(FieldVisitor& visitor) override;

protected:
    RectTransform* Self() const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float TotalMin(int axis) const { return AxisValue(m_totalMin, axis); }
    float TotalPreferred(int axis) const { return AxisValue(m_totalPreferred, axis); }
    float TotalFlexible(int axis) const { return AxisValue(m_totalFlexible, axis); }
    // 0, 0.5 or 1 along the axis (vertical counted from the top).
    float AlignmentOnAxis(int axis) const { return AnchorFraction(m_childAlignment, axis); }
    // Where content `requiredSpaceWithoutPadding` long starts along the axis (from the left / top edge).
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Places a child `pos` from the left (axis 0) or top (axis 1) edge, keeping or setting its size.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiFrame;
    friend class LayoutRebuild;
    // Whether the children or the own size changed since the last rebuild (the frame's layout pass asks,
    // and a rebuild takes the new state as the last one).
    bool ChildrenOrSizeChanged();

    RectOffset m_padding;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> m_rectChildren;
    Vec2 m_totalMin;
    Vec2 m_totalPreferred;
    Vec2 m_totalFlexible;
    uint64_t m_childSignature = 0;
    Vec2 m_lastSize{-1, -1};
};

} // namespace engine
