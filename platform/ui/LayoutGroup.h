#pragma once

#include "platform/scene/SceneChanges.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/LayoutSizes.h"
#include "platform/ui/UIBehaviour.h"

#include <vector>

namespace platform::ui {

class RectTransform;

struct Padding
{
    float left { 0 };
    float right { 0 };
    float top { 0 };
    float bottom { 0 };

    float Along(int axis) const { return axis == 0 ? left + right : top + bottom; }
    // The leading edge: left for x, top for y.
    float Start(int axis) const { return axis == 0 ? left : top; }
    friend bool operator==(const Padding&, const Padding&) = default;
};

// Places the children of its object (the active ones with a rect that do not ignore layout) and
// reports the sizes they need. The layout pass asks each group for one axis at a time, widths
// first, so text can wrap to its final width before heights are settled. Children are anchored
// to the group's top-left corner; positions run right and down from there.
class LayoutGroup : public UIBehaviour
{
public:
    const Padding& GetPadding() const { return m_Padding; }
    void SetPadding(Padding padding) { scene::SceneChanges::Assign(m_Padding, padding); }
    EAlignment GetChildAlignment() const { return m_ChildAlignment; }
    void SetChildAlignment(EAlignment alignment) { scene::SceneChanges::Assign(m_ChildAlignment, alignment); }

    virtual LayoutSizes CalculateSizes(int axis) const = 0;
    virtual void SetLayout(int axis) = 0;

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    // Where content of the given size (padding excluded) starts along the axis, by the alignment.
    float GetStartOffset(int axis, float contentSize) const;
    // Places a child along an axis at pos from the leading edge; size < 0 keeps the child's size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size = -1);
    float AlignmentOnAxis(int axis) const
    {
        return axis == 0 ? HorizontalFraction(m_ChildAlignment) : VerticalFraction(m_ChildAlignment);
    }

    void Awake() override;

private:
    Padding m_Padding {};
    EAlignment m_ChildAlignment { EAlignment::UpperLeft };
};

}
