#pragma once
// Children in a row (horizontal) or a column (vertical), `spacing` apart. With childControlWidth/Height the
// group sets the children's sizes from their layout sizes: minimum when space is short, up to preferred, and
// leftover space shared by flexible size (childForceExpand counts every child as flexible 1); without it the
// children keep their sizes and are only placed.
//
// Template fields: "spacing", "childControlWidth", "childControlHeight", "childForceExpandWidth",
// "childForceExpandHeight", "reverseArrangement"; and those of LayoutGroup.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing);
    bool ChildControlWidth() const { return m_childControl[0]; }
    bool ChildControlHeight() const { return m_childControl[1]; }
    void SetChildControl(bool width, bool height);
    bool ChildForceExpandWidth() const { return m_childForceExpand[0]; }
    bool ChildForceExpandHeight() const { return m_childForceExpand[1]; }
    void SetChildForceExpand(bool width, bool height);
    bool ReverseArrangement() const { return m_reverse; }
    void SetReverseArrangement(bool reverse);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void ChildSizes(RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;

    float m_spacing = 0;
    bool m_childControl[2] = {true, true};
    bool m_childForceExpand[2] = {true, true};
    bool m_reverse = false;
};

} // namespace engine
