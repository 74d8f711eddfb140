/*
 * Stores the size wishes of one object and marks its layout for a rebuild whenever a setter
 * changes them or the component is switched on or off. Nothing is computed here: the rebuild reads
 * the values later.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/Template.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutElement::Dirty() {
    LayoutRebuilder::MarkLayoutForRebuild(GetComponent<RectTransform>());
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
    m_ignoreLayout = ignore;
    Dirty();
}

// A negative value leaves that axis to other elements, because the layout query skips it.
void LayoutElement::SetMinSize(float width, float height) {
    m_min[0] = width;
    m_min[1] = height;
    Dirty();
}

void LayoutElement::SetPreferredSize(float width, float height) {
    m_preferred[0] = width;
    m_preferred[1] = height;
    Dirty();
}

void LayoutElement::SetFlexibleSize(float width, float height) {
    m_flexible[0] = width;
    m_flexible[1] = height;
    Dirty();
}

void LayoutElement::SetLayoutPriority(int priority) {
    m_priority = priority;
    Dirty();
}

void LayoutElement::OnEnable() {
    Dirty();
}

// Disabled elements are skipped in a rebuild, so the sizes without this one must be worked out
// again.
void LayoutElement::OnDisable() {
    Dirty();
}

void LayoutElement::VisitFields(FieldVisitor& v) {
    v.Field("ignoreLayout", m_ignoreLayout);
    v.Field("minWidth", m_min[0]);
    v.Field("minHeight", m_min[1]);
    v.Field("preferredWidth", m_preferred[0]);
    v.Field("preferredHeight", m_preferred[1]);
    v.Field("flexibleWidth", m_flexible[0]);
    v.Field("flexibleHeight", m_flexible[1]);
    v.Field("layoutPriority", m_priority);
}

} // namespace engine
