#pragma once

#include "platform/input/EKey.h"
#include "platform/input/InputQueue.h"

#include <SDL_events.h>

namespace platform::render {

// Turns SDL events into the input queue's events: window points become drawable pixels (a
// high-DPI window has more pixels than points) with y counted up from the bottom, touches arrive
// once (the mouse events SDL makes up from them are dropped), keys map to EKey.
class SdlEventTranslator
{
public:
    // The window's size in points and its drawable size in pixels.
    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

    // False when the event means nothing to the interface.
    bool Translate(const SDL_Event& event, input::InputQueue& input) const;

    static input::EKey MapKey(SDL_Keycode key);

private:
    scene::Vector2 FromWindow(int x, int y) const;
    scene::Vector2 FromTouch(float x, float y) const;

    float m_ScaleX { 1 };
    float m_ScaleY { 1 };
    int m_DrawableWidth { 1 };
    int m_DrawableHeight { 1 };
};

}
