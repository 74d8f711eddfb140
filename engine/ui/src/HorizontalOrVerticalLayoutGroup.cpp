/*
 * Stacks children in a row or a column with one shared implementation; isVertical names the
 * stacking direction and axis the dimension being worked on. CalcAlongAxis adds up the children's
 * minimum, preferred and flexible sizes, and SetChildrenAlongAxis later shares out the real size
 * using those totals. Both get their numbers from ChildSizes, so they agree on what each child
 * wants, and the totals of an axis must be up to date before its children are set.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/Template.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
    if (spacing != m_spacing) {
        m_spacing = spacing;
        SetDirty();
    }
}

void HorizontalOrVerticalLayoutGroup::SetChildControl(bool width, bool height) {
    m_childControl[0] = width;
    m_childControl[1] = height;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpand(bool width, bool height) {
    m_childForceExpand[0] = width;
    m_childForceExpand[1] = height;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetReverseArrangement(bool reverse) {
    m_reverse = reverse;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
    // A child whose size isn't controlled reports its current size as both minimum and preferred,
    // so it can't be squeezed.
    if (m_childControl[axis]) {
        min = LayoutUtility::GetMinSize(*child, axis);
        preferred = LayoutUtility::GetPreferredSize(*child, axis);
        flexible = LayoutUtility::GetFlexibleSize(*child, axis);
    } else {
        min = preferred = AxisValue(child->Size(), axis);
        flexible = 0;
    }
    // Forced expansion gives every child a share of at least 1, but keeps a larger one: a child
    // with 3 still grows three times as fast as a plain one.
    if (m_childForceExpand[axis]) {
        flexible = std::max(flexible, 1.0f);
    }
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float padding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    // Across the row (heights of a horizontal group): the largest child; along it: the sum plus spacing.
    const bool across = isVertical != (axis == 1);
    const auto& children = RectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(child, axis, min, preferred, flexible);
        if (across) {
            totalMin = std::max(totalMin, min + padding);
            totalPreferred = std::max(totalPreferred, preferred + padding);
            totalFlexible = std::max(totalFlexible, flexible);
        } else {
            totalMin += min + m_spacing;
            totalPreferred += preferred + m_spacing;
            totalFlexible += flexible;
        }
    }
    // Each child added a spacing, but there is one gap fewer: padding 20 and children of 100 and
    // 50 with spacing 10 give 20 + 110 + 60 - 10 = 180. With no children the total stays at the
    // padding.
    if (!across && !children.empty()) {
        totalMin -= m_spacing;
        totalPreferred -= m_spacing;
    }
    // A child may prefer less than its minimum, so the total is raised to keep preferred from
    // falling below it.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    RectTransform* self = Self();
    if (!self) {
        return;
    }
    const float size = AxisValue(self->Size(), axis);
    const float alignment = AlignmentOnAxis(axis);
    const bool across = isVertical != (axis == 1);
    const float padding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
    // A copy, because the reversal must not disturb the list that the base class hands out.
    std::vector<RectTransform*> children = RectChildren();
    if (m_reverse) {
        std::reverse(children.begin(), children.end());
    }

    if (across) {
        const float inner = size - padding;
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            ChildSizes(child, axis, min, preferred, flexible);
            // With 200 units inside the padding, a child that prefers 120 gets 120 if it can't
            // flex and the full 200 if it can. The minimum holds even when it is larger than the
            // space.
            const float space = math::Clamp(inner, min, flexible > 0 ? size : preferred);
            const float start = StartOffset(axis, space);
            if (m_childControl[axis]) {
                SetChildAlongAxis(child, axis, start, space);
            } else {
                const float inCell = (space - AxisValue(child->Size(), axis)) * alignment;
                SetChildAlongAxis(child, axis, start + inCell);
            }
        }
        return;
    }

    float pos = axis == 0 ? Padding().left : Padding().top;
    float perFlexible = 0;
    // Room beyond the preferred total goes to flexible children in proportion: 100 spare units and
    // a flexible total of 2 give 50 per unit. If nobody can flex, the whole block is shifted by
    // the alignment instead.
    const float surplus = size - TotalPreferred(axis);
    if (surplus > 0) {
        if (TotalFlexible(axis) == 0) {
            pos = StartOffset(axis, TotalPreferred(axis) - padding);
        } else if (TotalFlexible(axis) > 0) {
            perFlexible = surplus / TotalFlexible(axis);
        }
    }
    // Short of the preferred total, every child shrinks the same share of the way towards its minimum.
    float towardsPreferred = 0;
    // Equal totals would divide by zero. Otherwise, with minimum 100, preferred 200 and size 150
    // the share is 0.5, so a child ranging from 40 to 80 gets 60. Below the minimum the share
    // stops at 0 and the children overflow.
    if (TotalMin(axis) != TotalPreferred(axis)) {
        towardsPreferred = math::Clamp01((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)));
    }
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(child, axis, min, preferred, flexible);
        const float childSize = math::Lerp(min, preferred, towardsPreferred) + flexible * perFlexible;
        if (m_childControl[axis]) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            // An uncontrolled child keeps its size and is only moved within its cell, by the
            // alignment; this matters when forced expansion makes the cell larger than the child.
            const float inCell = (childSize - AxisValue(child->Size(), axis)) * alignment;
            SetChildAlongAxis(child, axis, pos + inCell);
        }
        // Advances by the cell and not by the child's own size, so the children after it keep
        // their places.
        pos += childSize + m_spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::VisitFields(FieldVisitor& v) {
    LayoutGroup::VisitFields(v);
    v.Field("spacing", m_spacing);
    v.Field("childControlWidth", m_childControl[0]);
    v.Field("childControlHeight", m_childControl[1]);
    v.Field("childForceExpandWidth", m_childForceExpand[0]);
    v.Field("childForceExpandHeight", m_childForceExpand[1]);
    v.Field("reverseArrangement", m_reverse);
}

} // namespace engine
