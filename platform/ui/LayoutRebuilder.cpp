/*
 * Walks a rect subtree twice, widths first and heights second, going from parent to child so that
 * a group has sized its children before their own groups read those sizes.
 */
#include "platform/ui/LayoutRebuilder.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

namespace {

void RebuildAxis(const RectTransform& rect, int axis)
{
    // An inactive object ends the walk for everything below it.
    if (!rect.GetObject()->IsActiveInHierarchy())
        return;
    // SetLayout reads this rect's size, so the fitter has its turn before the group.
    if (ContentSizeFitter* fitter = rect.GetParts().fitter; fitter && fitter->IsActiveAndEnabled())
        fitter->Fit(axis);
    if (LayoutGroup* group = rect.GetParts().layoutGroup; group && group->IsActiveAndEnabled())
        group->SetLayout(axis);
    rect.ForEachChild([axis](const RectTransform::Child& child) {
        if (child.rect)
            RebuildAxis(*child.rect, axis);
    });
}

}

void LayoutRebuilder::Rebuild(RectTransform& root)
{
    RebuildAxis(root, 0);
    RebuildAxis(root, 1);
}

void LayoutRebuilder::ForceRebuild(RectTransform& root)
{
    Rebuild(root);
    root.ApplyPlacement();
}

}
