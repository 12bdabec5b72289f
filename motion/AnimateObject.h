#pragma once

#include "platform/scene/Handle.h"
#include "platform/ui/Event.h"
#include "platform/ui/UIBehaviour.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::scene {
class SceneObject;
}

namespace motion {

class AnimationLocator;
class AnimationManager;

// The movable-object component (cards, influence and victory-point markers). A flight gives it a
// placeholder under the destination, so a row opens its gap at once; each frame it then moves,
// turns and scales toward the placeholder at fixed rates slowed by the animation-speed setting,
// rests there for its pause, and then starts its next queued leg, is placed on its destination,
// takes the placeholder's place or is destroyed. A flight whose placeholder vanishes ends there
// rather than waiting for a gap that will not come back.
class AnimateObject : public platform::ui::UIBehaviour
{
public:
    static constexpr float k_DefaultMovementRate = 1024.0f;
    static constexpr float k_DefaultRotationRate = 720.0f;
    static constexpr float k_DefaultScaleRate = 1.8f;
    static constexpr float k_ScalePlaceholderByDistance = 0.5f;
    static constexpr const char* k_AnimSpeedsKey = "Option_AnimSpeeds";

    using AnimationCallback = std::function<void(AnimateObject* object, AnimationLocator* sourceLocator,
                                                 AnimationLocator* destinationLocator)>;
    using CallbackID = platform::ui::Event<>::Id;

    // The speed divisor of an animation-speed setting: 0 slow, 1 medium, anything else fast.
    static constexpr float SpeedScalarFor(int setting) { return setting == 0 ? 2.0f : setting == 1 ? 1.5f : 1.0f; }

    AnimationManager* GetAnimationManager() const { return m_AnimationManager.Get(); }
    void SetAnimationManager(AnimationManager* manager);

    CallbackID AddOnBeginAnimationCallback(AnimationCallback listener)
    {
        return m_OnBeginAnimationCallback.Add(std::move(listener));
    }
    void RemoveOnBeginAnimationCallback(CallbackID id) { m_OnBeginAnimationCallback.Remove(id); }
    CallbackID AddOnReachDestinationCallback(AnimationCallback listener)
    {
        return m_OnReachDestinationCallback.Add(std::move(listener));
    }
    void RemoveOnReachDestinationCallback(CallbackID id) { m_OnReachDestinationCallback.Remove(id); }
    CallbackID AddOnEndAnimationCallback(AnimationCallback listener)
    {
        return m_OnEndAnimationCallback.Add(std::move(listener));
    }
    void RemoveOnEndAnimationCallback(CallbackID id) { m_OnEndAnimationCallback.Remove(id); }

    float GetCurrentScale() const { return m_CurrentScale; }
    // Sets the scale now: the field and the object's local scale.
    void SetCurrentScale(float scale);
    float GetTargetScale() const { return m_TargetScale; }
    // The scale to ease toward.
    void SetTargetScale(float scale) { m_TargetScale = scale; }
    void SetDestroyAfterAnimation(bool bDestroy) { m_bDestroyAfterAnimation = bDestroy; }
    bool IsAnimating() const { return m_bIsAnimating; }
    bool HasReachedDestination() const { return m_bReachedDestination; }
    AnimationLocator* GetDestinationLocator() const { return m_DestinationLocator.Get(); }
    float GetOptionScalar() const { return m_optionScalar; }

    platform::scene::SceneObject* GetPlaceholder(bool bCreateIfNeeded);
    // Takes over a placeholder made elsewhere; a different previous one is destroyed.
    platform::scene::SceneObject* AssignPlaceholder(platform::scene::SceneObject* placeholder);
    void DestroyPlaceholder();

    void StopAnimation();
    void StartAnimationToPlaceholder(platform::scene::SceneObject* placeholder, float pauseAtDestination);
    void StartAnimationToLocator(AnimationLocator* destinationLocator, AnimationLocator* sourceLocator,
                                 float pauseAtDestination);
    // Puts the object on the locator (at its placeholder's place when the placeholder lies there,
    // else at setSiblingIndex, or last when that is negative or past the end) and ends its flight.
    void PlaceOnAnimationLocator(AnimationLocator* destinationLocator, bool bSetPosition, bool bSetRotation,
                                 int setSiblingIndex);
    // Keeps the placeholder as wide as the object wants to be.
    void UpdatePlaceholder();
    // One step of a flight; true when nothing moves any more.
    bool UpdateAnimation();
    // One step of easing the idle object's scale toward its target.
    void UpdateScale();
    // Reads the animation-speed setting.
    void SetOptionScalar();
    // Ends a flight that cannot go on where the object is, without placing it: end listeners,
    // stop, and the destruction the flight was to end with.
    void AbandonAnimation();

    std::unique_ptr<platform::scene::Component> Clone() const override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // A new placeholder object for this object, sized like it, marked with this object as owner;
    // made a root of the object's scene (its user moves it). None outside a scene.
    platform::scene::SceneObject* CreatePlaceholderObject(const std::string& name);
    void CopySettingsTo(AnimateObject& copy) const;
    // Forgets the held object before destroying it, so its teardown never sees it still held.
    static void DestroyAndForget(platform::scene::Handle<platform::scene::SceneObject>& held);
    void NotifyEnd(AnimationLocator* sourceLocator, AnimationLocator* destinationLocator);

private:
    // The leg has arrived and rested: next leg, destruction, placement on the destination, or
    // taking the placeholder's place. True when the flight is over.
    bool EndLeg();
    // Marks the leg arrived once and tells the reach listeners; false when one of them destroyed,
    // stopped or redirected the object, so the step must not go on with this leg.
    bool ReachDestination();
    float GetDeltaTime() const;

    platform::scene::Handle<AnimationManager> m_AnimationManager;
    platform::scene::Handle<platform::scene::SceneObject> m_Placeholder;
    bool m_bIsAnimating { false };
    bool m_bAnimateToPlaceholder { false };
    float m_PauseAtAnimationDestination { 0 };
    float m_CurrentScale { 1.0f };
    float m_TargetScale { 1.0f };
    bool m_bReachedDestination { false };
    bool m_bDestroyAfterAnimation { false };
    platform::scene::Handle<AnimationLocator> m_DestinationLocator;
    platform::ui::Event<AnimateObject*, AnimationLocator*, AnimationLocator*> m_OnBeginAnimationCallback;
    platform::ui::Event<AnimateObject*, AnimationLocator*, AnimationLocator*> m_OnReachDestinationCallback;
    platform::ui::Event<AnimateObject*, AnimationLocator*, AnimationLocator*> m_OnEndAnimationCallback;
    float m_optionScalar { 0 };
};

}
