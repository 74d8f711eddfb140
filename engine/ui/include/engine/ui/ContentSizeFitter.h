#pragma once
// Sizes its own rectangle to the layout size of what is on it (a Text's preferred size, a layout group's
// content), per axis.
//
// Template fields: "horizontalFit", "verticalFit" ("Unconstrained" | "MinSize" | "PreferredSize").
#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class ContentSizeFitter final : public Component, public ILayoutSelfController {
public:
    enum class FitMode : uint8_t { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return m_fit[0]; }
    void SetHorizontalFit(FitMode mode);
    FitMode VerticalFit() const { return m_fit[1]; }
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);
    FitMode m_fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

} // namespace engine
