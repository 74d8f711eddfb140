#pragma once
// Settings for a whole subtree: its alpha multiplies the alpha of everything drawn below it (groups nest
// multiplicatively up to a group that ignores its parents); interactable off makes every selectable below
// it non-interactable; blocksRaycasts off lets the pointer pass through everything below it.
//
// Template fields: "alpha", "interactable", "blocksRaycasts", "ignoreParentGroups".
#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup final : public Component {
public:
    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = math::Clamp01(alpha); }
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }
    bool IgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { m_ignoreParentGroups = ignore; }

    // The product of the enabled groups' alphas on `object` and above it.
    static float GroupAlpha(const GameObject* object);
    // False when an enabled group on `object` or above it is not interactable.
    static bool GroupsAllowInteraction(const GameObject* object);
    // False when an enabled group on `object` or above it does not block raycasts.
    static bool GroupsAllowRaycasts(const GameObject* object);

    void VisitFields(FieldVisitor& visitor) override;

private:
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

} // namespace engine
