#pragma once

#include "platform/ui/LayoutGroup.h"

namespace platform::ui {

// Children in equal cells, filled row by row from the top-left. The column count is fixed, or
// follows from a fixed row count, or (flexible) is as many as fit the group's width.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class EConstraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 GetCellSize() const { return m_cellSize; }
    void SetCellSize(Vector2 size) { m_cellSize = size; }
    Vector2 GetSpacing() const { return m_spacing; }
    void SetSpacing(Vector2 spacing) { m_spacing = spacing; }
    void SetConstraint(EConstraint constraint, int count = 1)
    {
        m_constraint = constraint;
        m_constraintCount = count < 1 ? 1 : count;
    }

    LayoutSizes CalculateSizes(int axis) const override;
    void SetLayout(int axis) override;
    // Columns in use for the given number of children at the group's current width.
    int ColumnCount(int childCount) const;

    std::unique_ptr<scene::Component> Clone() const override { return std::make_unique<GridLayoutGroup>(*this); }

private:
    Vector2 m_cellSize { 100, 100 };
    Vector2 m_spacing {};
    EConstraint m_constraint { EConstraint::Flexible };
    int m_constraintCount { 1 };
};

}
