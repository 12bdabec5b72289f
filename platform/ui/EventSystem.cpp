/*
 * Turns queued input into calls on the UIBehaviours of scene objects. Process drains the input
 * source and Dispatch routes each event: pointer events go to the object found by a raycast, often
 * climbing its parents until one takes them, while keys and text go to the selected object. Press,
 * drag and hover state is kept per pointer between events, and a pinch joins two touches. Handlers
 * may change the scene while they run, which is why stored targets are Handles.
 */
#include "platform/ui/EventSystem.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIBehaviour.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace platform::ui {

namespace {

using scene::Handle;
using scene::SceneObject;

// Enabled systems in the order they were enabled. Current searches from the back, so the latest
// one wins and disabling it brings back the one before.
std::vector<Handle<EventSystem>> g_systems;

// Lists the object and its ancestors, innermost first; null gives an empty list. Callers walk this
// copy, so reparenting inside a handler does not change who is visited.
std::vector<Handle<SceneObject>> ChainUp(SceneObject* object)
{
    std::vector<Handle<SceneObject>> chain;
    for (SceneObject* current = object; current; current = current->GetParent())
        chain.emplace_back(current);
    return chain;
}

// A null object gives false, so a release over nothing lies inside no press target.
bool IsSelfOrAncestor(const SceneObject* ancestor, const SceneObject* object)
{
    for (const SceneObject* current = object; current; current = current->GetParent())
        if (current == ancestor)
            return true;
    return false;
}

bool Contains(const std::vector<Handle<SceneObject>>& chain, const SceneObject* object)
{
    return std::any_of(chain.begin(), chain.end(),
                       [object](const Handle<SceneObject>& item) { return item.Get() == object; });
}

// A hand-over may hand over again; a cycle of them must still end.
constexpr int k_maxHandOvers = 4;

constexpr std::pair<input::EKey, EMoveDirection> k_moveKeys[] = {
    { input::EKey::Left, EMoveDirection::Left },
    { input::EKey::Right, EMoveDirection::Right },
    { input::EKey::Up, EMoveDirection::Up },
    { input::EKey::Down, EMoveDirection::Down },
};

std::optional<EMoveDirection> MoveDirectionOf(input::EKey key)
{
    for (const auto& [moveKey, direction] : k_moveKeys)
        if (moveKey == key)
            return direction;
    return std::nullopt;
}

}

EventSystem* EventSystem::Current()
{
    for (auto it = g_systems.rbegin(); it != g_systems.rend(); ++it)
        if (*it)
            return it->Get();
    return nullptr;
}

void EventSystem::OnEnable()
{
    g_systems.emplace_back(this);
}

void EventSystem::OnDisable()
{
    // Handles whose system is already gone are swept out along with this one.
    std::erase_if(g_systems, [this](const Handle<EventSystem>& system) { return !system || system.Get() == this; });
}

void EventSystem::Update()
{
    Process();
}

void EventSystem::Process()
{
    if (!m_Input)
        return;
    const Handle<EventSystem> self(this);
    for (const input::InputEvent& event : m_Input->TakeEvents()) {
        Dispatch(event);
        // A handler may have torn this system down (its scene unloaded at once).
        if (!self)
            return;
    }
    // What is under a mouse that stands still changes when the interface moves or opens a panel.
    if (auto mouse = m_Pointers.find(PointerEventData::k_mousePointerId);
        mouse != m_Pointers.end() && m_bMouseSeen && !mouse->second.bInPinch)
        UpdateHover(mouse->second, Raycast(mouse->second.data.position));
}

// Offers an event to the active behaviours of one object and tells whether at least one took it. A
// null object takes nothing.
bool EventSystem::ExecuteOn(SceneObject* object, const std::function<bool(UIBehaviour&)>& handler)
{
    if (!object)
        return false;
    // The handles are collected first because a handler may add or destroy components, which would
    // upset a loop over Components() itself.
    std::vector<Handle<scene::Component>> components;
    for (const auto& component : object->Components())
        components.emplace_back(component.get());
    bool bTaken = false;
    for (const auto& component : components) {
        auto* behaviour = dynamic_cast<UIBehaviour*>(component.Get());
        // The handler stands to the left of the || so that it still runs for later behaviours once
        // an earlier one has taken the event.
        if (behaviour && behaviour->IsActiveAndEnabled() && !behaviour->IsDestroyQueued())
            bTaken = handler(*behaviour) || bTaken;
    }
    return bTaken;
}

// Reaches the active behaviours of this one object without climbing to its parents; the false
// result only satisfies ExecuteOn.
void EventSystem::Notify(SceneObject* object, void (UIBehaviour::*handler)(PointerEventData&), PointerEventData& data)
{
    ExecuteOn(object, [&](UIBehaviour& behaviour) {
        (behaviour.*handler)(data);
        return false;
    });
}

// Climbs from the object to its root and stops at the first one that takes the event. Callers keep
// the returned object as the target of the press, drag or pinch.
SceneObject* EventSystem::ExecuteHierarchy(SceneObject* object, const std::function<bool(UIBehaviour&)>& handler)
{
    for (const Handle<SceneObject>& current : ChainUp(object))
        if (current && ExecuteOn(current.Get(), handler))
            return current.Get();
    return nullptr;
}

SceneObject* EventSystem::Raycast(Vector2 screenPoint) const
{
    const scene::World* world = GetObject()->GetWorld();
    if (!world)
        return nullptr;
    Graphic* hit = Canvas::RaycastAll(*world, screenPoint);
    return hit ? hit->GetObject() : nullptr;
}

SceneObject* EventSystem::GetHovered(int pointerId) const
{
    auto found = m_Pointers.find(pointerId);
    return found == m_Pointers.end() ? nullptr : found->second.data.hovered.Get();
}

void EventSystem::SetSelected(SceneObject* object)
{
    SceneObject* old = m_Selected.Get();
    if (old == object)
        return;
    // Changed before either handler runs, so code called from OnDeselect already reads the new
    // selection.
    m_Selected = object;
    // The old selection's handlers may destroy the new one.
    const Handle<SceneObject> selected(object);
    ExecuteOn(old, [](UIBehaviour& behaviour) {
        behaviour.OnDeselect();
        return false;
    });
    ExecuteOn(selected.Get(), [](UIBehaviour& behaviour) {
        behaviour.OnSelect();
        return false;
    });
}

void EventSystem::Dispatch(const input::InputEvent& event)
{
    using input::EInputEvent;
    // This lookup creates the mouse record on the first event of whatever kind, even a touch.
    // Process therefore also checks m_bMouseSeen, or a touch screen would get hover from a mouse
    // that never moved.
    Pointer& mouse = m_Pointers[PointerEventData::k_mousePointerId];
    switch (event.type) {
    case EInputEvent::MouseMove:
        m_bMouseSeen = true;
        PointerMove(mouse, event.position, event.time);
        break;
    case EInputEvent::MouseDown:
        m_bMouseSeen = true;
        // One button owns the mouse from press to release. A right press while the left is held is
        // dropped, and so is the right release, because data.button still says left.
        if (!mouse.bPressed)
            PointerDown(mouse, event.position, event.button, event.time);
        break;
    case EInputEvent::MouseUp:
        if (mouse.bPressed && mouse.data.button == event.button)
            PointerUp(mouse, event.position);
        break;
    case EInputEvent::Wheel:
        Wheel(event.wheel, event.position);
        break;
    case EInputEvent::TouchDown:
        TouchDown(event.touchId, event.position, event.time);
        break;
    case EInputEvent::TouchMove:
        TouchMove(event.touchId, event.position, event.time);
        break;
    case EInputEvent::TouchUp:
        TouchUp(event.touchId, event.position);
        break;
    case EInputEvent::KeyDown:
        KeyDown(event);
        break;
    case EInputEvent::Text:
        if (SceneObject* selected = m_Selected.Get())
            ExecuteOn(selected, [&](UIBehaviour& behaviour) { return behaviour.OnTextInput(event.text); });
        break;
    case EInputEvent::FocusGained:
        OnApplicationFocus.Invoke(true);
        break;
    case EInputEvent::FocusLost:
        // The release of a press held when focus went will never come.
        CancelPointer(mouse);
        OnApplicationFocus.Invoke(false);
        break;
    case EInputEvent::Background:
        OnApplicationPause.Invoke(true);
        break;
    case EInputEvent::Foreground:
        OnApplicationPause.Invoke(false);
        break;
    case EInputEvent::QuitRequested:
        OnQuitRequested.Invoke();
        break;
    case EInputEvent::KeyUp:
        break;
    }
}

void EventSystem::UpdateHover(Pointer& pointer, SceneObject* hovered)
{
    // Comparing the object alone is not enough: a hovered object that was destroyed reads as null,
    // the same as hovering nothing, yet its surviving ancestors are still owed an exit. The
    // differing chain lengths reveal that.
    if (pointer.data.hovered.Get() == hovered && pointer.hoverChain.size() == ChainUp(hovered).size())
        return;
    const std::vector<Handle<SceneObject>> oldChain = pointer.hoverChain;
    const std::vector<Handle<SceneObject>> newChain = ChainUp(hovered);
    pointer.hoverChain = newChain;
    pointer.data.hovered = hovered;
    // Only the difference between the chains is notified. Going from an icon in a row of a panel
    // to a button in the same panel exits the icon, then the row, and enters the button; the panel
    // hears nothing.
    for (const Handle<SceneObject>& object : oldChain)
        if (object && !Contains(newChain, object.Get()))
            Notify(object.Get(), &UIBehaviour::OnPointerExit, pointer.data);
    for (const Handle<SceneObject>& object : newChain)
        if (object && !Contains(oldChain, object.Get()))
            Notify(object.Get(), &UIBehaviour::OnPointerEnter, pointer.data);
}

void EventSystem::PointerMove(Pointer& pointer, Vector2 position, double)
{
    pointer.data.delta = position - pointer.data.position;
    pointer.data.position = position;
    // A finger in a pinch only records its position, which UpdatePinch reads afterwards; it
    // neither hovers nor drags.
    if (pointer.bInPinch)
        return;
    UpdateHover(pointer, Raycast(position));
    if (!pointer.bPressed)
        return;
    // The distance is taken from the press point, not from the last event, so many small moves add
    // up to a drag. bDragTried limits the attempt to one for each press.
    if (!pointer.data.bDragging && !pointer.bDragTried
        && (position - pointer.data.pressPosition).Length() >= k_dragThreshold)
        TryBeginDrag(pointer);
    // The move that starts a drag also delivers the first OnDrag, right after OnBeginDrag.
    if (pointer.data.bDragging) {
        Notify(pointer.data.dragged.Get(), &UIBehaviour::OnDrag, pointer.data);
        TakeHandOver(pointer);
    }
}

void EventSystem::PointerDown(Pointer& pointer, Vector2 position, input::EMouseButton button, double time)
{
    PointerEventData& data = pointer.data;
    data.delta = position - data.position;
    data.position = position;
    data.pressPosition = position;
    data.button = button;
    data.bDragging = false;
    data.dragged.Reset();
    data.dragHandOver.Reset();
    SceneObject* hit = Raycast(position);
    UpdateHover(pointer, hit);
    data.pressRaycast = hit;

    // A press on something that cannot take the selection drops it.
    const Selectable* selectHandler = hit ? hit->GetComponentInParent<Selectable>() : nullptr;
    // The Selectable found from the hit object decides, so pressing a label inside the selected
    // button keeps the selection.
    if (m_Selected && (!selectHandler || selectHandler->GetObject() != m_Selected.Get()))
        SetSelected(nullptr);

    SceneObject* pressed = ExecuteHierarchy(hit, [&](UIBehaviour& behaviour) { return behaviour.OnPointerDown(data); });
    SceneObject* clickTarget = pressed ? pressed : hit;
    // TouchUp erases the touch's record, so the click history is kept outside it and shared by all
    // fingers.
    ClickHistory& history = data.pointerId == PointerEventData::k_mousePointerId ? m_MouseClicks : m_TouchClicks;
    // Time runs from press to press. Three presses on one target, each less than k_multiClickTime
    // after the last, count 1, 2, 3; another target or a longer gap starts again at 1.
    const bool bInARow = clickTarget && history.target.Get() == clickTarget && time - history.time < k_multiClickTime;
    data.clickCount = bInARow ? history.count + 1 : 1;
    history = { clickTarget, time, data.clickCount };
    data.clickTime = time;
    data.pressed = pressed;
    pointer.bPressed = true;
    pointer.bEligibleForClick = true;
    pointer.bDragTried = false;
}

void EventSystem::TryBeginDrag(Pointer& pointer)
{
    PointerEventData& data = pointer.data;
    pointer.bDragTried = true;
    // The drag is offered from the object that was pressed, since the pointer may have left it by
    // the time the threshold is reached.
    SceneObject* dragged = ExecuteHierarchy(data.pressRaycast.Get(),
                                            [&](UIBehaviour& behaviour) { return behaviour.OnBeginDrag(data); });
    if (dragged) {
        data.bDragging = true;
        data.dragged = dragged;
    }
    // OnBeginDrag may have named another behaviour in dragHandOver, even while declining the drag
    // itself, so this runs before checking whether a drag began.
    TakeHandOver(pointer);
    if (!data.bDragging)
        return;
    // A press that became the drag of something else is no longer a press.
    if (SceneObject* pressed = data.pressed.Get(); pressed && pressed != data.dragged.Get()) {
        Notify(pressed, &UIBehaviour::OnPointerUp, data);
        pointer.bEligibleForClick = false;
        data.pressed.Reset();
    }
}

void EventSystem::TakeHandOver(Pointer& pointer)
{
    PointerEventData& data = pointer.data;
    // The request is cleared before the next OnBeginDrag, so one found afterwards is a further
    // hand-over. A target that refuses leaves no drag at all, and a request still pending after
    // the last round is discarded.
    for (int i = 0; i < k_maxHandOvers && data.dragHandOver; ++i) {
        UIBehaviour* target = data.dragHandOver.Get();
        data.dragHandOver.Reset();
        SceneObject* from = data.dragged.Get();
        // A hand-over between two behaviours of the same object sends no OnEndDrag, as the object
        // goes on being dragged.
        if (from && from != target->GetObject())
            Notify(from, &UIBehaviour::OnEndDrag, data);
        const Handle<UIBehaviour> alive(target);
        if (alive && alive->IsActiveAndEnabled() && alive->OnBeginDrag(data)) {
            data.dragged = alive->GetObject();
            data.bDragging = true;
        } else {
            data.dragged.Reset();
            data.bDragging = false;
        }
    }
    data.dragHandOver.Reset();
}

void EventSystem::PointerUp(Pointer& pointer, Vector2 position)
{
    PointerEventData& data = pointer.data;
    data.delta = position - data.position;
    data.position = position;
    SceneObject* hit = Raycast(position);
    // A finger that took part in a pinch is released without a click or a drop.
    if (!pointer.bInPinch) {
        UpdateHover(pointer, hit);
        SceneObject* pressed = data.pressed.Get();
        Notify(pressed, &UIBehaviour::OnPointerUp, data);
        if (pointer.bEligibleForClick) {
            auto click = [&](UIBehaviour& behaviour) { return behaviour.OnPointerClick(data); };
            // An object that took the press is the only one that can be clicked, and only if the
            // release hits it or something below it.
            if (pressed) {
                if (IsSelfOrAncestor(pressed, hit))
                    ExecuteOn(pressed, click);
            } else {
                // With no taker, the click goes to the nearest object that contains both the press
                // and the release and accepts it. Pressing one row and releasing on another can
                // thus click the list around them.
                for (const Handle<SceneObject>& object : ChainUp(data.pressRaycast.Get()))
                    if (object && IsSelfOrAncestor(object.Get(), hit) && ExecuteOn(object.Get(), click))
                        break;
            }
        }
        if (data.bDragging) {
            // The drop comes before OnEndDrag, while data.dragged still names what is being
            // dropped.
            ExecuteHierarchy(hit, [&](UIBehaviour& behaviour) { return behaviour.OnDrop(data); });
            Notify(data.dragged.Get(), &UIBehaviour::OnEndDrag, data);
        }
    }
    pointer.bPressed = false;
    pointer.bInPinch = false;
    pointer.bEligibleForClick = false;
    data.bDragging = false;
    data.pressed.Reset();
    data.dragged.Reset();
}

// Ends a press and its drag with the usual OnPointerUp and OnEndDrag, but without a click or a
// drop.
void EventSystem::CancelPointer(Pointer& pointer)
{
    PointerEventData& data = pointer.data;
    if (!pointer.bPressed)
        return;
    Notify(data.pressed.Get(), &UIBehaviour::OnPointerUp, data);
    if (data.bDragging)
        Notify(data.dragged.Get(), &UIBehaviour::OnEndDrag, data);
    pointer.bEligibleForClick = false;
    data.bDragging = false;
    data.pressed.Reset();
    data.dragged.Reset();
}

void EventSystem::Wheel(Vector2 amount, Vector2 position)
{
    Pointer& mouse = m_Pointers[PointerEventData::k_mousePointerId];
    mouse.data.scrollDelta = amount;
    mouse.data.position = position;
    ExecuteHierarchy(Raycast(position), [&](UIBehaviour& behaviour) { return behaviour.OnScroll(mouse.data); });
    // The record is shared with later mouse events, which must not carry an old scroll amount.
    mouse.data.scrollDelta = {};
}

void EventSystem::TouchDown(int touchId, Vector2 position, double time)
{
    // Further fingers are ignored while a pinch runs.
    if (m_Pinch.bActive || m_Pointers.contains(touchId))
        return;
    // Only a finger in an ordinary press can be paired. One left over from an ended pinch keeps
    // bInPinch, so the next touch starts a press of its own.
    auto other = std::find_if(m_Pointers.begin(), m_Pointers.end(), [](const auto& entry) {
        return entry.first != PointerEventData::k_mousePointerId && entry.second.bPressed && !entry.second.bInPinch;
    });
    Pointer& pointer = m_Pointers[touchId];
    pointer.data.pointerId = touchId;
    if (other == m_Pointers.end()) {
        pointer.data.position = position;
        PointerDown(pointer, position, input::EMouseButton::Left, time);
        return;
    }
    // A second finger: the first one's press and drag give way to a pinch.
    CancelPointer(other->second);
    other->second.bInPinch = true;
    pointer.bPressed = true;
    pointer.bInPinch = true;
    pointer.data.position = position;
    m_Pinch = { .bActive = true, .firstId = other->first, .secondId = touchId };
    UpdatePinch(EPinchPhase::Begin);
}

void EventSystem::TouchMove(int touchId, Vector2 position, double time)
{
    auto found = m_Pointers.find(touchId);
    if (found == m_Pointers.end())
        return;
    PointerMove(found->second, position, time);
    if (m_Pinch.bActive && (touchId == m_Pinch.firstId || touchId == m_Pinch.secondId))
        UpdatePinch(EPinchPhase::Move);
}

void EventSystem::TouchUp(int touchId, Vector2 position)
{
    auto found = m_Pointers.find(touchId);
    if (found == m_Pointers.end())
        return;
    if (m_Pinch.bActive && (touchId == m_Pinch.firstId || touchId == m_Pinch.secondId)) {
        // Stored first because UpdatePinch takes both positions from the pointer records.
        found->second.data.position = position;
        UpdatePinch(EPinchPhase::End);
        m_Pinch = {};
    }
    PointerUp(found->second, position);
    // PointerUp leaves the hover of a pinching finger alone and otherwise sets it to what lies
    // below, so the exits are sent here, while the record passed to the handlers still exists.
    UpdateHover(found->second, nullptr);
    m_Pointers.erase(touchId);
}

void EventSystem::UpdatePinch(EPinchPhase phase)
{
    const Vector2 first = m_Pointers[m_Pinch.firstId].data.position;
    const Vector2 second = m_Pointers[m_Pinch.secondId].data.position;
    PinchEventData& data = m_Pinch.data;
    const Vector2 center = (first + second) * 0.5f;
    const float distance = (second - first).Length();
    data.phase = phase;
    if (phase == EPinchPhase::Begin) {
        data.centerDelta = {};
        data.distanceDelta = 0;
        data.scaleDelta = 1;
    } else {
        // Deltas are relative to the previous step. Fingers going from 100 to 150 apart give a
        // distanceDelta of 50 and a scaleDelta of 1.5; going on to 300 gives 2, and the product 3
        // is the whole zoom. A previous distance of 0 gives a scale of 1 instead of a division by
        // zero.
        data.centerDelta = center - data.center;
        data.distanceDelta = distance - data.distance;
        data.scaleDelta = data.distance > 0 ? distance / data.distance : 1;
    }
    data.center = center;
    data.distance = distance;
    auto pinch = [&](UIBehaviour& behaviour) { return behaviour.OnPinch(data); };
    // The target is picked once, under the midpoint of the fingers, and keeps the pinch even if
    // they slide off it.
    if (phase == EPinchPhase::Begin)
        m_Pinch.target = ExecuteHierarchy(Raycast(center), pinch);
    else
        ExecuteOn(m_Pinch.target.Get(), pinch);
}

void EventSystem::KeyDown(const input::InputEvent& event)
{
    using input::EKey;
    SceneObject* selected = m_Selected.Get();
    bool bTaken = false;
    // Arrow keys are settled here and fall through to the default case below, which leaves bTaken
    // as it is.
    if (const auto direction = MoveDirectionOf(event.key))
        bTaken = ExecuteOn(selected, [&](UIBehaviour& behaviour) { return behaviour.OnMove(*direction); });
    switch (event.key) {
    case EKey::Tab:
        // Tab counts as taken even if there is nowhere to move, so it does not reach
        // OnUnhandledKey.
        MoveTabFocus(event.bShift);
        bTaken = true;
        break;
    case EKey::Enter:
        bTaken = ExecuteOn(selected, [](UIBehaviour& behaviour) { return behaviour.OnSubmit(); });
        break;
    case EKey::Escape:
        bTaken = ExecuteOn(selected, [](UIBehaviour& behaviour) { return behaviour.OnCancel(); });
        break;
    case EKey::Backspace:
    case EKey::Delete:
    case EKey::Home:
    case EKey::End:
        bTaken = ExecuteOn(selected, [&](UIBehaviour& behaviour) { return behaviour.OnEditKey(event.key); });
        break;
    default:
        break;
    }
    // With nothing selected ExecuteOn returns false, so Enter or Escape ends up here.
    if (!bTaken)
        OnUnhandledKey.Invoke(event.key);
}

std::vector<Selectable*> EventSystem::TabStops() const
{
    std::vector<Selectable*> stops;
    const scene::World* world = GetObject()->GetWorld();
    if (!world)
        return stops;
    // The tab order follows the paint order of the canvases and, within each, the order
    // GetComponentsInChildren returns.
    for (const Canvas* canvas : Canvas::RootCanvases(*world))
        for (Selectable* selectable : canvas->GetObject()->GetComponentsInChildren<Selectable>())
            if (selectable->IsTabStop() && selectable->IsInteractable())
                stops.push_back(selectable);
    return stops;
}

void EventSystem::MoveTabFocus(bool bBackwards)
{
    const Selectable* current = m_Selected ? m_Selected->GetComponent<Selectable>() : nullptr;
    if (current) {
        Selectable* explicitTarget = bBackwards ? current->GetTabPrevious() : current->GetTabNext();
        // An explicit neighbour goes before the collected order and need not be a tab stop itself.
        // If it cannot be interacted with, the collected order is used.
        if (explicitTarget && explicitTarget->IsInteractable()) {
            SetSelected(explicitTarget->GetObject());
            return;
        }
    }
    const std::vector<Selectable*> stops = TabStops();
    if (stops.empty())
        return;
    // Without a current stop, focus enters at the first one, or at the last when going backwards.
    // Otherwise it wraps: with three stops, back from 0 is (0 + 3 - 1) % 3 = 2 and forward from 2
    // is 0. Adding the size before subtracting keeps the unsigned index from going below zero.
    auto at = std::find(stops.begin(), stops.end(), current);
    size_t index = 0;
    if (at == stops.end())
        index = bBackwards ? stops.size() - 1 : 0;
    else if (bBackwards)
        index = (static_cast<size_t>(at - stops.begin()) + stops.size() - 1) % stops.size();
    else
        index = (static_cast<size_t>(at - stops.begin()) + 1) % stops.size();
    SetSelected(stops[index]->GetObject());
}

}
