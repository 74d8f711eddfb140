/*
 * Carries out layout rebuilds and answers size queries. A run goes through the tree four times: it
 * gathers widths from the children up, applies them from the root down, then does the same for
 * heights. The public rebuilder functions queue rectangles in UiFrame or run a root at once, and
 * the utility functions merge the wishes of several elements on one object into one number.
 */
#include "LayoutRebuild.h"

#include <climits>
#include <vector>

#include "UiFrame.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The layout interfaces are found by a cast from Component, and disabled components take no part.
// Results keep component order.
template <class I> void EnabledOf(const GameObject& go, std::vector<I*>& out) {
    for (size_t i = 0; i < go.ComponentCount(); ++i) {
        Component* c = go.ComponentAt(i);
        if (I* item = dynamic_cast<I*>(c); item && c->IsActiveAndEnabled()) {
            out.push_back(item);
        }
    }
}

bool HasLayoutGroup(const GameObject& go) {
    for (size_t i = 0; i < go.ComponentCount(); ++i) {
        Component* c = go.ComponentAt(i);
        if (dynamic_cast<ILayoutGroup*>(c) && c->IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

// Sizes bottom-up: children first, because a parent's sizes come from its children's.
void Calculate(RectTransform* rect, int axis) {
    GameObject& go = *rect->GetGameObject();
    if (!go.ActiveInHierarchy()) {
        return;
    }
    std::vector<ILayoutElement*> elements;
    EnabledOf(go, elements);
    // Without elements or a group, nothing below can matter to this layout: deeper layouts are their own
    // roots.
    if (elements.empty() && !HasLayoutGroup(go)) {
        return;
    }
    // Children are visited even when the object has a group but no elements, since their sizes
    // still count for that group.
    for (size_t i = 0; i < go.ChildCount(); ++i) {
        if (RectTransform* child = go.Child(i)->GetComponent<RectTransform>()) {
            Calculate(child, axis);
        }
    }
    for (ILayoutElement* e : elements) {
        if (axis == 0) {
            e->CalculateLayoutInputHorizontal();
        } else {
            e->CalculateLayoutInputVertical();
        }
    }
}

// Controllers top-down: an object's own size first, then what it does to its children.
void Control(RectTransform* rect, int axis) {
    GameObject& go = *rect->GetGameObject();
    if (!go.ActiveInHierarchy()) {
        return;
    }
    std::vector<ILayoutController*> controllers;
    EnabledOf(go, controllers);
    // An object without an active controller ends the descent on this branch.
    if (controllers.empty()) {
        return;
    }
    auto apply = [axis](ILayoutController* c) {
        if (axis == 0) {
            c->SetLayoutHorizontal();
        } else {
            c->SetLayoutVertical();
        }
    };
    // Self controllers go first because groups read the object's size to place their children.
    for (ILayoutController* c : controllers) {
        if (dynamic_cast<ILayoutSelfController*>(c)) {
            apply(c);
        }
    }
    for (ILayoutController* c : controllers) {
        if (!dynamic_cast<ILayoutSelfController*>(c)) {
            apply(c);
            // Settled after the vertical step, when both axes are in place; after the horizontal
            // one the signature would still hold old heights.
            if (auto* group = dynamic_cast<LayoutGroup*>(c); group && axis == 1) {
                LayoutRebuild::Settle(*group); // what the group just did is no change to rebuild for
            }
        }
    }
    for (size_t i = 0; i < go.ChildCount(); ++i) {
        if (RectTransform* child = go.Child(i)->GetComponent<RectTransform>()) {
            Control(child, axis);
        }
    }
}

// The highest priority wins and, within it, the largest value. Negative values are skipped before
// their priority counts: priority 0 with 50 and 80 next to priority 1 with -1 gives 80, but
// priority 1 with 30 gives 30. Without a usable element the result is 0.
template <class Getter> float LayoutProperty(const RectTransform& rect, Getter get) {
    const GameObject& go = *rect.GetGameObject();
    float value = 0;
    int priority = INT_MIN;
    for (size_t i = 0; i < go.ComponentCount(); ++i) {
        Component* c = go.ComponentAt(i);
        const auto* e = dynamic_cast<const ILayoutElement*>(c);
        if (!e || !c->IsActiveAndEnabled()) {
            continue;
        }
        const int p = e->LayoutPriority();
        const float v = get(*e);
        if (p < priority || v < 0) {
            continue;
        }
        if (p > priority) {
            priority = p;
            value = v;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

} // namespace

void LayoutRebuild::Run(RectTransform* root) {
    if (!root) {
        return;
    }
    Calculate(root, 0);
    Control(root, 0);
    // Heights are gathered after the widths have been applied, so an element whose height depends
    // on its width, such as wrapped text, can use the final width.
    Calculate(root, 1);
    Control(root, 1);
}

// `rect` must not be null. Stops at the first parent without an active group, so with groups on B
// and C in A > B > C > D, the root of D is B. Without a group on its direct parent, `rect` is its
// own root.
RectTransform* LayoutRebuild::FindLayoutRoot(RectTransform* rect) {
    RectTransform* root = rect;
    for (RectTransform* p = rect->ParentRect(); p; p = p->ParentRect()) {
        if (!HasLayoutGroup(*p->GetGameObject())) {
            break;
        }
        root = p;
    }
    return root;
}

void LayoutRebuild::Settle(LayoutGroup& group) {
    // Called for its side effect of storing the present state; the answer is not needed.
    group.ChildrenOrSizeChanged();
}

// [LayoutRebuilder]
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    // Components call this while being disabled too, when the runtime may be gone; the mark is
    // then dropped.
    if (rect && Runtime::HasCurrent()) {
        UiFrame::Current().MarkLayout(rect);
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    // Starts at `rect` itself and does not climb to the layout root.
    LayoutRebuild::Run(rect);
}

void LayoutRebuilder::RebuildPending() {
    UiFrame::Current().RebuildPending();
}

bool LayoutRebuilder::HasPending() {
    // No frame object means nothing is pending.
    UiFrame* frame = UiFrame::Find();
    return frame && frame->HasPending();
}

// [LayoutUtility]
float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.MinWidth(); })
                     : LayoutProperty(rect, [](const ILayoutElement& e) { return e.MinHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred =
        axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.PreferredWidth(); })
                  : LayoutProperty(rect, [](const ILayoutElement& e) { return e.PreferredHeight(); });
    // Never below the minimum: minimum 100 and preferred 60 give 100.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); })
                     : LayoutProperty(rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); });
}

} // namespace engine
