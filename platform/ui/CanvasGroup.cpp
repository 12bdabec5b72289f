/*
 * Works out how far the groups on an object and its ancestors fade it or shut out its input. The
 * three queries share one upward walk, start from a neutral value (1 or true) and fold in each
 * group met, so an object without groups is unaffected.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/scene/SceneObject.h"

#include <algorithm>

namespace platform::ui {

namespace {

// Calls visit for every enabled group from object upwards, stopping after one that ignores its parents.
template <typename Visit>
void ForEachGroup(const scene::SceneObject& object, Visit visit)
{
    for (const scene::SceneObject* current = &object; current; current = current->GetParent()) {
        for (const auto& component : current->Components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            // A disabled group is passed over entirely, so its ignore flag does not end the walk
            // either.
            if (!group || !group->IsEnabled() || group->IsDestroyQueued())
                continue;
            visit(*group);
            if (group->GetIgnoreParentGroups())
                return;
        }
    }
}

}

void CanvasGroup::SetAlpha(float alpha)
{
    scene::SceneChanges::Assign(m_Alpha, std::clamp(alpha, 0.0f, 1.0f));
}

float CanvasGroup::EffectiveAlpha(const scene::SceneObject& object)
{
    // An alpha of 0.5 below a group of 0.8 gives 0.4, or 0.5 if the inner group ignores its
    // parents.
    float alpha = 1;
    ForEachGroup(object, [&](const CanvasGroup& group) { alpha *= group.m_Alpha; });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const scene::SceneObject& object)
{
    bool bAllowed = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { bAllowed = bAllowed && group.m_bInteractable; });
    return bAllowed;
}

bool CanvasGroup::AllowsRaycasts(const scene::SceneObject& object)
{
    bool bAllowed = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { bAllowed = bAllowed && group.m_bBlocksRaycasts; });
    return bAllowed;
}

}
