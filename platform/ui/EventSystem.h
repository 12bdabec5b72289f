#pragma once

#include "platform/input/InputQueue.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Event.h"
#include "platform/ui/PointerEventData.h"

#include <functional>
#include <map>
#include <vector>

namespace platform::scene {
class SceneObject;
}

namespace platform::ui {

class Selectable;
class UIBehaviour;

// Turns the queued input of each frame into interface events. Pointers (the mouse and each
// touch) are hit-tested against the canvases in draw order; the hit object and then its parents
// are offered each event until a handler takes it. A press goes to the object that takes it; a
// release over that object (or below it) clicks, counting clicks in a row; moving a pressed
// pointer past the drag threshold begins a drag on the first object up the hierarchy that
// accepts it, and a press that turned into a drag on something else no longer clicks. On release
// the drop reaches the object under the pointer before the end of the drag reaches the dragged
// object. Two touches make a pinch. Keys go to the selected object; Tab and Shift-Tab move the
// selection along the tab stops. Focus, background and quit arrive as events other code
// subscribes to. One event system is current: the last one enabled.
class EventSystem : public scene::Component
{
public:
    static constexpr float k_dragThreshold = 10;
    static constexpr double k_multiClickTime = 0.3;

    // Focus gained (true) or lost; the app went to the background (true) or came back; quit asked.
    Event<bool> OnApplicationFocus;
    Event<bool> OnApplicationPause;
    Event<> OnQuitRequested;
    // A key nothing selected took (Escape for "back", shortcuts).
    Event<input::EKey> OnUnhandledKey;

    static EventSystem* Current();

    void SetInput(input::InputQueue* input) { m_Input = input; }
    input::InputQueue* GetInput() const { return m_Input; }

    // Handles every queued event now (Update does this each frame).
    void Process();

    scene::SceneObject* GetSelected() const { return m_Selected.Get(); }
    // Deselects the old selection and selects object (null: nothing).
    void SetSelected(scene::SceneObject* object);

    // The topmost object under a screen point, over every canvas of this system's world.
    scene::SceneObject* Raycast(Vector2 screenPoint) const;
    // The object under the mouse, or under a touch by its id.
    scene::SceneObject* GetHovered(int pointerId = PointerEventData::k_mousePointerId) const;
    bool IsPointerOverObject(int pointerId = PointerEventData::k_mousePointerId) const
    {
        return GetHovered(pointerId) != nullptr;
    }
    bool IsPinching() const { return m_Pinch.bActive; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Pointer
    {
        PointerEventData data;
        bool bPressed { false };
        bool bEligibleForClick { false };
        bool bDragTried { false };
        // Part of a pinch: its press and drag were given up.
        bool bInPinch { false };
        std::vector<scene::Handle<scene::SceneObject>> hoverChain;
    };
    // The last press of the mouse, or of any finger (each tap of a double tap is a new touch).
    struct ClickHistory
    {
        scene::Handle<scene::SceneObject> target {};
        double time { -1 };
        int count { 0 };
    };
    struct Pinch
    {
        bool bActive { false };
        int firstId { 0 };
        int secondId { 0 };
        PinchEventData data {};
        scene::Handle<scene::SceneObject> target {};
    };

    void Dispatch(const input::InputEvent& event);
    void PointerMove(Pointer& pointer, Vector2 position, double time);
    void PointerDown(Pointer& pointer, Vector2 position, input::EMouseButton button, double time);
    void PointerUp(Pointer& pointer, Vector2 position);
    void CancelPointer(Pointer& pointer);
    void UpdateHover(Pointer& pointer, scene::SceneObject* hovered);
    void TryBeginDrag(Pointer& pointer);
    void TakeHandOver(Pointer& pointer);
    void Wheel(Vector2 amount, Vector2 position);
    void TouchDown(int touchId, Vector2 position, double time);
    void TouchMove(int touchId, Vector2 position, double time);
    void TouchUp(int touchId, Vector2 position);
    void UpdatePinch(EPinchPhase phase);
    void KeyDown(const input::InputEvent& event);
    void MoveTabFocus(bool bBackwards);
    std::vector<Selectable*> TabStops() const;

    // Calls handler on every live interface component of object; true when any took the event.
    static bool ExecuteOn(scene::SceneObject* object, const std::function<bool(UIBehaviour&)>& handler);
    // Tells every live interface component of object (pointer up, drag, end of drag, enter, exit).
    static void Notify(scene::SceneObject* object, void (UIBehaviour::*handler)(PointerEventData&),
                       PointerEventData& data);
    // Offers the event to object, then its parents; the object whose component took it, or null.
    static scene::SceneObject* ExecuteHierarchy(scene::SceneObject* object,
                                                const std::function<bool(UIBehaviour&)>& handler);

    input::InputQueue* m_Input { nullptr };
    std::map<int, Pointer> m_Pointers;
    ClickHistory m_MouseClicks;
    ClickHistory m_TouchClicks;
    // A mouse has reported a position (touch screens have none to hover with).
    bool m_bMouseSeen { false };
    Pinch m_Pinch;
    scene::Handle<scene::SceneObject> m_Selected;
};

}
