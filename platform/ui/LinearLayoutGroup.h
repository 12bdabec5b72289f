#pragma once

#include "platform/scene/SceneChanges.h"
#include "platform/ui/LayoutGroup.h"

namespace platform::ui {

// A row (horizontal) or column (vertical) of children with spacing between them. Along the
// row, sizes go from min towards preferred as room allows, and room beyond preferred goes to
// flexible children in proportion. Across it, a child fills the row up to its preferred size
// (or all of it when flexible). Without size control a child keeps its own size.
class LinearLayoutGroup : public LayoutGroup
{
public:
    float GetSpacing() const { return m_Spacing; }
    void SetSpacing(float spacing) { scene::SceneChanges::Assign(m_Spacing, spacing); }
    void SetChildControlSize(bool bWidth, bool bHeight)
    {
        scene::SceneChanges::Assign(m_bControlWidth, bWidth);
        scene::SceneChanges::Assign(m_bControlHeight, bHeight);
    }
    void SetChildForceExpand(bool bWidth, bool bHeight)
    {
        scene::SceneChanges::Assign(m_bExpandWidth, bWidth);
        scene::SceneChanges::Assign(m_bExpandHeight, bHeight);
    }
    bool IsVertical() const { return m_bVertical; }

    LayoutSizes CalculateSizes(int axis) const override;
    void SetLayout(int axis) override;

protected:
    explicit LinearLayoutGroup(bool bVertical) : m_bVertical(bVertical) { }

private:
    LayoutSizes ChildSizes(const RectTransform& child, int axis) const;
    bool IsAcross(int axis) const { return m_bVertical != (axis == 1); }

    bool m_bVertical;
    float m_Spacing { 0 };
    bool m_bControlWidth { true };
    bool m_bControlHeight { true };
    bool m_bExpandWidth { true };
    bool m_bExpandHeight { true };
};

}
