#pragma once
// Children as cells of cellSize in rows and columns, `spacing` apart, filled from startCorner along
// startAxis. The number of columns (or rows) is fixed by the constraint, or follows from the width.
//
// Template fields: "cellSize" [w, h], "spacing" [x, y], "startCorner" ("UpperLeft" | "UpperRight" |
// "LowerLeft" | "LowerRight"), "startAxis" ("Horizontal" | "Vertical"), "constraint" ("Flexible" |
// "FixedColumnCount" | "FixedRowCount"), "constraintCount"; and those of LayoutGroup.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner : uint8_t { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Constraint : uint8_t { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 CellSize() const { return m_cellSize; }
    void SetCellSize(Vec2 size);
    Vec2 Spacing() const { return m_spacing; }
    void SetSpacing(Vec2 spacing);
    Corner StartCorner() const { return m_startCorner; }
    void SetStartCorner(Corner corner);
    Axis StartAxis() const { return m_startAxis; }
    void SetStartAxis(Axis axis);
    Constraint GetConstraint() const { return m_constraint; }
    void SetConstraint(Constraint constraint, int count);
    int ConstraintCount() const { return m_constraintCount; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    void VisitFields(FieldVisitor& visitor) override;

private:
    void SetCellsAlongAxis(int axis);

    Vec2 m_cellSize{100, 100};
    Vec2 m_spacing;
    Corner m_startCorner = Corner::UpperLeft;
    Axis m_startAxis = Axis::Horizontal;
    Constraint m_constraint = Constraint::Flexible;
    int m_constraintCount = 2;
};

} // namespace engine
