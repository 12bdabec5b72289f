/*
 * Runs a card's drag from the first pointer move to the flight home. Beginning leaves a
 * placeholder in the row and lifts the card into the dragging layer; each move shifts the card and
 * then adjusts the gap; a drop and a cancel both finish in EndDrag, which either flies the card
 * into the gap or removes it. Listeners called on the way may destroy the card, so code that goes
 * on after them checks a handle to itself first.
 */
#include "motion/DragObject.h"

#include "motion/AnimationManager.h"
#include "motion/DragManager.h"
#include "motion/WorldPlacement.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace motion {

using platform::scene::Handle;
using platform::scene::SceneObject;
using platform::scene::Vector3;
using platform::ui::PointerEventData;

namespace {

// Interface canvases draw in screen space, so the pointer's world position is its screen position.
Vector3 PointerPosition(const PointerEventData& data)
{
    return { data.position.x, data.position.y, 0 };
}

}

void DragObject::SetDragManager(DragManager* manager)
{
    m_DragManager = manager;
}

void DragObject::SetDragSelectionHint(uint16_t hint)
{
    m_DragSelectionHint = hint;
    // Hint listeners get no event data, even when the hint changes in the middle of a pointer
    // event.
    m_OnDragHintCallback.Invoke(this, nullptr);
}

SceneObject* DragObject::GetReturnPlaceholder()
{
    // Made anew after the last one was destroyed or given away to a flight.
    if (!m_ReturnPlaceholder)
        m_ReturnPlaceholder = CreatePlaceholderObject("[return] " + GetObject()->GetName());
    return m_ReturnPlaceholder.Get();
}

void DragObject::DestroyReturnPlaceholder()
{
    DestroyAndForget(m_ReturnPlaceholder);
}

void DragObject::AnimateToReturnPlaceholder()
{
    SceneObject* placeholder = m_ReturnPlaceholder.Get();
    AnimationManager* manager = GetAnimationManager();
    if (!placeholder || !manager)
        return;
    // Let go before the flight starts, because the flight owns the placeholder from here on; a
    // handle kept here would let the next drag reuse it or OnDestroy remove it under the flight.
    m_ReturnPlaceholder.Reset();
    manager->StartAnimationToPlaceholder(this, placeholder, 0, 0, 0, 0);
}

bool DragObject::HandOverToScrollView(PointerEventData& data)
{
    // The sideways part must be strictly larger: a delta of (-6, 5) goes to the scroll view, while
    // (5, 5) stays a drag of the card.
    if (!m_bSendHorizontalDragToParentScrollRect || std::fabs(data.delta.x) <= std::fabs(data.delta.y))
        return false;
    const SceneObject* parent = GetObject()->GetParent();
    auto* scrollView = parent ? parent->GetComponentInParent<platform::ui::ScrollView>() : nullptr;
    if (!scrollView)
        return false;
    data.dragHandOver = scrollView;
    return true;
}

bool DragObject::OnBeginDrag(PointerEventData& data)
{
    // Taking the gesture and naming the scroll view makes the event system begin the drag there.
    if (HandOverToScrollView(data))
        return true;
    if (!m_bIsDraggable)
        return false;
    const Handle<DragObject> alive(this);
    m_bIsDragging = true;
    if (DragManager* manager = GetDragManager())
        manager->SetDraggingObject(this);
    SetDragSelectionHint(0);
    if (!alive)
        return false;

    // Must come before the change of parent below, since it reads the row and the card's place in
    // it from the current parent.
    LeaveReturnPlaceholder();
    SceneObject& self = *GetObject();
    const DragManager* manager = GetDragManager();
    SceneObject* layer = manager ? manager->GetDraggingCardsLayer() : nullptr;
    // Without a dragging layer the card moves up to its row's parent, which still takes it out of
    // the row.
    if (!layer && self.GetParent())
        layer = self.GetParent()->GetParent();
    if (layer)
        self.SetParent(layer, true);

    const Vector3 pointer = PointerPosition(data);
    const Vector3 position = self.GetWorldPosition();
    // Keeps the card from jumping to the pointer: gripped at (120, 80) with the card at (100, 50)
    // the offset is (20, 30), so a pointer at (150, 90) later puts the card at (130, 60).
    m_DragOffset = { pointer.x - position.x, pointer.y - position.y, 0 };
    m_OnBeginDragCallback.Invoke(this, &data);
    if (!alive)
        return false;
    // Comes after the begin listeners, so a selection id they set is the one used. An id of 0
    // leaves the zones without hints from this drag.
    if (DragManager* zones = GetDragManager(); zones && m_DragSelectionID != 0)
        zones->SetDragTargetZones(m_DragSelectionID);
    return true;
}

void DragObject::LeaveReturnPlaceholder()
{
    SceneObject& self = *GetObject();
    SceneObject* row = self.GetParent();
    if (SceneObject* placeholder = GetReturnPlaceholder()) {
        placeholder->SetParent(row, false);
        // Takes the card's own index while the card is still in the row, so the gap holds that
        // slot once the card leaves.
        placeholder->SetSiblingIndex(self.GetSiblingIndex());
        placeholder->SetWorldPosition(self.GetWorldPosition());
        SetWorldRotation(*placeholder, WorldRotationOf(self));
    }
    // Going back is the default; an end listener that takes the drop has to clear this.
    m_bReturnToParent = true;
    m_DragReturnToParent = row;
}

void DragObject::OnDrag(PointerEventData& data)
{
    if (!m_bIsDragging)
        return;
    SceneObject& self = *GetObject();
    const Vector3 pointer = PointerPosition(data);
    self.SetWorldPosition({ pointer.x - m_DragOffset.x, pointer.y - m_DragOffset.y, self.GetWorldPosition().z });
    // Follows the move, as both the gap's width and its place are worked out from the card's new
    // position.
    FollowReturnPlaceholder();
}

void DragObject::FollowReturnPlaceholder()
{
    SceneObject* placeholder = m_ReturnPlaceholder.Get();
    if (!placeholder)
        return;
    const SceneObject& self = *GetObject();
    const Vector3 here = self.GetWorldPosition();
    // The gap closes as the card moves away from it and opens again as it comes back.
    const auto* own = self.GetComponent<platform::ui::LayoutElement>();
    if (auto* gap = placeholder->GetComponent<platform::ui::LayoutElement>(); own && gap) {
        const float distance = (here.XY() - placeholder->GetWorldPosition().XY()).Length();
        // With a preferred width of 100, a card 60 away leaves a gap of 70, and from 200 on the
        // gap is 0. The minimum width is set as well, so that it cannot hold the gap open.
        const float width = std::max(0.0f, own->GetPreferredWidth() - k_ScaleReturnPlaceholderByDistance * distance);
        gap->SetPreferredWidth(width);
        gap->SetMinWidth(width);
    }
    const SceneObject* row = m_DragReturnToParent.Get();
    if (!row || placeholder->GetParent() != row)
        return;
    const std::size_t count = row->GetChildCount();
    // Looks for the first child to the right of the card, which relies on the row running left to
    // right; with none there, the child count stands for the end.
    std::size_t next = count;
    for (std::size_t i = 0; i < count; ++i) {
        if (row->GetChild(i)->GetWorldPosition().x > here.x) {
            next = i;
            break;
        }
    }
    const std::size_t at = placeholder->GetSiblingIndex();
    // Moving the placeholder out of its old slot shifts later children down by one. From index 1
    // with the target at 3 it must go to 2, while from 3 with the target at 1 it goes to 1
    // unchanged.
    placeholder->SetSiblingIndex(next < count && at < next ? next - 1 : next);
}

void DragObject::OnEndDrag(PointerEventData& data)
{
    // Also reached when a begin handed the gesture to a scroll view: no drag of ours ran then.
    if (!m_bIsDragging)
        return;
    EndDrag(&data);
}

void DragObject::OnCancelDrag(PointerEventData* eventData)
{
    if (!m_bIsDragging)
        return;
    const Handle<DragObject> alive(this);
    // Cleared before the drag ends, so the end listeners see no hint and treat the drop as one on
    // nothing.
    SetDragSelectionHint(0);
    if (alive)
        EndDrag(eventData);
}

void DragObject::EndDrag(PointerEventData* eventData)
{
    const Handle<DragObject> alive(this);
    const Handle<DragManager> manager(GetDragManager());
    // Cleared ahead of the listeners, so a cancel made from inside one returns at once instead of
    // ending the drag twice.
    m_bIsDragging = false;
    m_DragOffset = {};
    if (manager && manager->GetDraggingObject() == this)
        manager->SetDraggingObject(nullptr);
    // Runs before the return flag is read below, which gives listeners their chance to call
    // ClearReturnToParent. The hint is still set here for them to read.
    m_OnEndDragCallback.Invoke(this, eventData);
    // Done even when a listener destroyed the card, or the zones would keep hints of a finished
    // drag.
    if (manager)
        manager->ClearDragTargetZones();
    if (!alive)
        return;
    SceneObject* row = m_DragReturnToParent.Get();
    SceneObject* placeholder = m_ReturnPlaceholder.Get();
    if (row && placeholder) {
        if (m_bReturnToParent) {
            if (placeholder->GetParent() != row)
                placeholder->SetParent(row, false);
            m_bReturnToParent = false;
            AnimateToReturnPlaceholder();
        } else {
            DestroyReturnPlaceholder();
        }
    }
    if (alive)
        SetDragSelectionHint(0);
}

void DragObject::OnDestroy()
{
    // A card destroyed in mid-drag frees the manager and the zones itself; the end listeners are
    // not called.
    if (m_bIsDragging) {
        if (DragManager* manager = GetDragManager()) {
            if (manager->GetDraggingObject() == this)
                manager->SetDraggingObject(nullptr);
            manager->ClearDragTargetZones();
        }
    }
    // A gap left in a row by a card that is gone would stay open for good.
    DestroyReturnPlaceholder();
    AnimateObject::OnDestroy();
}

std::unique_ptr<platform::scene::Component> DragObject::Clone() const
{
    // Copies settings only: the placeholder, the offset and the dragging flag stay at their
    // defaults, so the copy does not take over a running drag.
    auto copy = std::make_unique<DragObject>();
    CopySettingsTo(*copy);
    copy->m_DragManager = m_DragManager;
    copy->m_DragSelectionID = m_DragSelectionID;
    copy->m_bIsDraggable = m_bIsDraggable;
    copy->m_bSendHorizontalDragToParentScrollRect = m_bSendHorizontalDragToParentScrollRect;
    return copy;
}

}
