/*
 * Turns SDL events into the program's own input events and pushes them to the queue. Mouse
 * positions arrive in window units and touches as fractions of the window; both leave as drawable
 * pixels with y pointing up, using the sizes last given to SetSizes, which must therefore be
 * called again whenever a size changes. Translate handles one event at a time and returns true
 * only when it pushed something.
 */
#include "platform/render/SdlEventTranslator.h"

#include <algorithm>
#include <utility>

namespace platform::render {

using input::EInputEvent;
using input::EKey;
using input::InputEvent;

namespace {

// Several SDL keys may share one result: the keypad's Enter counts as Enter, and the Android back
// button as Escape.
constexpr std::pair<SDL_Keycode, EKey> k_keys[] = {
    { SDLK_TAB, EKey::Tab },       { SDLK_RETURN, EKey::Enter },   { SDLK_KP_ENTER, EKey::Enter },
    { SDLK_ESCAPE, EKey::Escape }, { SDLK_AC_BACK, EKey::Escape }, { SDLK_BACKSPACE, EKey::Backspace },
    { SDLK_DELETE, EKey::Delete }, { SDLK_LEFT, EKey::Left },      { SDLK_RIGHT, EKey::Right },
    { SDLK_UP, EKey::Up },         { SDLK_DOWN, EKey::Down },      { SDLK_HOME, EKey::Home },
    { SDLK_END, EKey::End },       { SDLK_PAGEUP, EKey::PageUp },  { SDLK_PAGEDOWN, EKey::PageDown },
    { SDLK_SPACE, EKey::Space },
};

input::EMouseButton MapButton(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_RIGHT:
        return input::EMouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return input::EMouseButton::Middle;
    default:
        return input::EMouseButton::Left;
    }
}

}

void SdlEventTranslator::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight)
{
    // Sizes are held to at least 1, so a zero size can neither divide by zero nor make a scale
    // zero.
    m_DrawableWidth = std::max(1, drawableWidth);
    m_DrawableHeight = std::max(1, drawableHeight);
    m_ScaleX = static_cast<float>(m_DrawableWidth) / static_cast<float>(std::max(1, windowWidth));
    m_ScaleY = static_cast<float>(m_DrawableHeight) / static_cast<float>(std::max(1, windowHeight));
}

scene::Vector2 SdlEventTranslator::FromWindow(int x, int y) const
{
    // SDL counts y from the top, the result from the bottom. With a window 600 high and a drawable
    // 1200 high the scale is 2, so y 150 becomes 1200 - 300 = 900.
    return { static_cast<float>(x) * m_ScaleX,
             static_cast<float>(m_DrawableHeight) - static_cast<float>(y) * m_ScaleY };
}

scene::Vector2 SdlEventTranslator::FromTouch(float x, float y) const
{
    // Fractions need no window scale: y 0.25 on a drawable 1200 high gives 0.75 * 1200 = 900.
    return { x * static_cast<float>(m_DrawableWidth), (1 - y) * static_cast<float>(m_DrawableHeight) };
}

EKey SdlEventTranslator::MapKey(SDL_Keycode key)
{
    for (const auto& [sdlKey, ourKey] : k_keys)
        if (sdlKey == key)
            return ourKey;
    // Unlisted keys are still reported, as Other, so their presses and releases reach the queue.
    return EKey::Other;
}

bool SdlEventTranslator::Translate(const SDL_Event& event, input::InputQueue& input) const
{
    InputEvent out;
    switch (event.type) {
    case SDL_QUIT:
        out.type = EInputEvent::QuitRequested;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        out.type = EInputEvent::Background;
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        out.type = EInputEvent::Foreground;
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.type = EInputEvent::FocusGained;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            out.type = EInputEvent::FocusLost;
            break;
        // Minimising and restoring a window send the same events as a mobile app leaving and
        // returning to the foreground.
        case SDL_WINDOWEVENT_MINIMIZED:
            out.type = EInputEvent::Background;
            break;
        case SDL_WINDOWEVENT_RESTORED:
            out.type = EInputEvent::Foreground;
            break;
        default:
            return false;
        }
        break;
    case SDL_MOUSEMOTION:
        // SDL can imitate a mouse from touches. The finger events below already report them, so
        // letting these through would deliver each touch twice.
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            return false;
        out.type = EInputEvent::MouseMove;
        out.position = FromWindow(event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID)
            return false;
        out.type = event.type == SDL_MOUSEBUTTONDOWN ? EInputEvent::MouseDown : EInputEvent::MouseUp;
        out.position = FromWindow(event.button.x, event.button.y);
        out.button = MapButton(event.button.button);
        break;
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID)
            return false;
        // With flipped scrolling SDL reports the amounts reversed; the factor turns them back, so
        // a wheel step has the same sign under either setting.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        out.type = EInputEvent::Wheel;
        out.wheel = { event.wheel.preciseX * flip, event.wheel.preciseY * flip };
        // Taken from the queue rather than the event, so no window conversion is applied here.
        out.position = input.GetMousePosition();
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        out.type = event.type == SDL_FINGERDOWN ? EInputEvent::TouchDown
            : event.type == SDL_FINGERUP        ? EInputEvent::TouchUp
                                                : EInputEvent::TouchMove;
        // Finger ids are 64-bit and arbitrary; the low bits tell fingers apart within a gesture.
        out.touchId = static_cast<int>(event.tfinger.fingerId & 0x7FFFFFFF);
        out.position = FromTouch(event.tfinger.x, event.tfinger.y);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        out.type = event.type == SDL_KEYDOWN ? EInputEvent::KeyDown : EInputEvent::KeyUp;
        // Uses the keycode, which follows the keyboard layout, not the physical key position.
        out.key = MapKey(event.key.keysym.sym);
        out.bShift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
        out.bControl = (event.key.keysym.mod & KMOD_CTRL) != 0;
        out.bRepeat = event.key.repeat != 0;
        break;
    case SDL_TEXTINPUT:
        // Typed characters arrive here as UTF-8, apart from the key events, so one key press can
        // produce both a KeyDown and a Text event.
        out.type = EInputEvent::Text;
        out.text = event.text.text;
        break;
    default:
        return false;
    }
    input.Push(std::move(out));
    return true;
}

}
