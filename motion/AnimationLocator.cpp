/*
 * Carries out both ends of a flight at a place in the scene: launching an object toward it and
 * setting it down there. A launch parents the object's placeholder here, starts the object's
 * flight, and then moves the object onto the layer that carries it on the way. A placement goes to
 * the override place locator when one applies, else to the movable object, which settles itself on
 * this locator.
 */
#include "motion/AnimationLocator.h"

#include "motion/AnimateObject.h"
#include "motion/AnimationManager.h"
#include "motion/WorldPlacement.h"
#include "platform/scene/SceneObject.h"

namespace motion {

using platform::scene::Handle;
using platform::scene::SceneObject;

void AnimationLocator::SetAnimationManager(AnimationManager* manager)
{
    m_AnimationManager = manager;
}

void AnimationLocator::AnimateFromLocator(AnimateObject* object) const
{
    if (!object)
        return;
    SceneObject& moving = *object->GetObject();
    moving.SetWorldPosition(GetObject()->GetWorldPosition());
    SetWorldRotation(moving, WorldRotationOf(*GetObject()));
}

bool AnimationLocator::AnimateToLocator(AnimateObject* object, AnimationLocator* sourceLocator,
                                        float pauseAtDestination)
{
    if (!object)
        return false;
    SceneObject* layer = GetOverrideAnimationLayer();
    if (!layer && GetAnimationManager())
        layer = GetAnimationManager()->GetDefaultAnimationLayer();
    const Handle<AnimateObject> alive(object);
    // The placeholder is put in place before the flight starts, so begin listeners that run during
    // the start already find it under this locator.
    SetPlaceholderParent(object->GetPlaceholder(true));
    object->StartAnimationToLocator(this, sourceLocator, pauseAtDestination);
    // A begin listener may have destroyed the object; there is no flight to record then.
    if (!alive)
        return false;
    if (layer)
        object->GetObject()->SetParent(layer, true);
    return true;
}

void AnimationLocator::SetPlaceholderParent(SceneObject* placeholder)
{
    if (!placeholder)
        return;
    placeholder->SetParent(GetObject(), false);
    placeholder->SetWorldPosition(GetObject()->GetWorldPosition());
}

void AnimationLocator::PlaceAnimateObject(AnimateObject* object, bool bSetPosition, bool bSetRotation,
                                          bool bIgnoreOverride)
{
    if (PlaceOnOverride(object, bSetPosition, bIgnoreOverride))
        return;
    if (object)
        object->PlaceOnAnimationLocator(this, bSetPosition, bSetRotation, -1);
}

bool AnimationLocator::PlaceOnOverride(AnimateObject* object, bool bSetPosition, bool bIgnoreOverride)
{
    AnimationLocator* overrideLocator = GetOverridePlaceLocator();
    // An override that names this very locator counts as none; without that test the call below
    // would come straight back here and never end.
    if (bIgnoreOverride || !overrideLocator || overrideLocator == this)
        return false;
    // The override's own override is honoured in turn, and rotation is set whatever the caller
    // asked for.
    overrideLocator->PlaceAnimateObject(object, bSetPosition, true, false);
    return true;
}

std::unique_ptr<platform::scene::Component> AnimationLocator::Clone() const
{
    auto copy = std::make_unique<AnimationLocator>();
    CopySettingsTo(*copy);
    return copy;
}

void AnimationLocator::OnCloned(const platform::scene::CloneMap& map)
{
    m_OverrideAnimationLayer = map.Remap(m_OverrideAnimationLayer);
    m_OverridePlaceLocator = map.Remap(m_OverridePlaceLocator);
}

void AnimationLocator::CopySettingsTo(AnimationLocator& copy) const
{
    copy.m_OverrideAnimationLayer = m_OverrideAnimationLayer;
    copy.m_OverridePlaceLocator = m_OverridePlaceLocator;
}

}
