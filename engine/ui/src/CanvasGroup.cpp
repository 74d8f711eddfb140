/*
 * Combines the CanvasGroup settings that apply to an object, from its own groups and those of its
 * ancestors. The three queries share one upward walk that skips disabled groups: alphas multiply,
 * while interaction and raycasts are allowed unless a group on the way refuses.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace engine {

namespace {
// Walks the enabled groups from `object` upwards until one ignores its parents; `visit` returns false to
// stop early.
template <class F> void ForEachGroup(const GameObject* object, F&& visit) {
    for (const GameObject* g = object; g; g = g->Parent()) {
        for (size_t i = 0; i < g->ComponentCount(); ++i) {
            auto* group = dynamic_cast<const CanvasGroup*>(g->ComponentAt(i));
            if (!group || !group->Enabled()) {
                continue;
            }
            // The group is visited before its flag ends the walk, so a group that ignores its
            // parents still counts itself.
            if (!visit(*group) || group->IgnoreParentGroups()) {
                return;
            }
        }
    }
}
} // namespace

float CanvasGroup::GroupAlpha(const GameObject* object) {
    float alpha = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Groups of 0.5 and 0.5 give 0.25; no group at all gives 1.
        alpha *= g.Alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject* object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Plain assignment is enough, because the walk stops at the first refusal.
        allowed = g.Interactable();
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::GroupsAllowRaycasts(const GameObject* object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        allowed = g.BlocksRaycasts();
        return allowed;
    });
    return allowed;
}

void CanvasGroup::VisitFields(FieldVisitor& v) {
    v.Field("alpha", m_alpha);
    m_alpha = math::Clamp01(m_alpha);
    v.Field("interactable", m_interactable);
    v.Field("blocksRaycasts", m_blocksRaycasts);
    v.Field("ignoreParentGroups", m_ignoreParentGroups);
}

} // namespace engine
