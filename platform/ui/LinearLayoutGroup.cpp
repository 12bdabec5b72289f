/*
 * Sizes and places children in a row or column. Both the sizes reported upwards and the layout
 * itself start from ChildSizes, so they agree on what a child wants. SetLayout treats the two axes
 * differently: across the row each child is fitted on its own, along it the children share the
 * room left after padding and spacing.
 */
#include "platform/ui/LinearLayoutGroup.h"

#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace platform::ui {

namespace {

float AxisOf(Vector2 v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

}

LayoutSizes LinearLayoutGroup::ChildSizes(const RectTransform& child, int axis) const
{
    const bool bControl = axis == 0 ? m_bControlWidth : m_bControlHeight;
    const bool bExpand = axis == 0 ? m_bExpandWidth : m_bExpandHeight;
    LayoutSizes sizes;
    if (bControl) {
        sizes = LayoutUtility::GetSizes(child, axis);
    } else {
        const float own = AxisOf(child.GetSize(), axis);
        // An uncontrolled child asks for exactly the size it has, so it neither shrinks nor grows
        // by itself.
        sizes = { own, own, 0 };
    }
    // Force expand gives a child at least one share of spare room; a larger flexible value stays.
    if (bExpand)
        sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

LayoutSizes LinearLayoutGroup::CalculateSizes(int axis) const
{
    const float padding = GetPadding().Along(axis);
    LayoutSizes total { padding, padding, 0 };
    const std::vector<RectTransform*> children = LayoutChildren();
    for (const RectTransform* child : children) {
        const LayoutSizes sizes = ChildSizes(*child, axis);
        if (IsAcross(axis)) {
            total.min = std::max(total.min, sizes.min + padding);
            total.preferred = std::max(total.preferred, sizes.preferred + padding);
            total.flexible = std::max(total.flexible, sizes.flexible);
        } else {
            total.min += sizes.min + m_Spacing;
            total.preferred += sizes.preferred + m_Spacing;
            total.flexible += sizes.flexible;
        }
    }
    // The loop adds a spacing after each child, one more than there are gaps. Without children
    // there is nothing to take back.
    if (!IsAcross(axis) && !children.empty()) {
        total.min -= m_Spacing;
        total.preferred -= m_Spacing;
    }
    total.preferred = std::max(total.preferred, total.min);
    return total;
}

void LinearLayoutGroup::SetLayout(int axis)
{
    const RectTransform* rect = GetRectTransform();
    if (!rect)
        return;
    const float size = AxisOf(rect->GetSize(), axis);
    const bool bControl = axis == 0 ? m_bControlWidth : m_bControlHeight;
    const std::vector<RectTransform*> children = LayoutChildren();
    if (IsAcross(axis)) {
        const float inner = size - GetPadding().Along(axis);
        for (RectTransform* child : children) {
            const LayoutSizes sizes = ChildSizes(*child, axis);
            // std::clamp needs its low bound no higher than its high one: preferred is at least
            // min here, and the flexible branch takes the larger of min and size.
            const float required
                = std::clamp(inner, sizes.min, sizes.flexible > 0 ? std::max(sizes.min, size) : sizes.preferred);
            const float start = GetStartOffset(axis, required);
            if (bControl) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // The child keeps its size and is aligned inside its cell: a cell of 100, a child
                // of 40 and a fraction of 0.5 give an offset of 30.
                const float offsetInCell = (required - AxisOf(child->GetSize(), axis)) * AlignmentOnAxis(axis);
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }
    const LayoutSizes total = CalculateSizes(axis);
    float pos = GetPadding().Start(axis);
    float flexibleMultiplier = 0;
    const float surplus = size - total.preferred;
    if (surplus > 0) {
        // With no flexible child to take the surplus, the whole block moves by the alignment.
        // GetStartOffset subtracts the padding itself, so it is removed from the total here.
        if (total.flexible == 0)
            pos = GetStartOffset(axis, total.preferred - GetPadding().Along(axis));
        else
            flexibleMultiplier = surplus / total.flexible;
    }
    float minToPreferred = 0;
    // Equal totals would divide by zero. Two children with min 50 and preferred 100 and a spacing
    // of 10 total 110 and 210; a size of 160 gives 0.5, so each gets 75.
    if (total.min != total.preferred)
        minToPreferred = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    for (RectTransform* child : children) {
        const LayoutSizes sizes = ChildSizes(*child, axis);
        // At most one of the two growth terms is partial: flexible room is handed out only above
        // the preferred total, where minToPreferred is 1 or min equals preferred. In the example
        // above, size 300 with one share each adds 45, making 145.
        const float childSize
            = sizes.min + (sizes.preferred - sizes.min) * minToPreferred + sizes.flexible * flexibleMultiplier;
        if (bControl) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - AxisOf(child->GetSize(), axis)) * AlignmentOnAxis(axis);
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        pos += childSize + m_Spacing;
    }
}

}
