#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"

#include <memory>

namespace motion {

class AnimateObject;
class AnimationManager;

// A place objects fly to: flights put their placeholder under it, and arriving objects are placed
// on it (or on its override place locator). Registration with the animation manager links it to
// that manager, whose default layer carries flying objects unless the locator names its own.
class AnimationLocator : public platform::scene::Component
{
public:
    platform::scene::SceneObject* GetOverrideAnimationLayer() const { return m_OverrideAnimationLayer.Get(); }
    void SetOverrideAnimationLayer(platform::scene::SceneObject* layer) { m_OverrideAnimationLayer = layer; }
    AnimationLocator* GetOverridePlaceLocator() const { return m_OverridePlaceLocator.Get(); }
    void SetOverridePlaceLocator(AnimationLocator* locator) { m_OverridePlaceLocator = locator; }
    AnimationManager* GetAnimationManager() const { return m_AnimationManager.Get(); }
    void SetAnimationManager(AnimationManager* manager);

    // Snaps the object to this locator's world position and rotation (the start of a flight).
    void AnimateFromLocator(AnimateObject* object) const;
    // Gives the object its placeholder here and starts its flight toward it.
    bool AnimateToLocator(AnimateObject* object, AnimationLocator* sourceLocator, float pauseAtDestination);

    virtual void SetPlaceholderParent(platform::scene::SceneObject* placeholder);
    virtual void PlaceAnimateObject(AnimateObject* object, bool bSetPosition, bool bSetRotation, bool bIgnoreOverride);

    std::unique_ptr<platform::scene::Component> Clone() const override;
    void OnCloned(const platform::scene::CloneMap& map) override;

protected:
    // Copies the scene settings (not the manager link, which registration sets) into a clone.
    void CopySettingsTo(AnimationLocator& copy) const;
    // The override place locator's placement, when there is one and it is not to be ignored.
    bool PlaceOnOverride(AnimateObject* object, bool bSetPosition, bool bIgnoreOverride);

private:
    platform::scene::Handle<platform::scene::SceneObject> m_OverrideAnimationLayer;
    platform::scene::Handle<AnimationLocator> m_OverridePlaceLocator;
    platform::scene::Handle<AnimationManager> m_AnimationManager;
};

}
