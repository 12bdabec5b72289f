#pragma once

#include "platform/scene/SceneChanges.h"
#include "platform/ui/LayoutGroup.h"

namespace platform::ui {

// Children in equal cells, filled row by row from the top-left. The column count is fixed, or
// follows from a fixed row count, or (flexible) is as many as fit the group's width.
class GridLayoutGroup : public LayoutGroup
{
public:
    enum class EConstraint
    {
        Flexible,
        FixedColumnCount,
        FixedRowCount
    };

    Vector2 GetCellSize() const { return m_CellSize; }
    void SetCellSize(Vector2 size) { scene::SceneChanges::Assign(m_CellSize, size); }
    Vector2 GetSpacing() const { return m_Spacing; }
    void SetSpacing(Vector2 spacing) { scene::SceneChanges::Assign(m_Spacing, spacing); }
    void SetConstraint(EConstraint constraint, int count = 1)
    {
        scene::SceneChanges::Assign(m_Constraint, constraint);
        scene::SceneChanges::Assign(m_ConstraintCount, count < 1 ? 1 : count);
    }

    LayoutSizes CalculateSizes(int axis) const override;
    void SetLayout(int axis) override;
    // Columns in use for the given number of children at the group's current width.
    int ColumnCount(int childCount) const;

    std::unique_ptr<scene::Component> Clone() const override { return std::make_unique<GridLayoutGroup>(*this); }

private:
    Vector2 m_CellSize { 100, 100 };
    Vector2 m_Spacing {};
    EConstraint m_Constraint { EConstraint::Flexible };
    int m_ConstraintCount { 1 };
};

}
