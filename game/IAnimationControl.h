#pragma once

#include "game/AnimationEntry.h"
#include "platform/scene/SceneObject.h"

#include <cstdint>
#include <functional>

namespace game {

// What the controller and the state mirror drive of the animation framework, named in scene
// objects: a locator is the object carrying the locator component, a flying object the one carrying
// the movable-object component. The framework's manager implements it next to IAnimationManager, so
// the controller never needs the framework's own types.
class IAnimationControl
{
public:
    using SceneObject = platform::scene::SceneObject;
    using ObjectListener = std::function<void(SceneObject* object)>;
    using ListenerID = uint64_t;
    // Negative when a goes before b.
    using SortCompare = std::function<int32_t(const SceneObject* a, const SceneObject* b)>;

    virtual ~IAnimationControl() = default;

    // Registration of places. A locator object without a locator registers nothing (false).
    virtual void RemoveAllAnimationLocators() = 0;
    virtual bool SetAnimationLocator(int32_t locatorIndex, int32_t locatorID, SceneObject* locatorObject) = 0;
    virtual bool RemoveAnimationLocator(int32_t locatorIndex, int32_t locatorID) = 0;
    // True when the object carries a card locator (one that tells arriving cards how to show).
    virtual bool IsCardLocator(const SceneObject* locatorObject) const = 0;
    // Card locators only; it also turns the cards lying there.
    virtual void SetVisibleToLocalPlayer(SceneObject* locatorObject, bool bVisible) = 0;
    // The order a sorted card locator keeps; false when the object carries none.
    virtual bool SetSortCompareFunction(SceneObject* locatorObject, SortCompare compare) = 0;
    // Links a locator that is never registered (flights name it directly) to this manager.
    virtual void LinkLocator(SceneObject* locatorObject) = 0;
    // Puts the object under the locator without a flight, stopping one that runs.
    virtual void PlaceAnimateObject(SceneObject* locatorObject, SceneObject* object, bool bSetPosition) = 0;

    // Flights of objects carrying the movable-object component; false when none starts.
    virtual bool HasAnimateObject(const SceneObject* object) const = 0;
    virtual void AttachAnimateObject(SceneObject* object) = 0;
    virtual bool StartAnimation(SceneObject* object, int32_t sourceIndex, int32_t sourceID, int32_t destinationIndex,
                                int32_t destinationID, int32_t animationHint, float pauseAtDestination)
        = 0;
    virtual bool QueueAnimation(SceneObject* object, int32_t sourceIndex, int32_t sourceID, int32_t destinationIndex,
                                int32_t destinationID, int32_t animationHint, float pauseAtDestination)
        = 0;
    virtual SceneObject* GetPlaceholder(SceneObject* object, bool bCreateIfNeeded) = 0;
    // The flying or dragged object a placeholder keeps a gap for; none for any other object.
    virtual SceneObject* GetPlaceholderOwner(const SceneObject* placeholder) const = 0;
    virtual bool StartAnimationToPlaceholder(SceneObject* object, SceneObject* placeholder, int32_t destinationIndex,
                                             int32_t destinationID, float pauseAtDestination,
                                             int32_t ignoreMatchingAnimationEntryCount)
        = 0;
    // Current and target scale together.
    virtual void SetAnimateScale(SceneObject* object, float scale) = 0;
    virtual void SetDestroyAfterAnimation(SceneObject* object) = 0;
    virtual bool IgnoreMatchingAnimationEntry(int32_t destinationIndex, int32_t destinationID) = 0;
    virtual SceneObject* GetDefaultAnimationLayer() const = 0;

    // The running flight of an object, none when it is not flying.
    virtual AnimationEntry* GetCurrentAnimationEntry(const SceneObject* object) const = 0;
    virtual int32_t GetCurrentAnimationHint(const SceneObject* object) const = 0;
    virtual int32_t GetCurrentDestinationID(const SceneObject* object) const = 0;

    // Listeners of one flying object: reaching a destination, and the end of its last leg.
    virtual ListenerID AddReachDestinationListener(SceneObject* object, ObjectListener listener) = 0;
    virtual void RemoveReachDestinationListener(SceneObject* object, ListenerID id) = 0;
    virtual ListenerID AddEndAnimationListener(SceneObject* object, ObjectListener listener) = 0;
    virtual void RemoveEndAnimationListener(SceneObject* object, ListenerID id) = 0;
};

}
