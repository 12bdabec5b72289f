#pragma once

#include "platform/input/InputEvent.h"

#include <map>
#include <set>
#include <vector>

namespace platform::input {

// The input of one app window: the window backend (or a test) pushes what happened, the event
// system takes the queued events each frame. The queue also keeps the current state (mouse
// position and buttons, touches, held keys, focus) for code that polls instead of listening.
class InputQueue
{
public:
    // The clock stamped on pushed events, in seconds; the frame loop sets it from unscaled time.
    void SetTime(double seconds) { m_Time = seconds; }
    double GetTime() const { return m_Time; }

    void Push(InputEvent event);

    // Shorthands for backends and tests.
    void MouseMove(scene::Vector2 position);
    void MouseDown(scene::Vector2 position, EMouseButton button = EMouseButton::Left);
    void MouseUp(scene::Vector2 position, EMouseButton button = EMouseButton::Left);
    void Wheel(scene::Vector2 amount);
    void TouchDown(int touchId, scene::Vector2 position);
    void TouchMove(int touchId, scene::Vector2 position);
    void TouchUp(int touchId, scene::Vector2 position);
    void KeyDown(EKey key, bool bShift = false, bool bControl = false);
    void KeyUp(EKey key);
    void Text(std::string utf8);
    void Signal(EInputEvent type);

    // Every queued event, oldest first; the queue is empty afterwards.
    std::vector<InputEvent> TakeEvents();
    size_t GetPendingCount() const { return m_Events.size(); }

    scene::Vector2 GetMousePosition() const { return m_MousePosition; }
    bool IsMouseButtonDown(EMouseButton button) const { return m_MouseButtons.contains(button); }
    bool IsKeyDown(EKey key) const { return m_Keys.contains(key); }
    const std::map<int, scene::Vector2>& Touches() const { return m_Touches; }
    bool HasFocus() const { return m_bFocused; }
    bool IsInBackground() const { return m_bBackground; }
    bool IsQuitRequested() const { return m_bQuitRequested; }

private:
    void Track(const InputEvent& event);

    // A window flooded with events (a stuck key repeat) must not grow the queue without bound.
    static constexpr size_t k_maxPending = 4096;

    std::vector<InputEvent> m_Events;
    double m_Time { 0 };
    scene::Vector2 m_MousePosition {};
    std::set<EMouseButton> m_MouseButtons;
    std::set<EKey> m_Keys;
    std::map<int, scene::Vector2> m_Touches;
    bool m_bFocused { true };
    bool m_bBackground { false };
    bool m_bQuitRequested { false };
};

}
