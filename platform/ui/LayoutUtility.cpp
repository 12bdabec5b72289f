/*
 * Answers what a layout asks about one object: how much room it wants along an axis, and whether
 * it counts at all. A group's CalculateSizes can come back here for its own children, so a query
 * may run down through nested groups.
 */
#include "platform/ui/LayoutUtility.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace platform::ui {

LayoutSizes LayoutUtility::GetSizes(const RectTransform& rect, int axis)
{
    const RectTransform::Parts& parts = rect.GetParts();
    LayoutSizes sizes;
    if (const LayoutGroup* group = parts.layoutGroup; group && group->IsActiveAndEnabled()) {
        sizes = group->CalculateSizes(axis);
    } else {
        for (const Graphic* graphic : parts.graphics)
            if (graphic->IsActiveAndEnabled()) {
                const Vector2 preferred = graphic->GetPreferredSize();
                sizes.preferred = std::max(sizes.preferred, axis == 0 ? preferred.x : preferred.y);
            }
    }
    // Overrides are taken one by one: a negative value leaves the computed size in place, while 0
    // is a real override.
    if (const LayoutElement* element = parts.element; element && element->IsActiveAndEnabled()) {
        if (element->GetMin(axis) >= 0)
            sizes.min = element->GetMin(axis);
        if (element->GetPreferred(axis) >= 0)
            sizes.preferred = element->GetPreferred(axis);
        if (element->GetFlexible(axis) >= 0)
            sizes.flexible = element->GetFlexible(axis);
    }
    // Runs after the overrides, as they can break the order: min 80 over a preferred 50 gives
    // preferred 80.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

bool LayoutUtility::TakesPartInLayout(const RectTransform& rect)
{
    if (!rect.GetObject()->IsActiveInHierarchy())
        return false;
    // A disabled element's ignore flag does not count.
    const LayoutElement* element = rect.GetParts().element;
    return !(element && element->IsActiveAndEnabled() && element->GetIgnoreLayout());
}

}
