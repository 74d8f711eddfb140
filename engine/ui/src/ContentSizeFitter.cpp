/*
 * Resizes an object's own rectangle to the minimum or preferred size of its content, with a
 * separate mode per axis. Changing a mode, or enabling or disabling the component, only marks the
 * rectangle for a layout rebuild; the size itself is written by SetLayoutHorizontal and
 * SetLayoutVertical, which share Fit.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/Template.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    m_fit[0] = mode;
    LayoutRebuilder::MarkLayoutForRebuild(GetComponent<RectTransform>());
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    m_fit[1] = mode;
    LayoutRebuilder::MarkLayoutForRebuild(GetComponent<RectTransform>());
}

// The axis is 0 for horizontal and 1 for vertical, the same index as in m_fit. An unconstrained
// axis keeps the size it has.
void ContentSizeFitter::Fit(int axis) {
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect || m_fit[axis] == FitMode::Unconstrained) {
        return;
    }
    const float size = m_fit[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                                       : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(axis == 0 ? Axis::Horizontal : Axis::Vertical, size);
}

void ContentSizeFitter::SetLayoutHorizontal() {
    Fit(0);
}

void ContentSizeFitter::SetLayoutVertical() {
    Fit(1);
}

void ContentSizeFitter::OnEnable() {
    LayoutRebuilder::MarkLayoutForRebuild(GetComponent<RectTransform>());
}

// Marks the layout here too, since it has to be worked out again without this component.
void ContentSizeFitter::OnDisable() {
    LayoutRebuilder::MarkLayoutForRebuild(GetComponent<RectTransform>());
}

void ContentSizeFitter::VisitFields(FieldVisitor& v) {
    for (int axis = 0; axis < 2; ++axis) {
        v.EnumField(axis == 0 ? "horizontalFit" : "verticalFit", m_fit[axis],
                    {{"Unconstrained", FitMode::Unconstrained},
                     {"MinSize", FitMode::MinSize},
                     {"PreferredSize", FitMode::PreferredSize}});
    }
}

} // namespace engine
