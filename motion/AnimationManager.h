#pragma once

#include "game/IAnimationControl.h"
#include "game/IAnimationManager.h"
#include "motion/AnimationEntry.h"
#include "motion/AnimationLocatorEntry.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Event.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform::store {
class PreferenceStore;
}

namespace motion {

class AnimateObject;
class AnimationLocator;

// The flights of one game scene: the registry of places (locators by index and id), the running
// flight of each object, the queued further legs, and two masks over the destination indices
// (where flights go, and where the frame loop waits for them to land). Listeners are called over
// snapshots, so they may start, redirect or cancel flights while being called. Removed entries
// stay readable until the manager's next update, so a list handed out in a frame stays valid.
// The controller drives it through the scene-object overloads of its animation control: each finds
// the locator or movable-object component on the object it names and skips an object without one.
class AnimationManager : public game::IAnimationManager, public game::IAnimationControl
{
public:
    static constexpr int32_t k_LocatorIndexCount = 32;

    using AnimationManagerCallback = std::function<void(AnimateObject* object, int32_t sourceIndex, int32_t sourceID,
                                                        int32_t destinationIndex, int32_t destinationID)>;
    using CallbackID = platform::ui::Event<>::Id;

    CallbackID AddOnBeginAnimationCallback(AnimationManagerCallback listener)
    {
        return m_OnBeginAnimationCallback.Add(std::move(listener));
    }
    void RemoveOnBeginAnimationCallback(CallbackID id) { m_OnBeginAnimationCallback.Remove(id); }
    CallbackID AddOnEndAnimationCallback(AnimationManagerCallback listener)
    {
        return m_OnEndAnimationCallback.Add(std::move(listener));
    }
    void RemoveOnEndAnimationCallback(CallbackID id) { m_OnEndAnimationCallback.Remove(id); }

    platform::scene::SceneObject* GetDefaultAnimationLayer() const override { return m_DefaultAnimationLayer.Get(); }
    void SetDefaultAnimationLayer(platform::scene::SceneObject* layer) { m_DefaultAnimationLayer = layer; }
    // Where the objects read the animation-speed setting; none reads as the default (slow).
    const platform::store::PreferenceStore* GetPreferences() const { return m_Preferences; }
    void SetPreferences(const platform::store::PreferenceStore* preferences) { m_Preferences = preferences; }

    bool SetAnimationLocator(int32_t locatorIndex, int32_t locatorID, AnimationLocator* locator);
    AnimationLocator* GetAnimationLocator(int32_t locatorIndex, int32_t locatorID) const;
    bool RemoveAnimationLocator(int32_t locatorIndex, int32_t locatorID) override;
    void RemoveAllAnimationLocators() override;

    bool StartAnimation(AnimateObject* object, int32_t sourceLocatorIndex, int32_t sourceLocatorInstanceID,
                        int32_t destinationLocatorIndex, int32_t destinationLocatorInstanceID, int32_t animationHint,
                        float pauseAtDestination);
    // A further leg that starts when the running one has ended; starts at once when none runs.
    bool QueueAnimation(AnimateObject* object, int32_t sourceLocatorIndex, int32_t sourceLocatorInstanceID,
                        int32_t destinationLocatorIndex, int32_t destinationLocatorInstanceID, int32_t animationHint,
                        float pauseAtDestination);
    bool StartAnimationToLocator(AnimateObject* object, AnimationLocator* destinationLocator,
                                 int32_t destinationLocatorIndex, AnimationLocator* sourceLocator,
                                 float pauseAtDestination);
    bool StartAnimationToPlaceholder(AnimateObject* object, platform::scene::SceneObject* placeholder,
                                     int32_t destinationLocatorIndex, int32_t destinationLocatorInstanceID,
                                     float pauseAtDestination, int32_t ignoreMatchingAnimationEntryCount);
    // Called by an object whose leg has ended: starts its next queued leg, if any.
    bool CheckForQueuedAnimation(AnimateObject* object);

    void AddToAnimationList(AnimateObject* object, int32_t sourceIndex, int32_t sourceID, int32_t destinationIndex,
                            int32_t destinationID, int32_t animationHint, float pauseAtDestination,
                            int32_t ignoreMatchingAnimationEntryCount);
    bool RemoveFromAnimationList(AnimateObject* object, bool bCancelQueuedAnimation);

    AnimationEntry* GetCurrentAnimationEntry(const AnimateObject* object) const;
    std::vector<game::AnimationEntry*>
    GetCurrentAnimationEntriesToDestination(int32_t destinationLocatorIndex,
                                            int32_t destinationLocatorInstanceID) override;
    bool IsAnimationToDestination(int32_t destinationLocatorIndex) const;
    void AddWaitForDestination(int32_t destinationLocatorIndex) override;
    bool PauseForAnimationManager() override { return m_WaitForDestinationFlags != 0; }
    // Uses up one count of the first running flight to (index, id) that stands for later flights.
    bool IgnoreMatchingAnimationEntry(int32_t destinationLocatorIndex, int32_t destinationLocatorInstanceID) override;

    std::size_t GetRunningCount() const { return m_AnimationList.size(); }
    std::size_t GetQueuedCount() const { return m_QueuedAnimationList.size(); }

    // The animation control, named in scene objects.
    bool SetAnimationLocator(int32_t locatorIndex, int32_t locatorID, SceneObject* locatorObject) override;
    bool IsCardLocator(const SceneObject* locatorObject) const override;
    void SetVisibleToLocalPlayer(SceneObject* locatorObject, bool bVisible) override;
    bool SetSortCompareFunction(SceneObject* locatorObject, SortCompare compare) override;
    void LinkLocator(SceneObject* locatorObject) override;
    void PlaceAnimateObject(SceneObject* locatorObject, SceneObject* object, bool bSetPosition) override;
    bool HasAnimateObject(const SceneObject* object) const override;
    void AttachAnimateObject(SceneObject* object) override;
    bool StartAnimation(SceneObject* object, int32_t sourceIndex, int32_t sourceID, int32_t destinationIndex,
                        int32_t destinationID, int32_t animationHint, float pauseAtDestination) override;
    bool QueueAnimation(SceneObject* object, int32_t sourceIndex, int32_t sourceID, int32_t destinationIndex,
                        int32_t destinationID, int32_t animationHint, float pauseAtDestination) override;
    SceneObject* GetPlaceholder(SceneObject* object, bool bCreateIfNeeded) override;
    SceneObject* GetPlaceholderOwner(const SceneObject* placeholder) const override;
    bool StartAnimationToPlaceholder(SceneObject* object, SceneObject* placeholder, int32_t destinationIndex,
                                     int32_t destinationID, float pauseAtDestination,
                                     int32_t ignoreMatchingAnimationEntryCount) override;
    void SetAnimateScale(SceneObject* object, float scale) override;
    void SetDestroyAfterAnimation(SceneObject* object) override;
    game::AnimationEntry* GetCurrentAnimationEntry(const SceneObject* object) const override;
    int32_t GetCurrentAnimationHint(const SceneObject* object) const override;
    int32_t GetCurrentDestinationID(const SceneObject* object) const override;
    ListenerID AddReachDestinationListener(SceneObject* object, ObjectListener listener) override;
    void RemoveReachDestinationListener(SceneObject* object, ListenerID id) override;
    ListenerID AddEndAnimationListener(SceneObject* object, ObjectListener listener) override;
    void RemoveEndAnimationListener(SceneObject* object, ListenerID id) override;

protected:
    void Update() override;
    // Ends flights that can no longer move (their object switched off or stopped without telling
    // the manager), so a waited-for destination is never held by a flight that will not land.
    void LateUpdate() override;

private:
    using EntryList = std::vector<std::unique_ptr<AnimationEntry>>;

    static uint32_t DestinationBit(int32_t destinationLocatorIndex);
    static bool IsEntryOf(const AnimationEntry& entry, const AnimateObject* object);
    // Moves the entry out of the list into the retired ones; false when it is no longer listed.
    bool Retire(EntryList& list, const AnimationEntry* entry);
    void RebuildDestinationFlags();
    void NotifyEnd(AnimateObject* object, const AnimationEntry& entry);

    platform::scene::Handle<platform::scene::SceneObject> m_DefaultAnimationLayer;
    const platform::store::PreferenceStore* m_Preferences { nullptr };
    std::array<std::vector<AnimationLocatorEntry>, k_LocatorIndexCount> m_LocatorMap;
    EntryList m_AnimationList;
    EntryList m_QueuedAnimationList;
    EntryList m_RetiredEntries;
    uint32_t m_AnimationDestinationFlags { 0 };
    uint32_t m_WaitForDestinationFlags { 0 };
    platform::ui::Event<AnimateObject*, int32_t, int32_t, int32_t, int32_t> m_OnBeginAnimationCallback;
    platform::ui::Event<AnimateObject*, int32_t, int32_t, int32_t, int32_t> m_OnEndAnimationCallback;
};

}
