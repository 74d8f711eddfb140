/*
 * Shared base of layout groups: it gathers the children to lay out, stores the group's own size
 * totals for each axis and places children by distance from the left or top edge. The horizontal
 * input step fills the child list, so it must run before code that reads the list, including the
 * vertical steps. A signature of children and sizes tells whether a new layout is needed.
 */
#include "engine/ui/LayoutGroup.h"

#include <cstring>

#include "UiFields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// One active component that asks to be ignored is enough. Both the child list and the change
// signature use this test and must agree, or a change could go unnoticed.
bool Ignored(const GameObject& go) {
    for (size_t i = 0; i < go.ComponentCount(); ++i) {
        Component* c = go.ComponentAt(i);
        if (auto* ignorer = dynamic_cast<ILayoutIgnorer*>(c);
            ignorer && c->IsActiveAndEnabled() && ignorer->IgnoreLayout()) {
            return true;
        }
    }
    return false;
}
} // namespace

RectTransform* LayoutGroup::Self() const {
    return GetComponent<RectTransform>();
}

void LayoutGroup::SetPadding(RectOffset padding) {
    if (padding != m_padding) {
        m_padding = padding;
        SetDirty();
    }
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    if (alignment != m_childAlignment) {
        m_childAlignment = alignment;
        SetDirty();
    }
}

void LayoutGroup::SetDirty() {
    LayoutRebuilder::MarkLayoutForRebuild(Self());
}

// Rebuilds the list from scratch, in sibling order, which is also the order of the layout.
// Inactive children and those without a RectTransform are left out.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    m_rectChildren.clear();
    const GameObject& go = *GetGameObject();
    for (size_t i = 0; i < go.ChildCount(); ++i) {
        GameObject* child = go.Child(i);
        if (!child->ActiveInHierarchy() || Ignored(*child)) {
            continue;
        }
        if (RectTransform* rect = child->GetComponent<RectTransform>()) {
            m_rectChildren.push_back(rect);
        }
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    SetAxisValue(m_totalMin, axis, totalMin);
    SetAxisValue(m_totalPreferred, axis, totalPreferred);
    SetAxisValue(m_totalFlexible, axis, totalFlexible);
}

// Space before the first child. Width 200, padding 10 on both sides, content 100 and alignment
// 0.5: surplus 80, so the offset is 10 + 40 = 50. Content that is too large makes the surplus
// negative: with 220 it is -40 and the offset -10, so the overflow is shared by alignment too.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float padding = axis == 0 ? m_padding.Horizontal() : m_padding.Vertical();
    const RectTransform* self = Self();
    const float available = self ? AxisValue(self->Size(), axis) : 0;
    const float surplus = available - (requiredSpaceWithoutPadding + padding);
    return (axis == 0 ? m_padding.left : m_padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, AxisValue(child->Size(), axis));
}

// The vertical position is measured from the top edge, so `pos` grows downwards although y points
// up.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                         pos, size);
}

// Also stores the new state, so a second call without changes in between returns false.
// LayoutRebuild::Settle relies on this to accept what the group itself did.
bool LayoutGroup::ChildrenOrSizeChanged() {
    // FNV-1a over the laid-out children in order, so additions, removals and re-orderings all show.
    uint64_t h = 1469598103934665603ull;
    const GameObject& go = *GetGameObject();
    for (size_t i = 0; i < go.ChildCount(); ++i) {
        const GameObject* child = go.Child(i);
        if (!child->ActiveInHierarchy() || Ignored(*child)) {
            continue;
        }
        const RectTransform* rect = child->GetComponent<RectTransform>();
        if (!rect) {
            continue;
        }
        const auto id = rect->GetObjectId();
        h = (h ^ (static_cast<uint64_t>(id.index) << 32 | id.generation)) * 1099511628211ull;
        // A child that changed size matters to groups that place it without controlling its size.
        const Vec2 size = rect->Size();
        uint32_t bits[2];
        // Hashes the exact bits of both floats, so even the smallest size change shows.
        std::memcpy(bits, &size, sizeof(bits));
        h = (h ^ (static_cast<uint64_t>(bits[0]) << 32 | bits[1])) * 1099511628211ull;
    }
    const RectTransform* self = Self();
    const Vec2 size = self ? self->Size() : Vec2{};
    const bool changed = h != m_childSignature || size != m_lastSize;
    m_childSignature = h;
    m_lastSize = size;
    return changed;
}

void LayoutGroup::OnEnable() {
    SetDirty();
}

void LayoutGroup::OnDisable() {
    SetDirty();
}

void LayoutGroup::VisitFields(FieldVisitor& v) {
    v.Field("padding", m_padding);
    TextAnchorField(v, "childAlignment", m_childAlignment);
}

} // namespace engine
