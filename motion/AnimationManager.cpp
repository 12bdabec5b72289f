/*
 * Keeps the books on flights: which locator is registered under which index and ID, which legs are
 * running or queued, and a 32-bit mask of their destinations. A start first launches the object
 * and then records an entry; an ending reports the entry to the end listeners, retires it and
 * rebuilds the mask. Listeners run in the middle of these steps and may destroy the object or call
 * back in, hence the handles checked afterwards and the retired entries kept until Update.
 * LateUpdate clears out entries whose object vanished or stalled. The scene-object overloads find
 * the component and forward.
 */
#include "motion/AnimationManager.h"

#include "motion/AnimateObject.h"
#include "motion/AnimatePlaceholder.h"
#include "motion/AnimationLocator.h"
#include "motion/KelvorAnimationLocator.h"
#include "motion/KelvorAnimationLocatorSorted.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

namespace motion {

using platform::scene::Handle;
using platform::scene::SceneObject;

namespace {

bool IsValidIndex(int32_t locatorIndex)
{
    return locatorIndex >= 0 && locatorIndex < AnimationManager::k_LocatorIndexCount;
}

AnimateObject* AnimateObjectOf(const AnimationEntry& entry)
{
    const SceneObject* object = entry.m_AnimateObject.Get();
    return object ? object->GetComponent<AnimateObject>() : nullptr;
}

// An object that is off in the scene is switched on, and starts from the source when it has one.
void Activate(AnimateObject& object, const AnimationLocator* source)
{
    SceneObject& moving = *object.GetObject();
    // An object that is already active stays where it is, so a new leg for a visible object begins
    // at its present position instead of jumping back to the source.
    if (moving.IsActiveInHierarchy())
        return;
    const Handle<AnimateObject> alive(&object);
    moving.SetActive(true);
    if (alive && source)
        source->AnimateFromLocator(&object);
}

AnimateObject* MovingOf(const SceneObject* object)
{
    return object ? object->GetComponent<AnimateObject>() : nullptr;
}

AnimationLocator* LocatorOf(const SceneObject* object)
{
    return object ? object->GetComponent<AnimationLocator>() : nullptr;
}

KelvorAnimationLocator* CardLocatorOf(const SceneObject* object)
{
    return object ? object->GetComponent<KelvorAnimationLocator>() : nullptr;
}

// An object listener in the shape of the movable object's own listeners.
AnimateObject::AnimationCallback ForObject(AnimationManager::ObjectListener listener)
{
    return [listener = std::move(listener)](AnimateObject* object, AnimationLocator*, AnimationLocator*) {
        listener(object ? object->GetObject() : nullptr);
    };
}

std::unique_ptr<AnimationEntry> MakeEntry(AnimateObject& object, int32_t sourceIndex, int32_t sourceID,
                                          int32_t destinationIndex, int32_t destinationID, int32_t animationHint,
                                          float pauseAtDestination, int32_t ignoreCount)
{
    auto entry = std::make_unique<AnimationEntry>();
    entry->m_AnimateObject = object.GetObject();
    entry->m_SourceLocatorIndex = sourceIndex;
    entry->m_SourceLocatorInstanceID = sourceID;
    entry->m_DestinationLocatorIndex = destinationIndex;
    entry->m_DestinationLocatorInstanceID = destinationID;
    entry->m_AnimationHint = animationHint;
    entry->m_PauseAtDestination = pauseAtDestination;
    entry->m_IgnoreMatchingAnimationEntryCount = ignoreCount;
    return entry;
}

}

// Index 0 stands for no tracked destination and gives an empty mask. The others wrap at 32: index
// 3 gives 8, and index 35 gives 8 too, because 35 & 31 is 3. A set bit therefore speaks for every
// index that shares it, and only the entries themselves can tell such indices apart.
uint32_t AnimationManager::DestinationBit(int32_t destinationLocatorIndex)
{
    return destinationLocatorIndex == 0 ? 0u : 1u << (static_cast<uint32_t>(destinationLocatorIndex) & 31u);
}

// A null object matches nothing, not even an entry whose own object has vanished and whose handle
// now gives null as well.
bool AnimationManager::IsEntryOf(const AnimationEntry& entry, const AnimateObject* object)
{
    return object && entry.m_AnimateObject.Get() == object->GetObject();
}

// Registering an ID again replaces the locator in its existing entry, so this adds no second entry
// for an ID under one index and a lookup can stop at its first match. A null locator is accepted:
// the entry stays, and looking it up gives null.
bool AnimationManager::SetAnimationLocator(int32_t locatorIndex, int32_t locatorID, AnimationLocator* locator)
{
    if (!IsValidIndex(locatorIndex))
        return false;
    if (locator)
        locator->SetAnimationManager(this);
    std::vector<AnimationLocatorEntry>& list = m_LocatorMap[static_cast<std::size_t>(locatorIndex)];
    auto found = std::find_if(list.begin(), list.end(),
                              [&](const AnimationLocatorEntry& entry) { return entry.m_LocatorID == locatorID; });
    if (found != list.end())
        found->m_Locator = locator;
    else
        list.push_back({ locatorID, locator });
    return true;
}

AnimationLocator* AnimationManager::GetAnimationLocator(int32_t locatorIndex, int32_t locatorID) const
{
    if (!IsValidIndex(locatorIndex))
        return nullptr;
    for (const AnimationLocatorEntry& entry : m_LocatorMap[static_cast<std::size_t>(locatorIndex)])
        if (entry.m_LocatorID == locatorID)
            return entry.m_Locator.Get();
    return nullptr;
}

bool AnimationManager::RemoveAnimationLocator(int32_t locatorIndex, int32_t locatorID)
{
    if (!IsValidIndex(locatorIndex))
        return false;
    std::vector<AnimationLocatorEntry>& list = m_LocatorMap[static_cast<std::size_t>(locatorIndex)];
    auto found = std::find_if(list.begin(), list.end(),
                              [&](const AnimationLocatorEntry& entry) { return entry.m_LocatorID == locatorID; });
    if (found == list.end())
        return false;
    // A locator destroyed earlier leaves an empty handle here; there is nothing to unlink then,
    // but its entry is still erased.
    if (AnimationLocator* locator = found->m_Locator.Get())
        locator->SetAnimationManager(nullptr);
    list.erase(found);
    return true;
}

void AnimationManager::RemoveAllAnimationLocators()
{
    for (std::vector<AnimationLocatorEntry>& list : m_LocatorMap) {
        for (const AnimationLocatorEntry& entry : list)
            if (AnimationLocator* locator = entry.m_Locator.Get())
                locator->SetAnimationManager(nullptr);
        list.clear();
    }
}

// False means that no flight was recorded, though an inactive object may by then have been
// switched on and moved to the source. A missing source is allowed and only skips that snap, while
// a missing destination prevents the flight.
bool AnimationManager::StartAnimation(AnimateObject* object, int32_t sourceLocatorIndex,
                                      int32_t sourceLocatorInstanceID, int32_t destinationLocatorIndex,
                                      int32_t destinationLocatorInstanceID, int32_t animationHint,
                                      float pauseAtDestination)
{
    if (!object)
        return false;
    const Handle<AnimateObject> alive(object);
    AnimationLocator* source = GetAnimationLocator(sourceLocatorIndex, sourceLocatorInstanceID);
    Activate(*object, source);
    // Looked up only after the activation, because switching the object on can run scene code that
    // changes the registrations.
    AnimationLocator* destination = GetAnimationLocator(destinationLocatorIndex, destinationLocatorInstanceID);
    if (!alive || !destination || !destination->AnimateToLocator(object, source, pauseAtDestination))
        return false;
    // Recorded only once the flight is under way, so the object's own begin listeners run before
    // this manager has the entry. Recording also ends the entry of the flight that this one
    // replaces.
    AddToAnimationList(object, sourceLocatorIndex, sourceLocatorInstanceID, destinationLocatorIndex,
                       destinationLocatorInstanceID, animationHint, pauseAtDestination, 0);
    return true;
}

bool AnimationManager::QueueAnimation(AnimateObject* object, int32_t sourceLocatorIndex,
                                      int32_t sourceLocatorInstanceID, int32_t destinationLocatorIndex,
                                      int32_t destinationLocatorInstanceID, int32_t animationHint,
                                      float pauseAtDestination)
{
    if (!object)
        return false;
    // An object without a running entry has nothing to wait for, so its leg starts at once.
    // Otherwise the leg joins the back of the queue, and the legs of one object are taken up in
    // the order they were queued.
    if (!GetCurrentAnimationEntry(object))
        return StartAnimation(object, sourceLocatorIndex, sourceLocatorInstanceID, destinationLocatorIndex,
                              destinationLocatorInstanceID, animationHint, pauseAtDestination);
    m_QueuedAnimationList.push_back(MakeEntry(*object, sourceLocatorIndex, sourceLocatorInstanceID,
                                              destinationLocatorIndex, destinationLocatorInstanceID, animationHint,
                                              pauseAtDestination, 0));
    // A queued leg counts as heading for its destination from now on, so a wait for that place
    // also covers legs that have not started yet.
    m_AnimationDestinationFlags |= DestinationBit(destinationLocatorIndex);
    return true;
}

bool AnimationManager::StartAnimationToLocator(AnimateObject* object, AnimationLocator* destinationLocator,
                                               int32_t destinationLocatorIndex, AnimationLocator* sourceLocator,
                                               float pauseAtDestination)
{
    if (!object)
        return false;
    const Handle<AnimateObject> alive(object);
    Activate(*object, sourceLocator);
    if (!alive || !destinationLocator
        || !destinationLocator->AnimateToLocator(object, sourceLocator, pauseAtDestination))
        return false;
    // The locators were handed over directly, so source index, source ID and destination ID are
    // recorded as 0. Only the destination index is known, and it alone puts the flight in the
    // mask; a lookup by destination finds the flight under ID 0.
    AddToAnimationList(object, 0, 0, destinationLocatorIndex, 0, 0, pauseAtDestination, 0);
    return true;
}

// Unlike the locator starts, this neither switches the object on nor gives it a flying layer. The
// caller must have it active in the scene, since LateUpdate gives up the flight of an inactive
// object.
bool AnimationManager::StartAnimationToPlaceholder(AnimateObject* object, SceneObject* placeholder,
                                                   int32_t destinationLocatorIndex,
                                                   int32_t destinationLocatorInstanceID, float pauseAtDestination,
                                                   int32_t ignoreMatchingAnimationEntryCount)
{
    if (!object || !placeholder)
        return false;
    const Handle<AnimateObject> alive(object);
    object->StartAnimationToPlaceholder(placeholder, pauseAtDestination);
    if (!alive)
        return false;
    AddToAnimationList(object, 0, 0, destinationLocatorIndex, destinationLocatorInstanceID, 0, pauseAtDestination,
                       ignoreMatchingAnimationEntryCount);
    return true;
}

// Starts the object's oldest queued leg. True says that a leg was taken from the queue, not that
// its flight began: the start may still have failed, for example because the destination is no
// longer registered.
bool AnimationManager::CheckForQueuedAnimation(AnimateObject* object)
{
    auto found = std::find_if(m_QueuedAnimationList.begin(), m_QueuedAnimationList.end(),
                              [&](const std::unique_ptr<AnimationEntry>& entry) { return IsEntryOf(*entry, object); });
    if (found == m_QueuedAnimationList.end())
        return false;
    const AnimationEntry* leg = found->get();
    // The values are copied because listeners that run during the start may cancel this very leg.
    // After the start, the pointer serves only as an address to search for, and Retire does
    // nothing if the leg has already left the queue.
    const AnimationEntry values = *leg;
    // The leg stays queued while it starts, so its destination never drops out of the wait mask
    // between the two legs.
    StartAnimation(object, values.m_SourceLocatorIndex, values.m_SourceLocatorInstanceID,
                   values.m_DestinationLocatorIndex, values.m_DestinationLocatorInstanceID, values.m_AnimationHint,
                   values.m_PauseAtDestination);
    Retire(m_QueuedAnimationList, leg);
    RebuildDestinationFlags();
    return true;
}

// The earlier flight's end is reported before the new flight's beginning, so listeners hear the
// two in order. Passing false keeps the queued legs, which matters when the flight being recorded
// is itself one leg of a chain.
void AnimationManager::AddToAnimationList(AnimateObject* object, int32_t sourceIndex, int32_t sourceID,
                                          int32_t destinationIndex, int32_t destinationID, int32_t animationHint,
                                          float pauseAtDestination, int32_t ignoreMatchingAnimationEntryCount)
{
    if (!object)
        return;
    const Handle<AnimateObject> alive(object);
    RemoveFromAnimationList(object, false);
    // End listeners called by the removal above may have destroyed the object; an entry made now
    // would have nothing to fly.
    if (!alive)
        return;
    m_AnimationList.push_back(MakeEntry(*object, sourceIndex, sourceID, destinationIndex, destinationID, animationHint,
                                        pauseAtDestination, ignoreMatchingAnimationEntryCount));
    // Set before the listeners run, so one that asks (or waits) sees this flight.
    m_AnimationDestinationFlags |= DestinationBit(destinationIndex);
    m_OnBeginAnimationCallback.Invoke(object, sourceIndex, sourceID, destinationIndex, destinationID);
}

// Ends the object's running entries and, if asked, drops its queued legs without telling any
// listener about those. The result speaks only for running entries: cancelling nothing but queued
// legs gives false.
bool AnimationManager::RemoveFromAnimationList(AnimateObject* object, bool bCancelQueuedAnimation)
{
    if (!object)
        return false;
    const Handle<AnimateObject> alive(object);
    // Collected before anyone is told, because end listeners can add or remove entries and would
    // upset a loop over the list itself. The pointers stay good, since entries live on the heap
    // and retired ones are kept until Update. A flight that a listener starts for the same object
    // is not among them and so survives.
    std::vector<AnimationEntry*> reported;
    for (const std::unique_ptr<AnimationEntry>& entry : m_AnimationList)
        if (IsEntryOf(*entry, object) && !entry->m_bEnding)
            reported.push_back(entry.get());
    for (AnimationEntry* entry : reported) {
        entry->m_bEnding = true;
        // Listeners receive null once an earlier one has destroyed the object. The entry is still
        // in the list during the call, so a listener that asks about its destination is still told
        // that a flight is going there.
        NotifyEnd(alive.Get(), *entry);
        Retire(m_AnimationList, entry);
    }
    if (bCancelQueuedAnimation) {
        // If the listeners destroyed the object, its queued legs can no longer be matched here and
        // are left for LateUpdate to drop. Without the null check, legs of other vanished objects
        // would match as well.
        const SceneObject* target = alive ? alive->GetObject() : nullptr;
        // Runs backwards because Retire erases from the list: removing item i leaves the positions
        // of the items before it unchanged.
        for (std::size_t i = m_QueuedAnimationList.size(); i-- > 0;)
            if (target && m_QueuedAnimationList[i]->m_AnimateObject.Get() == target)
                Retire(m_QueuedAnimationList, m_QueuedAnimationList[i].get());
    }
    RebuildDestinationFlags();
    return !reported.empty();
}

// Moves the entry aside instead of freeing it, so callers further up the stack can go on using
// their pointer. The search is by address, which makes a second attempt on an entry that has
// already left the list return false and change nothing. Erasing keeps the order of the rest, on
// which the queue depends.
bool AnimationManager::Retire(EntryList& list, const AnimationEntry* entry)
{
    auto found = std::find_if(list.begin(), list.end(),
                              [&](const std::unique_ptr<AnimationEntry>& item) { return item.get() == entry; });
    if (found == list.end())
        return false;
    m_RetiredEntries.push_back(std::move(*found));
    list.erase(found);
    return true;
}

// Built afresh rather than by clearing one bit, because several entries can share a bit. With
// flights to 3 and 5 the mask is 8 + 32 = 40; when the one to 5 is gone it becomes 8, and a wait
// mask of 40 shrinks to 8 too. A later flight to 5 sets its mask bit again but does not revive the
// wait.
void AnimationManager::RebuildDestinationFlags()
{
    uint32_t flags = 0;
    for (const std::unique_ptr<AnimationEntry>& entry : m_AnimationList)
        flags |= DestinationBit(entry->m_DestinationLocatorIndex);
    for (const std::unique_ptr<AnimationEntry>& entry : m_QueuedAnimationList)
        flags |= DestinationBit(entry->m_DestinationLocatorIndex);
    m_AnimationDestinationFlags = flags;
    m_WaitForDestinationFlags &= flags;
}

void AnimationManager::NotifyEnd(AnimateObject* object, const AnimationEntry& entry)
{
    m_OnEndAnimationCallback.Invoke(object, entry.m_SourceLocatorIndex, entry.m_SourceLocatorInstanceID,
                                    entry.m_DestinationLocatorIndex, entry.m_DestinationLocatorInstanceID);
}

AnimationEntry* AnimationManager::GetCurrentAnimationEntry(const AnimateObject* object) const
{
    // An entry being ended no longer counts as running: a leg queued from an end listener then
    // starts at once instead of waiting behind a flight that is already over.
    for (const std::unique_ptr<AnimationEntry>& entry : m_AnimationList)
        if (IsEntryOf(*entry, object) && !entry->m_bEnding)
            return entry.get();
    return nullptr;
}

// Matches index and ID exactly, unlike the mask, and leaves out queued legs. The manager keeps
// ownership: an entry that ends is freed in the next Update, so the pointers must not be held
// across frames.
std::vector<game::AnimationEntry*>
AnimationManager::GetCurrentAnimationEntriesToDestination(int32_t destinationLocatorIndex,
                                                          int32_t destinationLocatorInstanceID)
{
    std::vector<game::AnimationEntry*> entries;
    for (const std::unique_ptr<AnimationEntry>& entry : m_AnimationList)
        if (entry->m_DestinationLocatorIndex == destinationLocatorIndex
            && entry->m_DestinationLocatorInstanceID == destinationLocatorInstanceID && !entry->m_bEnding)
            entries.push_back(entry.get());
    return entries;
}

// Answers from the mask, so queued legs count and the instance ID plays no part. The answer for
// index 0 is always false.
bool AnimationManager::IsAnimationToDestination(int32_t destinationLocatorIndex) const
{
    return (m_AnimationDestinationFlags & DestinationBit(destinationLocatorIndex)) != 0;
}

// With only a flight to 3 under way the mask is 8, so asking to wait for 5 adds 8 & 32, which is
// nothing.
void AnimationManager::AddWaitForDestination(int32_t destinationLocatorIndex)
{
    // Waiting for a place no flight goes to would never end.
    m_WaitForDestinationFlags |= m_AnimationDestinationFlags & DestinationBit(destinationLocatorIndex);
}

// Each successful call uses up one count of the first matching flight that has any left. A flight
// started with a count of 2 makes two calls return true; the third returns false unless another
// matching flight still has a count.
bool AnimationManager::IgnoreMatchingAnimationEntry(int32_t destinationLocatorIndex,
                                                    int32_t destinationLocatorInstanceID)
{
    for (const std::unique_ptr<AnimationEntry>& entry : m_AnimationList) {
        if (entry->m_DestinationLocatorIndex == destinationLocatorIndex
            && entry->m_DestinationLocatorInstanceID == destinationLocatorInstanceID
            && entry->m_IgnoreMatchingAnimationEntryCount > 0) {
            --entry->m_IgnoreMatchingAnimationEntryCount;
            return true;
        }
    }
    return false;
}

// An object without a locator component is refused and leaves the registration as it was, whereas
// the overload taking a locator would store the null.
bool AnimationManager::SetAnimationLocator(int32_t locatorIndex, int32_t locatorID, SceneObject* locatorObject)
{
    AnimationLocator* locator = LocatorOf(locatorObject);
    return locator && SetAnimationLocator(locatorIndex, locatorID, locator);
}

bool AnimationManager::IsCardLocator(const SceneObject* locatorObject) const
{
    return CardLocatorOf(locatorObject) != nullptr;
}

void AnimationManager::SetVisibleToLocalPlayer(SceneObject* locatorObject, bool bVisible)
{
    if (KelvorAnimationLocator* locator = CardLocatorOf(locatorObject))
        locator->SetVisibleToLocalPlayer(bVisible);
}

bool AnimationManager::SetSortCompareFunction(SceneObject* locatorObject, SortCompare compare)
{
    auto* sorted = locatorObject ? locatorObject->GetComponent<KelvorAnimationLocatorSorted>() : nullptr;
    if (!sorted)
        return false;
    sorted->SetSortCompateFunction(std::move(compare));
    return true;
}

// Gives the locator this manager, and with it the default flying layer, without registering it:
// lookups by index and ID do not find it, and RemoveAllAnimationLocators does not unlink it.
void AnimationManager::LinkLocator(SceneObject* locatorObject)
{
    if (AnimationLocator* locator = LocatorOf(locatorObject))
        locator->SetAnimationManager(this);
}

// Rotation is left alone on the locator itself, but a base locator that passes the object on to
// its override has it set there.
void AnimationManager::PlaceAnimateObject(SceneObject* locatorObject, SceneObject* object, bool bSetPosition)
{
    AnimationLocator* locator = LocatorOf(locatorObject);
    AnimateObject* moving = MovingOf(object);
    if (locator && moving)
        locator->PlaceAnimateObject(moving, bSetPosition, false, false);
}

bool AnimationManager::HasAnimateObject(const SceneObject* object) const
{
    return MovingOf(object) != nullptr;
}

void AnimationManager::AttachAnimateObject(SceneObject* object)
{
    if (AnimateObject* moving = MovingOf(object))
        moving->SetAnimationManager(this);
}

bool AnimationManager::StartAnimation(SceneObject* object, int32_t sourceIndex, int32_t sourceID,
                                      int32_t destinationIndex, int32_t destinationID, int32_t animationHint,
                                      float pauseAtDestination)
{
    AnimateObject* moving = MovingOf(object);
    return moving
        && StartAnimation(moving, sourceIndex, sourceID, destinationIndex, destinationID, animationHint,
                          pauseAtDestination);
}

bool AnimationManager::QueueAnimation(SceneObject* object, int32_t sourceIndex, int32_t sourceID,
                                      int32_t destinationIndex, int32_t destinationID, int32_t animationHint,
                                      float pauseAtDestination)
{
    AnimateObject* moving = MovingOf(object);
    return moving
        && QueueAnimation(moving, sourceIndex, sourceID, destinationIndex, destinationID, animationHint,
                          pauseAtDestination);
}

SceneObject* AnimationManager::GetPlaceholder(SceneObject* object, bool bCreateIfNeeded)
{
    AnimateObject* moving = MovingOf(object);
    return moving ? moving->GetPlaceholder(bCreateIfNeeded) : nullptr;
}

// Gives null for an object without the placeholder mark, and also when the marked owner no longer
// exists.
SceneObject* AnimationManager::GetPlaceholderOwner(const SceneObject* placeholder) const
{
    const auto* mark = placeholder ? placeholder->GetComponent<AnimatePlaceholder>() : nullptr;
    const AnimateObject* owner = mark ? mark->GetOwner() : nullptr;
    return owner ? owner->GetObject() : nullptr;
}

bool AnimationManager::StartAnimationToPlaceholder(SceneObject* object, SceneObject* placeholder,
                                                   int32_t destinationIndex, int32_t destinationID,
                                                   float pauseAtDestination, int32_t ignoreMatchingAnimationEntryCount)
{
    AnimateObject* moving = MovingOf(object);
    return moving
        && StartAnimationToPlaceholder(moving, placeholder, destinationIndex, destinationID, pauseAtDestination,
                                       ignoreMatchingAnimationEntryCount);
}

// Both values are set so that the new scale holds. With the current scale alone set to 0.5 and the
// target still at 1, the object would ease back up to 1.
void AnimationManager::SetAnimateScale(SceneObject* object, float scale)
{
    if (AnimateObject* moving = MovingOf(object)) {
        moving->SetCurrentScale(scale);
        moving->SetTargetScale(scale);
    }
}

void AnimationManager::SetDestroyAfterAnimation(SceneObject* object)
{
    if (AnimateObject* moving = MovingOf(object))
        moving->SetDestroyAfterAnimation(true);
}

game::AnimationEntry* AnimationManager::GetCurrentAnimationEntry(const SceneObject* object) const
{
    const AnimateObject* moving = MovingOf(object);
    return moving ? GetCurrentAnimationEntry(moving) : nullptr;
}

// A result of 0 does not prove that the object is idle, since flights straight to a locator or a
// placeholder are recorded with hint 0.
int32_t AnimationManager::GetCurrentAnimationHint(const SceneObject* object) const
{
    const AnimationEntry* entry = MovingOf(object) ? GetCurrentAnimationEntry(MovingOf(object)) : nullptr;
    return entry ? entry->m_AnimationHint : 0;
}

int32_t AnimationManager::GetCurrentDestinationID(const SceneObject* object) const
{
    const AnimationEntry* entry = MovingOf(object) ? GetCurrentAnimationEntry(MovingOf(object)) : nullptr;
    return entry ? entry->m_DestinationLocatorInstanceID : 0;
}

// Id 0 is never handed out by the movable object's listener lists, so it stands for "none added".
AnimationManager::ListenerID AnimationManager::AddReachDestinationListener(SceneObject* object, ObjectListener listener)
{
    AnimateObject* moving = MovingOf(object);
    return moving ? moving->AddOnReachDestinationCallback(ForObject(std::move(listener))) : 0;
}

void AnimationManager::RemoveReachDestinationListener(SceneObject* object, ListenerID id)
{
    if (AnimateObject* moving = MovingOf(object))
        moving->RemoveOnReachDestinationCallback(static_cast<AnimateObject::CallbackID>(id));
}

AnimationManager::ListenerID AnimationManager::AddEndAnimationListener(SceneObject* object, ObjectListener listener)
{
    AnimateObject* moving = MovingOf(object);
    return moving ? moving->AddOnEndAnimationCallback(ForObject(std::move(listener))) : 0;
}

// The ID has meaning only for this object's end listeners; reach-destination listeners are kept in
// a separate list with IDs of their own.
void AnimationManager::RemoveEndAnimationListener(SceneObject* object, ListenerID id)
{
    if (AnimateObject* moving = MovingOf(object))
        moving->RemoveOnEndAnimationCallback(static_cast<AnimateObject::CallbackID>(id));
}

// Entries retired since the last call are freed here and not in Retire, whose callers may still
// hold pointers to them. For the same reason this must not be called from inside a listener.
void AnimationManager::Update()
{
    m_RetiredEntries.clear();
}

// First collects, then acts, because ending a flight runs listeners that may change both lists.
// Vanished entries have no object left to report and are dropped silently; stalled ones still have
// theirs and are ended through it or through the end listeners.
void AnimationManager::LateUpdate()
{
    std::vector<const AnimationEntry*> vanished;
    // Held as handles because a listener told about one stalled object may destroy another that is
    // still to come.
    std::vector<Handle<AnimateObject>> stalled;
    for (const std::unique_ptr<AnimationEntry>& entry : m_AnimationList) {
        if (entry->m_bEnding)
            continue;
        AnimateObject* object = AnimateObjectOf(*entry);
        if (!object)
            vanished.push_back(entry.get());
        else if (!object->IsAnimating() || !object->GetObject()->IsActiveInHierarchy())
            stalled.emplace_back(object);
    }
    // A queued leg starts only when its object's running leg ends; without one it never would.
    for (const std::unique_ptr<AnimationEntry>& entry : m_QueuedAnimationList) {
        const AnimateObject* object = AnimateObjectOf(*entry);
        if (!object || !GetCurrentAnimationEntry(object))
            vanished.push_back(entry.get());
    }
    if (vanished.empty() && stalled.empty())
        return;
    // An entry sits in either the running list or the queue, so the second search is needed only
    // when the first finds nothing.
    for (const AnimationEntry* entry : vanished)
        if (!Retire(m_AnimationList, entry))
            Retire(m_QueuedAnimationList, entry);
    // Done before any listener runs below, so waits that hung only on vanished entries are already
    // over when the listeners ask.
    RebuildDestinationFlags();
    for (const Handle<AnimateObject>& object : stalled) {
        if (!object)
            continue;
        // An object switched off in mid-flight still counts as animating and must give up its
        // flight itself. One that has already stopped only left its entry behind, so that is ended
        // here along with its queued legs.
        if (object->IsAnimating())
            object->AbandonAnimation();
        else
            RemoveFromAnimationList(object.Get(), true);
    }
}

}
