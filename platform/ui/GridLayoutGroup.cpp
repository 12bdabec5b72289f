/*
 * Measures and places equal cells in a grid. CalculateSizes reports the width or height the group
 * needs, and SetLayout positions the children; both rest on ColumnCount, so measuring and placing
 * agree on the rows. A flexible column count follows from the rect's current width, so the width
 * has to be settled before the height is calculated or anything is placed.
 */
#include "platform/ui/GridLayoutGroup.h"

#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

float Extent(int cells, float cell, float spacing)
{
    return cells > 0 ? static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * spacing : 0.0f;
}

int DivideUp(int count, int by)
{
    // Integer division rounded up: 7 children over 3 columns give (7 + 2) / 3 = 3 rows.
    return by > 0 ? (count + by - 1) / by : 0;
}

}

int GridLayoutGroup::ColumnCount(int childCount) const
{
    switch (m_Constraint) {
    case EConstraint::FixedColumnCount:
        return m_ConstraintCount;
    case EConstraint::FixedRowCount:
        return std::max(1, DivideUp(childCount, m_ConstraintCount));
    case EConstraint::Flexible:
        break;
    }
    const RectTransform* rect = GetRectTransform();
    const float width = rect ? rect->GetSize().x - GetPadding().Along(0) : 0;
    const float step = m_CellSize.x + m_Spacing.x;
    if (step <= 0)
        return std::max(1, childCount);
    // One spacing is added because the last column has none after it: width 320, cell 100 and
    // spacing 10 give 330 / 110 = 3. The small addition keeps an exact fit from being rounded down
    // to 2.
    return std::max(1, static_cast<int>(std::floor((width + m_Spacing.x + 0.001f) / step)));
}

LayoutSizes GridLayoutGroup::CalculateSizes(int axis) const
{
    const int count = static_cast<int>(LayoutChildren().size());
    const float padding = GetPadding().Along(axis);
    if (axis == 0) {
        int minColumns = 1;
        int preferredColumns = 1;
        if (m_Constraint == EConstraint::FixedColumnCount) {
            minColumns = preferredColumns = m_ConstraintCount;
        } else if (m_Constraint == EConstraint::FixedRowCount) {
            minColumns = preferredColumns = std::max(1, DivideUp(count, m_ConstraintCount));
        } else {
            // Flexible asks for a roughly square grid but accepts one column: 7 children prefer 3.
            preferredColumns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))));
        }
        return { padding + Extent(minColumns, m_CellSize.x, m_Spacing.x),
                 padding + Extent(preferredColumns, m_CellSize.x, m_Spacing.x), 0 };
    }
    const int rows = DivideUp(count, ColumnCount(count));
    const float height = padding + Extent(rows, m_CellSize.y, m_Spacing.y);
    return { height, height, 0 };
}

void GridLayoutGroup::SetLayout(int axis)
{
    const std::vector<RectTransform*> children = LayoutChildren();
    const int count = static_cast<int>(children.size());
    const int columns = ColumnCount(count);
    const int rows = DivideUp(count, columns);
    // Only the columns really filled are aligned: 2 children in a 5-column grid are offset as a
    // 2-cell row.
    const int cellsAlong = axis == 0 ? std::min(columns, count) : rows;
    const float cell = axis == 0 ? m_CellSize.x : m_CellSize.y;
    const float spacing = axis == 0 ? m_Spacing.x : m_Spacing.y;
    const float start = GetStartOffset(axis, Extent(cellsAlong, cell, spacing));
    for (int i = 0; i < count; ++i) {
        // With 3 columns, child 4 lands in column 1 of row 1.
        const int index = axis == 0 ? i % columns : i / columns;
        SetChildAlongAxis(*children[static_cast<size_t>(i)], axis, start + static_cast<float>(index) * (cell + spacing),
                          cell);
    }
}

}
