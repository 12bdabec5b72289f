/*
 * Finds the children a layout group arranges, works out where aligned content starts and writes a
 * child's place into its RectTransform. Derived groups combine these steps in SetLayout, one axis
 * per call, so placing a child leaves its other axis as it was.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

void LayoutGroup::Awake()
{
    if (!GetObject()->GetComponent<RectTransform>())
        GetObject()->AddComponent<RectTransform>();
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const
{
    std::vector<RectTransform*> children;
    if (const RectTransform* rect = GetRectTransform())
        for (const RectTransform::Child& child : rect->GetParts().children)
            if (child.rect && LayoutUtility::TakesPartInLayout(*child.rect))
                children.push_back(child.rect);
    return children;
}

float LayoutGroup::GetStartOffset(int axis, float contentSize) const
{
    const RectTransform* rect = GetRectTransform();
    const float available = rect ? (axis == 0 ? rect->GetSize().x : rect->GetSize().y) : 0;
    // Negative when the content is larger than the room; the overflow is then split by the same
    // fraction. With 200 available, padding 10 + 10, content 100 and a fraction of 0.5, surplus is
    // 80 and the start is 50.
    const float surplus = available - contentSize - m_Padding.Along(axis);
    return m_Padding.Start(axis) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size)
{
    Vector2 anchorMin = child.GetAnchorMin();
    Vector2 anchorMax = child.GetAnchorMax();
    Vector2 sizeDelta = child.GetSizeDelta();
    Vector2 anchored = child.GetAnchoredPosition();
    const Vector2 pivot = child.GetPivot();
    if (axis == 0) {
        anchorMin.x = anchorMax.x = 0;
        if (size >= 0)
            sizeDelta.x = size;
        anchored.x = pos + sizeDelta.x * pivot.x;
    } else {
        // Anchored to the parent's top edge with y growing upwards, so pos is negated: pos 10,
        // height 40 and pivot 0.5 give -30.
        anchorMin.y = anchorMax.y = 1;
        if (size >= 0)
            sizeDelta.y = size;
        anchored.y = -pos - sizeDelta.y * (1 - pivot.y);
    }
    // SetAnchors and SetSizeDelta place the child's subtree again, so unchanged values skip the
    // call.
    if (anchorMin != child.GetAnchorMin() || anchorMax != child.GetAnchorMax())
        child.SetAnchors(anchorMin, anchorMax);
    if (sizeDelta != child.GetSizeDelta())
        child.SetSizeDelta(sizeDelta);
    if (anchored != child.GetAnchoredPosition())
        child.SetAnchoredPosition(anchored);
}

}
