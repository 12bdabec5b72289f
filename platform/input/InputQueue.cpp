/*
 * Collects input events in arrival order and keeps the current input state beside them. The named
 * calls each build an event for Push, which stamps it with the queue's time, updates the state
 * through Track and then stores it. The state can therefore be ahead of a reader that has not yet
 * taken its events. TakeEvents hands over the list but leaves the state alone, so held keys and
 * buttons carry over from frame to frame.
 */
#include "platform/input/InputQueue.h"

namespace platform::input {

void InputQueue::Push(InputEvent event)
{
    event.time = m_Time;
    // Tracked before the limit is checked, so a move that is then dropped still updates the mouse
    // or touch position.
    Track(event);
    // Keep state-changing events: dropping a button-up would leave a press stuck.
    if (m_Events.size() >= k_maxPending
        && (event.type == EInputEvent::MouseMove || event.type == EInputEvent::TouchMove || event.bRepeat))
        return;
    m_Events.push_back(std::move(event));
}

void InputQueue::Track(const InputEvent& event)
{
    switch (event.type) {
    case EInputEvent::MouseMove:
        m_MousePosition = event.position;
        break;
    case EInputEvent::MouseDown:
        m_MousePosition = event.position;
        m_MouseButtons.insert(event.button);
        break;
    case EInputEvent::MouseUp:
        m_MousePosition = event.position;
        m_MouseButtons.erase(event.button);
        break;
    case EInputEvent::TouchDown:
    case EInputEvent::TouchMove:
        // Adds the touch when its id is new, so a move without an earlier down also counts as a
        // touch.
        m_Touches[event.touchId] = event.position;
        break;
    case EInputEvent::TouchUp:
        m_Touches.erase(event.touchId);
        break;
    case EInputEvent::KeyDown:
        m_Keys.insert(event.key);
        break;
    case EInputEvent::KeyUp:
        m_Keys.erase(event.key);
        break;
    case EInputEvent::FocusGained:
        m_bFocused = true;
        break;
    case EInputEvent::FocusLost:
        m_bFocused = false;
        // Keys released while another window had focus never arrive.
        m_Keys.clear();
        break;
    case EInputEvent::Background:
        m_bBackground = true;
        break;
    case EInputEvent::Foreground:
        m_bBackground = false;
        break;
    case EInputEvent::QuitRequested:
        m_bQuitRequested = true;
        break;
    case EInputEvent::Wheel:
    case EInputEvent::Text:
        break;
    }
}

void InputQueue::MouseMove(scene::Vector2 position)
{
    Push({ .type = EInputEvent::MouseMove, .position = position });
}

void InputQueue::MouseDown(scene::Vector2 position, EMouseButton button)
{
    Push({ .type = EInputEvent::MouseDown, .position = position, .button = button });
}

void InputQueue::MouseUp(scene::Vector2 position, EMouseButton button)
{
    Push({ .type = EInputEvent::MouseUp, .position = position, .button = button });
}

void InputQueue::Wheel(scene::Vector2 amount)
{
    // The caller gives no position, so the event takes the last one tracked for the mouse.
    Push({ .type = EInputEvent::Wheel, .position = m_MousePosition, .wheel = amount });
}

void InputQueue::TouchDown(int touchId, scene::Vector2 position)
{
    Push({ .type = EInputEvent::TouchDown, .position = position, .touchId = touchId });
}

void InputQueue::TouchMove(int touchId, scene::Vector2 position)
{
    Push({ .type = EInputEvent::TouchMove, .position = position, .touchId = touchId });
}

void InputQueue::TouchUp(int touchId, scene::Vector2 position)
{
    Push({ .type = EInputEvent::TouchUp, .position = position, .touchId = touchId });
}

void InputQueue::KeyDown(EKey key, bool bShift, bool bControl)
{
    // bRepeat is worked out before Push tracks the key, so a first press gives false and another
    // press without a KeyUp between gives true.
    Push({ .type = EInputEvent::KeyDown,
           .key = key,
           .bShift = bShift,
           .bControl = bControl,
           .bRepeat = IsKeyDown(key) });
}

void InputQueue::KeyUp(EKey key)
{
    Push({ .type = EInputEvent::KeyUp, .key = key });
}

void InputQueue::Text(std::string utf8)
{
    Push({ .type = EInputEvent::Text, .text = std::move(utf8) });
}

void InputQueue::Signal(EInputEvent type)
{
    // Suits events that carry nothing but their type, such as focus changes; the other fields keep
    // their defaults.
    Push({ .type = type });
}

std::vector<InputEvent> InputQueue::TakeEvents()
{
    std::vector<InputEvent> events;
    // The swap leaves m_Events empty, so an event is handed out once and the count towards
    // k_maxPending starts again.
    events.swap(m_Events);
    return events;
}

}
