/*
 * Flies a scene object towards a placeholder, an empty gap that may sit in a row, and settles it
 * there. A Start call sets the flight's fields, Update then advances it each frame, and once the
 * object has arrived and any pause has run out, EndLeg passes it to a queued animation, destroys
 * it or puts it in its new parent. Listeners are called along the way and may destroy the object
 * or begin another flight, so code that runs after a callback first checks a handle or the flight
 * flags. Outside a flight, Update only eases the scale.
 */
#include "motion/AnimateObject.h"

#include "motion/AnimatePlaceholder.h"
#include "motion/AnimationLocator.h"
#include "motion/AnimationManager.h"
#include "motion/WorldPlacement.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace motion {

using platform::scene::Handle;
using platform::scene::SceneObject;
using platform::scene::Vector3;
using platform::ui::LayoutElement;
using platform::ui::RectTransform;

namespace {

// Below this sum of distance, turn and scale difference an object counts as arrived.
constexpr float k_ArrivedTolerance = 0.02f;
// A step that would cover this much of the way snaps to the placeholder instead.
constexpr float k_SnapFraction = 0.99f;

}

void AnimateObject::SetAnimationManager(AnimationManager* manager)
{
    m_AnimationManager = manager;
}

// Keeps m_CurrentScale and the object's real scale in step; the flight and UpdateScale measure
// what is left from the member, not from the object.
void AnimateObject::SetCurrentScale(float scale)
{
    m_CurrentScale = scale;
    GetObject()->SetLocalScale({ scale, scale, 1 });
}

// Can return null even when asked to create, because an object outside a scene gets no
// placeholder.
SceneObject* AnimateObject::GetPlaceholder(bool bCreateIfNeeded)
{
    if (SceneObject* placeholder = m_Placeholder.Get())
        return placeholder;
    if (!bCreateIfNeeded)
        return nullptr;
    m_Placeholder = CreatePlaceholderObject("[placeholder] " + GetObject()->GetName());
    return m_Placeholder.Get();
}

// The new gap sits at the scene's root and is not yet stored in m_Placeholder; parenting and
// storing it are up to the caller.
SceneObject* AnimateObject::CreatePlaceholderObject(const std::string& name)
{
    const SceneObject* self = GetObject();
    platform::scene::Scene* scene = self->GetScene();
    if (!scene)
        return nullptr;
    SceneObject* placeholder = scene->CreateRoot(name);
    placeholder->AddComponent<AnimatePlaceholder>()->SetOwner(this);
    // A row lays out rects: the gap needs one shaped like the object's.
    if (const auto* rect = self->GetComponent<RectTransform>()) {
        auto* gap = placeholder->AddComponent<RectTransform>();
        gap->SetAnchors(rect->GetAnchorMin(), rect->GetAnchorMax());
        gap->SetPivot(rect->GetPivot());
        gap->SetSizeDelta(rect->GetSizeDelta());
    }
    if (const auto* element = self->GetComponent<LayoutElement>()) {
        auto* sizes = placeholder->AddComponent<LayoutElement>();
        sizes->SetMinWidth(element->GetMinWidth());
        sizes->SetMinHeight(element->GetMinHeight());
        sizes->SetPreferredWidth(element->GetPreferredWidth());
        sizes->SetPreferredHeight(element->GetPreferredHeight());
        // Zero whatever the object's own flexible size is, so the gap asks for no share of a row's
        // spare room.
        sizes->SetFlexibleWidth(0);
        sizes->SetFlexibleHeight(0);
    }
    return placeholder;
}

// The object holds one gap at a time: a different earlier one is destroyed at once, while
// assigning the same one again keeps it. Null just lets go of the old gap.
SceneObject* AnimateObject::AssignPlaceholder(SceneObject* placeholder)
{
    SceneObject* previous = m_Placeholder.Get();
    if (previous && previous != placeholder)
        previous->DestroyImmediate();
    m_Placeholder = placeholder;
    return placeholder;
}

void AnimateObject::DestroyPlaceholder()
{
    DestroyAndForget(m_Placeholder);
}

void AnimateObject::DestroyAndForget(Handle<SceneObject>& held)
{
    SceneObject* object = held.Get();
    // Emptied before the destruction, so code that runs during it no longer finds the dying object
    // through this handle.
    held.Reset();
    if (object)
        object->DestroyImmediate();
}

// Sends no end callback; code that wants one calls NotifyEnd first. Does nothing outside a flight,
// so a repeated call is harmless.
void AnimateObject::StopAnimation()
{
    if (!m_bIsAnimating)
        return;
    // The object's own state goes first: a manager listener that starts a new flight for this
    // object then builds on a clean state instead of having it wiped afterwards.
    m_bIsAnimating = false;
    m_bAnimateToPlaceholder = false;
    m_bReachedDestination = false;
    m_PauseAtAnimationDestination = 0;
    m_DestinationLocator.Reset();
    DestroyPlaceholder();
    // Comes last because listeners may destroy this object here; callers with work left check
    // their handle afterwards.
    if (AnimationManager* manager = GetAnimationManager())
        manager->RemoveFromAnimationList(this, true);
}

// Takes over the placeholder, destroying any other one held. The destination locator is looked up
// on the gap's parent; if there is none, EndLeg parents the object itself. A null placeholder
// makes the next UpdateAnimation end the leg.
void AnimateObject::StartAnimationToPlaceholder(SceneObject* placeholder, float pauseAtDestination)
{
    AssignPlaceholder(placeholder);
    m_bIsAnimating = true;
    m_bAnimateToPlaceholder = true;
    m_PauseAtAnimationDestination = pauseAtDestination;
    m_bReachedDestination = false;
    SceneObject* parent = placeholder ? placeholder->GetParent() : nullptr;
    m_DestinationLocator = parent ? parent->GetComponent<AnimationLocator>() : nullptr;
    m_OnBeginAnimationCallback.Invoke(this, nullptr, m_DestinationLocator.Get());
}

// Leaves m_Placeholder as it is, so the gap to fly to must be assigned separately. Without one the
// next UpdateAnimation skips the flight and goes straight to EndLeg, which hands the object to the
// destination.
void AnimateObject::StartAnimationToLocator(AnimationLocator* destinationLocator, AnimationLocator* sourceLocator,
                                            float pauseAtDestination)
{
    m_PauseAtAnimationDestination = pauseAtDestination;
    m_bIsAnimating = true;
    m_bAnimateToPlaceholder = true;
    m_bReachedDestination = false;
    m_DestinationLocator = destinationLocator;
    m_OnBeginAnimationCallback.Invoke(this, sourceLocator, destinationLocator);
}

void AnimateObject::PlaceOnAnimationLocator(AnimationLocator* destinationLocator, bool bSetPosition, bool bSetRotation,
                                            int setSiblingIndex)
{
    if (!destinationLocator)
        return;
    SceneObject& self = *GetObject();
    SceneObject* destination = destinationLocator->GetObject();
    const SceneObject* placeholder = m_Placeholder.Get();
    if (placeholder && placeholder->GetParent() == destination) {
        // A gap already waiting in the destination decides the slot, and setSiblingIndex is
        // ignored. With the gap at 2, the object takes 2 and sits where the gap was.
        const size_t at = placeholder->GetSiblingIndex();
        self.SetParent(destination, true);
        self.SetSiblingIndex(at);
    } else {
        const size_t count = destination->GetChildCount();
        self.SetParent(destination, true);
        // The count was taken before the object moved in: with 3 children, index 3 is still valid,
        // while 4 or a negative index means last.
        if (setSiblingIndex < 0 || static_cast<size_t>(setSiblingIndex) > count)
            self.SetAsLastSibling();
        else
            self.SetSiblingIndex(static_cast<size_t>(setSiblingIndex));
    }
    if (bSetPosition)
        self.SetWorldPosition(destination->GetWorldPosition());
    if (bSetRotation)
        SetWorldRotation(self, WorldRotationOf(*destination));
    // The end listeners run while the flight's fields are still set, and may destroy this object,
    // in which case nothing is left to stop.
    const Handle<AnimateObject> alive(this);
    NotifyEnd(nullptr, destinationLocator);
    if (alive)
        StopAnimation();
}

void AnimateObject::UpdatePlaceholder()
{
    const SceneObject* placeholder = m_Placeholder.Get();
    if (!placeholder)
        return;
    const auto* own = GetObject()->GetComponent<LayoutElement>();
    auto* gap = placeholder->GetComponent<LayoutElement>();
    if (!own || !gap)
        return;
    gap->SetPreferredWidth(own->GetPreferredWidth());
    // The minimum follows the preferred width too, so a tight row does not squeeze the gap below
    // the width the object will need.
    gap->SetMinWidth(own->GetPreferredWidth());
}

// Returns false while the flight should go on, or when a listener or a queued animation has taken
// over, and true when there is no leg or it has ended.
bool AnimateObject::UpdateAnimation()
{
    if (!m_bAnimateToPlaceholder)
        return true;
    SceneObject* placeholder = m_Placeholder.Get();
    // Other code destroyed the gap: the leg can never arrive, so it ends here.
    if (!placeholder)
        return EndLeg();

    const float t = GetDeltaTime();
    // Zero means the speed setting has not been read yet, and the scalar is a divisor below.
    if (m_optionScalar == 0)
        SetOptionScalar();
    SceneObject& self = *GetObject();
    const Vector3 target = placeholder->GetWorldPosition();
    const Vector3 here = self.GetWorldPosition();
    const float dx = target.x - here.x;
    const float dy = target.y - here.y;
    // Depth is left out: the steps keep the object's own z, and only the snap takes the
    // placeholder's.
    const float d = std::sqrt(dx * dx + dy * dy);
    // Taken as they are: 350 to 10 degrees turns back by 340.
    const float dr = WorldRotationOf(*placeholder) - WorldRotationOf(self);
    const float ds = m_TargetScale - m_CurrentScale;

    const float move = t * k_DefaultMovementRate / m_optionScalar;
    const float turn = t * k_DefaultRotationRate / m_optionScalar;
    const float grow = t * k_DefaultScaleRate / m_optionScalar;
    // One fraction serves position, turn and scale, so they finish together at the pace of the
    // slowest. With 100 to go and a move of 25, f is 0.25; 30 degrees to go at 3 a frame lowers it
    // to 0.1 for all three. Testing before dividing also keeps a zero distance out of the divisor.
    float f = d > move ? move / d : 1.0f;
    if (std::fabs(dr) > turn)
        f = std::min(f, turn / std::fabs(dr));
    if (std::fabs(ds) > grow)
        f = std::min(f, grow / std::fabs(ds));

    const float remaining = d + std::fabs(dr) + std::fabs(ds);
    if (remaining > k_ArrivedTolerance && f < k_SnapFraction && !m_bReachedDestination) {
        self.SetWorldPosition({ here.x + dx * f, here.y + dy * f, here.z });
        self.SetLocalRotationZ(self.LocalTransform().localRotationZ + dr * f);
        if (ds != 0)
            SetCurrentScale(m_CurrentScale + f * ds);
        UpdatePlaceholder();
        return false;
    }
    if (remaining > k_ArrivedTolerance) {
        // Close enough, or arrived while the row moves the gap on: stay glued to it.
        self.SetWorldPosition(target);
        SetWorldRotation(self, WorldRotationOf(*placeholder));
        SetCurrentScale(m_TargetScale);
        UpdatePlaceholder();
        // False means a listener destroyed the object or ended or restarted its flight, so the
        // members are left alone from here on.
        if (!ReachDestination())
            return false;
        if (m_PauseAtAnimationDestination > t)
            m_PauseAtAnimationDestination -= t;
        // The leg never ends in a frame that had to snap, only in a later one that finds the
        // object already within tolerance, so a gap still moving keeps the object in flight.
        return false;
    }
    if (!ReachDestination())
        return false;
    // A pause of 0.05 at 0.02 a frame goes to 0.03, then 0.01, and the third frame ends the leg
    // because 0.01 is no longer more than a frame.
    if (m_PauseAtAnimationDestination > t) {
        m_PauseAtAnimationDestination -= t;
        return false;
    }
    m_PauseAtAnimationDestination = 0;
    return EndLeg();
}

// Tells the listeners once per leg. The flag is set before the call, so a nested call does not
// tell them again.
bool AnimateObject::ReachDestination()
{
    if (m_bReachedDestination)
        return true;
    m_bReachedDestination = true;
    const Handle<AnimateObject> alive(this);
    m_OnReachDestinationCallback.Invoke(this, nullptr, nullptr);
    // A listener that starts a new flight clears m_bReachedDestination, so the result is false and
    // the caller does not end the new flight in place of the old.
    return alive && m_bIsAnimating && m_bReachedDestination;
}

// The endings are tried in a fixed order: a queued animation, destruction, the destination
// locator, then the placeholder's parent. False is returned only when a queued animation takes
// over.
bool AnimateObject::EndLeg()
{
    const Handle<AnimateObject> alive(this);
    if (AnimationManager* manager = GetAnimationManager()) {
        if (manager->CheckForQueuedAnimation(this))
            return false;
        if (!alive)
            return true;
    }
    if (m_bDestroyAfterAnimation) {
        NotifyEnd(nullptr, nullptr);
        if (!alive)
            return true;
        StopAnimation();
        if (alive)
            GetObject()->DestroyImmediate();
        return true;
    }
    if (AnimationLocator* destination = m_DestinationLocator.Get()) {
        // The locator completes the ending, so NotifyEnd and StopAnimation are not called here.
        destination->PlaceAnimateObject(this, false, false, false);
        return true;
    }
    if (const SceneObject* placeholder = m_Placeholder.Get()) {
        // Placement has to come before StopAnimation, which destroys the gap and with it the
        // parent and index needed here.
        const size_t at = placeholder->GetSiblingIndex();
        GetObject()->SetParent(placeholder->GetParent(), true);
        GetObject()->SetSiblingIndex(at);
    }
    NotifyEnd(nullptr, nullptr);
    if (alive)
        StopAnimation();
    return true;
}

// Ends a flight wherever the object happens to be: listeners hear of the end, but the queue is not
// asked and the object is not placed.
void AnimateObject::AbandonAnimation()
{
    if (!m_bIsAnimating)
        return;
    const Handle<AnimateObject> alive(this);
    NotifyEnd(nullptr, nullptr);
    if (!alive)
        return;
    // Copied first, since the object may be gone once StopAnimation returns.
    const bool bDestroy = m_bDestroyAfterAnimation;
    StopAnimation();
    if (alive && bDestroy)
        GetObject()->DestroyImmediate();
}

void AnimateObject::UpdateScale()
{
    if (m_CurrentScale == m_TargetScale)
        return;
    const float step = GetDeltaTime() * k_DefaultScaleRate;
    const float difference = m_TargetScale - m_CurrentScale;
    // Setting the exact target instead of overshooting lets the equality test above hold on the
    // next frame. With 0.05 to go and steps of 0.02, the third frame lands on it.
    if (std::fabs(difference) < step)
        SetCurrentScale(m_TargetScale);
    else
        SetCurrentScale(m_CurrentScale + std::copysign(step, difference));
}

void AnimateObject::SetOptionScalar()
{
    const AnimationManager* manager = GetAnimationManager();
    const platform::store::PreferenceStore* preferences = manager ? manager->GetPreferences() : nullptr;
    // Without a manager or preferences the setting counts as 0, the same as when the key is not
    // stored.
    m_optionScalar = SpeedScalarFor(preferences ? preferences->GetInt(k_AnimSpeedsKey, 0) : 0);
}

void AnimateObject::NotifyEnd(AnimationLocator* sourceLocator, AnimationLocator* destinationLocator)
{
    m_OnEndAnimationCallback.Invoke(this, sourceLocator, destinationLocator);
}

float AnimateObject::GetDeltaTime() const
{
    const platform::scene::World* world = GetWorld();
    // Outside a world no time passes, so a flight stays where it is instead of jumping to its end.
    return world ? world->GetTime().DeltaTime() : 0.0f;
}

void AnimateObject::Start()
{
    SetOptionScalar();
}

void AnimateObject::Update()
{
    if (m_bIsAnimating)
        UpdateAnimation();
    else
        UpdateScale();
}

void AnimateObject::OnDestroy()
{
    // A flight of a destroyed object would hold its destination forever: take it out now, while
    // listeners can still see the object.
    StopAnimation();
    // StopAnimation returns early outside a flight, so the list entry and the placeholder are
    // dropped here as well.
    if (AnimationManager* manager = GetAnimationManager())
        manager->RemoveFromAnimationList(this, true);
    DestroyPlaceholder();
}

std::unique_ptr<platform::scene::Component> AnimateObject::Clone() const
{
    auto copy = std::make_unique<AnimateObject>();
    CopySettingsTo(*copy);
    return copy;
}

// Flight state, placeholder and callbacks stay with the original: a shared gap would be destroyed
// by whichever of the two let go first.
void AnimateObject::CopySettingsTo(AnimateObject& copy) const
{
    copy.m_AnimationManager = m_AnimationManager;
    copy.m_CurrentScale = m_CurrentScale;
    copy.m_TargetScale = m_TargetScale;
}

}
