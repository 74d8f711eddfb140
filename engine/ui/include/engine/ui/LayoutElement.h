#pragma once
// Overrides the layout sizes of its object (negative values leave them to the other elements), or takes
// the object out of its parent's layout group (ignoreLayout).
//
// Template fields: "ignoreLayout", "minWidth", "minHeight", "preferredWidth", "preferredHeight",
// "flexibleWidth", "flexibleHeight", "layoutPriority".
#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class LayoutElement final : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    bool IgnoreLayout() const override { return m_ignoreLayout; }
    void SetIgnoreLayout(bool ignore);
    float MinWidth() const override { return m_min[0]; }
    float MinHeight() const override { return m_min[1]; }
    float PreferredWidth() const override { return m_preferred[0]; }
    float PreferredHeight() const override { return m_preferred[1]; }
    float FlexibleWidth() const override { return m_flexible[0]; }
    float FlexibleHeight() const override { return m_flexible[1]; }
    int LayoutPriority() const override { return m_priority; }
    void SetMinSize(float width, float height);
    void SetPreferredSize(float width, float height);
    void SetFlexibleSize(float width, float height);
    void SetLayoutPriority(int priority);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Dirty();
    bool m_ignoreLayout = false;
    float m_min[2] = {-1, -1};
    float m_preferred[2] = {-1, -1};
    float m_flexible[2] = {-1, -1};
    int m_priority = 1;
};

} // namespace engine
