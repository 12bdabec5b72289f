#pragma once

#include "platform/input/InputEvent.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Vector.h"

namespace platform::scene {
class SceneObject;
}

namespace platform::ui {

class UIBehaviour;

using scene::Vector2;

// What a pointer handler learns about the pointer: where it is on screen (pixels, origin at the
// bottom-left), how far it moved since the last event, and the objects the press and the drag went
// to. Touch pointers have the touch's id; the mouse has k_mousePointerId.
struct PointerEventData
{
    static constexpr int k_mousePointerId = -1;

    int pointerId { k_mousePointerId };
    input::EMouseButton button { input::EMouseButton::Left };
    Vector2 position {};
    Vector2 delta {};
    Vector2 pressPosition {};
    // Wheel events: the scroll amount.
    Vector2 scrollDelta {};
    // Clicks in a row on the same object within the double-click time.
    int clickCount { 0 };
    double clickTime { 0 };
    bool bDragging { false };
    // The topmost object under the pointer, the object that took the press, the object being dragged.
    scene::Handle<scene::SceneObject> hovered;
    scene::Handle<scene::SceneObject> pressed;
    scene::Handle<scene::SceneObject> dragged;
    // The object the press first hit (before handlers up the hierarchy were looked for).
    scene::Handle<scene::SceneObject> pressRaycast;
    // Set by a drag handler that hands its drag over to another one (a card in a scroll list
    // giving a vertical drag to the list): the event system begins the drag on it next.
    scene::Handle<UIBehaviour> dragHandOver;
};

enum class EPinchPhase
{
    Begin,
    Move,
    End
};

// Two fingers on the screen: their centre and distance, and the change since the last event.
struct PinchEventData
{
    EPinchPhase phase { EPinchPhase::Begin };
    Vector2 center {};
    Vector2 centerDelta {};
    float distance { 0 };
    float distanceDelta { 0 };
    // distance / previous distance (1 when unchanged).
    float scaleDelta { 1 };
};

// A navigation key pressed while something is selected.
enum class EMoveDirection
{
    Left,
    Right,
    Up,
    Down
};

}
