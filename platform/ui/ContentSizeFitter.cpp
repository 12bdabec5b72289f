/*
 * Resizes a rect along one axis to the minimum or preferred size that LayoutUtility reports for
 * it.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

void ContentSizeFitter::Fit(int axis)
{
    const EFit fit = GetFit(axis);
    RectTransform* rect = GetRectTransform();
    if (fit == EFit::Unconstrained || !rect)
        return;
    const LayoutSizes sizes = LayoutUtility::GetSizes(*rect, axis);
    const float size = fit == EFit::MinSize ? sizes.min : sizes.preferred;
    const Vector2 current = rect->GetSize();
    // An axis already at the wanted size is not written again, so a settled layout stays
    // untouched.
    if ((axis == 0 ? current.x : current.y) != size)
        rect->SetSizeWithCurrentAnchors(axis, size);
}

}
