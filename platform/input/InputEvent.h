#pragma once

#include "platform/input/EKey.h"
#include "platform/scene/Vector.h"

#include <string>

namespace platform::input {

enum class EInputEvent
{
    MouseMove,
    MouseDown,
    MouseUp,
    Wheel,
    TouchDown,
    TouchMove,
    TouchUp,
    KeyDown,
    KeyUp,
    Text,
    FocusGained,
    FocusLost,
    // The app went to the background (minimised, phone app switched) and came back.
    Background,
    Foreground,
    QuitRequested,
};

enum class EMouseButton
{
    Left,
    Right,
    Middle
};

// One thing that happened to the app, in the order it happened. Positions are screen pixels with
// the origin at the bottom-left corner and y growing upwards (the interface's own convention; a
// window backend flips its rows). time is the queue's clock when the event was pushed, in seconds.
struct InputEvent
{
    EInputEvent type { EInputEvent::MouseMove };
    double time { 0 };
    scene::Vector2 position {};
    // Wheel: scroll amount, y positive away from the user.
    scene::Vector2 wheel {};
    EMouseButton button { EMouseButton::Left };
    int touchId { 0 };
    EKey key { EKey::Other };
    bool bShift { false };
    bool bControl { false };
    bool bRepeat { false };
    // Text: UTF-8 characters typed.
    std::string text {};
};

}
