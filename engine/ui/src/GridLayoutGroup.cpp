/*
 * Lays children out in a grid of equal cells. The two Calculate methods report how much room the
 * grid wants, from the child count and the constraint; the SetLayout methods then size and place
 * the children. The horizontal steps must come before the vertical ones, since the row count of a
 * flexible grid depends on the final width and cells are placed only in the vertical pass.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "UiFields.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Rounds up: 7 children in lines of 3 need 3 lines. A divisor of 0 or less returns a itself.
int CeilDiv(int a, int b) {
    return b > 0 ? a / b + (a % b != 0 ? 1 : 0) : a;
}

// How many cells fit along a line of `available` units (at least one); cells that take no room fit any
// number.
int CellsThatFit(float available, float padding, float cell, float spacing) {
    const double step = static_cast<double>(cell) + spacing;
    // Written as a negation so that a NaN step ends up here too, not in the division.
    if (!(step > 0)) {
        return INT_MAX;
    }
    // N cells need only N - 1 gaps, so one spacing is added before dividing: 330 units less 10
    // padding, with cells of 100 and spacing 10, give 330 / 110 = 3. The 0.001 keeps an exact fit
    // from losing a cell to rounding.
    const double count = std::floor((static_cast<double>(available) - padding + spacing + 0.001) / step);
    // Compared before the cast, because converting a double too large for int is undefined.
    return count >= INT_MAX ? INT_MAX : std::max(1, static_cast<int>(count));
}
} // namespace

void GridLayoutGroup::SetCellSize(Vec2 size) {
    m_cellSize = size;
    SetDirty();
}
void GridLayoutGroup::SetSpacing(Vec2 spacing) {
    m_spacing = spacing;
    SetDirty();
}
void GridLayoutGroup::SetStartCorner(Corner corner) {
    m_startCorner = corner;
    SetDirty();
}
void GridLayoutGroup::SetStartAxis(Axis axis) {
    m_startAxis = axis;
    SetDirty();
}
void GridLayoutGroup::SetConstraint(Constraint constraint, int count) {
    m_constraint = constraint;
    // The count is used as a divisor and as a line length, so it is kept at 1 or more.
    m_constraintCount = std::max(1, count);
    SetDirty();
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(RectChildren().size());
    int minColumns = 1, preferredColumns = 1;
    if (m_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = m_constraintCount;
    } else if (m_constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(n, m_constraintCount);
    } else {
        // A flexible grid can shrink to one column but prefers a roughly square shape: 10 children
        // ask for 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    const float step = m_cellSize.x + m_spacing.x;
    // Each column brings its spacing, and the last one's is taken off again: padding 20 and 3
    // cells of 100 with spacing 10 give 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(Padding().Horizontal() + step * minColumns - m_spacing.x,
                          Padding().Horizontal() + step * preferredColumns - m_spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(RectChildren().size());
    int rows = 1;
    if (m_constraint == Constraint::FixedColumnCount) {
        rows = CeilDiv(n, m_constraintCount);
    } else if (m_constraint == Constraint::FixedRowCount) {
        rows = m_constraintCount;
    } else {
        const RectTransform* self = Self();
        // Reads the width as it stands now, so the horizontal layout must already have been
        // applied.
        const float width = self ? self->Size().x : 0;
        rows = CeilDiv(n, CellsThatFit(width, Padding().Horizontal(), m_cellSize.x, m_spacing.x));
    }
    const float space = Padding().Vertical() + (m_cellSize.y + m_spacing.y) * rows - m_spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}

void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = RectChildren();
    const int n = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes first; the vertical pass places the cells once both sizes are known.
        for (RectTransform* child : children) {
            SetChildAlongAxis(child, 0, 0, m_cellSize.x);
            SetChildAlongAxis(child, 1, 0, m_cellSize.y);
        }
        return;
    }
    const RectTransform* self = Self();
    // An empty grid must stop here: the clamps below would get an upper bound of 0 under a lower
    // bound of 1, which std::clamp doesn't allow.
    if (!self || n == 0) {
        return;
    }
    const Vec2 size = self->Size();
    int columns = 1, rows = 1;
    if (m_constraint == Constraint::FixedColumnCount) {
        columns = m_constraintCount;
        rows = n > columns ? CeilDiv(n, columns) : 1;
    } else if (m_constraint == Constraint::FixedRowCount) {
        rows = m_constraintCount;
        columns = n > rows ? CeilDiv(n, rows) : 1;
    } else {
        columns = CellsThatFit(size.x, Padding().Horizontal(), m_cellSize.x, m_spacing.x);
        rows = CellsThatFit(size.y, Padding().Vertical(), m_cellSize.y, m_spacing.y);
    }
    // Relies on the numeric values of Corner: odd ones start at the right, and 2 and 3 at the
    // bottom. Reordering the enum would break this.
    const int cornerX = static_cast<int>(m_startCorner) % 2;
    const int cornerY = static_cast<int>(m_startCorner) / 2;
    int perLine, usedColumns, usedRows;
    // perLine is how many cells fill a line before the next begins. The used counts are cut to
    // what the children need, as CellsThatFit may return far more, up to INT_MAX.
    if (m_startAxis == Axis::Horizontal) {
        perLine = columns;
        usedColumns = std::clamp(columns, 1, n);
        usedRows = std::clamp(rows, 1, CeilDiv(n, perLine));
    } else {
        perLine = rows;
        usedRows = std::clamp(rows, 1, n);
        usedColumns = std::clamp(columns, 1, CeilDiv(n, perLine));
    }
    const Vec2 required{usedColumns * m_cellSize.x + (usedColumns - 1) * m_spacing.x,
                        usedRows * m_cellSize.y + (usedRows - 1) * m_spacing.y};
    // Only the cells in use are aligned, so a partly filled grid is placed by its real extent.
    const Vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        // With 7 children in 3 columns, filled horizontally, child 5 lands at x = 5 % 3 = 2 and y
        // = 5 / 3 = 1. Starting from a right corner turns x into 3 - 1 - 2 = 0.
        int x = m_startAxis == Axis::Horizontal ? i % perLine : i / perLine;
        int y = m_startAxis == Axis::Horizontal ? i / perLine : i % perLine;
        if (cornerX == 1) {
            x = usedColumns - 1 - x;
        }
        if (cornerY == 1) {
            y = usedRows - 1 - y;
        }
        SetChildAlongAxis(children[i], 0, start.x + (m_cellSize.x + m_spacing.x) * x, m_cellSize.x);
        SetChildAlongAxis(children[i], 1, start.y + (m_cellSize.y + m_spacing.y) * y, m_cellSize.y);
    }
}

void GridLayoutGroup::VisitFields(FieldVisitor& v) {
    LayoutGroup::VisitFields(v);
    v.Field("cellSize", m_cellSize);
    v.Field("spacing", m_spacing);
    v.EnumField("startCorner", m_startCorner,
                {{"UpperLeft", Corner::UpperLeft},
                 {"UpperRight", Corner::UpperRight},
                 {"LowerLeft", Corner::LowerLeft},
                 {"LowerRight", Corner::LowerRight}});
    v.EnumField("startAxis", m_startAxis, {{"Horizontal", Axis::Horizontal}, {"Vertical", Axis::Vertical}});
    v.EnumField("constraint", m_constraint,
                {{"Flexible", Constraint::Flexible},
                 {"FixedColumnCount", Constraint::FixedColumnCount},
                 {"FixedRowCount", Constraint::FixedRowCount}});
    v.Field("constraintCount", m_constraintCount);
    // The visitor writes the field directly, past SetConstraint, so the lower bound is applied
    // again.
    m_constraintCount = std::max(1, m_constraintCount);
}

} // namespace engine
