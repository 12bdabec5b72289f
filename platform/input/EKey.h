#pragma once

namespace platform::input {

// The keys the interface reacts to; everything else arrives as EKey::Other (text still comes as
// text events).
enum class EKey
{
    Other,
    Tab,
    Enter,
    Escape,
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    Space,
};

}
