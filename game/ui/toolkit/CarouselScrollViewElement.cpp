/*
 * Looks up the element's RectTransform afresh on each call and hands its number to the field
 * visitor under a fixed name.
 */
#include "ui/toolkit/CarouselScrollViewElement.h"

#include "engine/core/Template.h"
#include "engine/ui/RectTransform.h"

namespace quillmoor::ui {

engine::RectTransform* CarouselScrollViewElement::ElementRT() const {
    return GetGameObject()->GetComponent<engine::RectTransform>();
}

void CarouselScrollViewElement::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_ElementID", m_ElementID);
}

} // namespace quillmoor::ui
