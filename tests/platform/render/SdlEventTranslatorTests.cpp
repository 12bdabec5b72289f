/*
 * Feeds hand-built SDL events through a translator into an input queue and checks what arrives
 * there. The fixture sets the window sizes first, because mouse and touch positions are converted
 * with them. Events that should be accepted go through Single, while those that should be refused
 * go to Translate directly, since Single expects success.
 */
#include "platform/render/SdlEventTranslator.h"

#include <gtest/gtest.h>

namespace platform::render {
namespace {

using input::EInputEvent;
using input::EKey;

class SdlEventTranslatorTest : public ::testing::Test
{
protected:
    SdlEventTranslatorTest()
    {
        // A high-DPI window: 400 x 300 points, 800 x 600 pixels.
        m_Translator.SetSizes(400, 300, 800, 600);
    }
    // Translates one event and empties the queue, so that the next call sees only its own result.
    // If nothing arrived it returns a default event instead of reading the front of an empty list,
    // and the test goes on with a recorded failure.
    input::InputEvent Single(const SDL_Event& event)
    {
        EXPECT_TRUE(m_Translator.Translate(event, m_Input));
        auto events = m_Input.TakeEvents();
        EXPECT_EQ(events.size(), 1u);
        return events.empty() ? input::InputEvent {} : events.front();
    }

    SdlEventTranslator m_Translator;
    input::InputQueue m_Input;
};

TEST_F(SdlEventTranslatorTest, MousePositionsBecomePixelsFromTheBottom)
{
    SDL_Event event {};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_RIGHT;
    event.button.x = 100;
    event.button.y = 50;
    const input::InputEvent down = Single(event);
    EXPECT_EQ(down.type, EInputEvent::MouseDown);
    EXPECT_EQ(down.button, input::EMouseButton::Right);
    // Two pixels per point: x is 100 * 2 = 200, and y is flipped, 600 - 50 * 2 = 500.
    EXPECT_EQ(down.position, (scene::Vector2 { 200, 500 }));
    EXPECT_TRUE(m_Input.IsMouseButtonDown(input::EMouseButton::Right));
}

TEST_F(SdlEventTranslatorTest, TouchArrivesOnceNotAlsoAsMouse)
{
    SDL_Event finger {};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f;
    const input::InputEvent touch = Single(finger);
    EXPECT_EQ(touch.type, EInputEvent::TouchDown);
    EXPECT_EQ(touch.touchId, 7);
    // SDL gives finger positions as fractions of the window, so the point scale plays no part:
    // 0.25 * 800 = 200 and (1 - 0.75) * 600 = 150.
    EXPECT_EQ(touch.position, (scene::Vector2 { 200, 150 }));

    // SDL can also report a touch as a mouse event marked with this id. Letting it through would
    // make one tap count twice.
    SDL_Event synthetic {};
    synthetic.type = SDL_MOUSEBUTTONDOWN;
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(m_Translator.Translate(synthetic, m_Input));
    EXPECT_EQ(m_Input.GetPendingCount(), 0u);
}

TEST_F(SdlEventTranslatorTest, WheelFollowsTheUsersDirectionSetting)
{
    SDL_Event event {};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.preciseY = 1;
    EXPECT_EQ(Single(event).wheel.y, 1);
    event.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_EQ(Single(event).wheel.y, -1);
}

TEST_F(SdlEventTranslatorTest, KeysCarryModifiersAndRepeat)
{
    SDL_Event event {};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_TAB;
    // The left Shift bit alone must be enough to set bShift.
    event.key.keysym.mod = KMOD_LSHIFT;
    event.key.repeat = 1;
    const input::InputEvent key = Single(event);
    EXPECT_EQ(key.key, EKey::Tab);
    EXPECT_TRUE(key.bShift);
    EXPECT_FALSE(key.bControl);
    EXPECT_TRUE(key.bRepeat);
}

TEST_F(SdlEventTranslatorTest, KeyTable)
{
    // Several SDL keys may share one meaning, as both Enter keys do, and the back key acts as
    // Escape. Keys without an entry of their own become Other.
    const std::pair<SDL_Keycode, EKey> cases[] = {
        { SDLK_RETURN, EKey::Enter },
        { SDLK_KP_ENTER, EKey::Enter },
        { SDLK_ESCAPE, EKey::Escape },
        { SDLK_AC_BACK, EKey::Escape },
        { SDLK_BACKSPACE, EKey::Backspace },
        { SDLK_PAGEDOWN, EKey::PageDown },
        { SDLK_a, EKey::Other },
        { SDLK_F1, EKey::Other },
    };
    for (const auto& [sdlKey, key] : cases)
        EXPECT_EQ(SdlEventTranslator::MapKey(sdlKey), key) << sdlKey;
}

TEST_F(SdlEventTranslatorTest, TextAndWindowSignals)
{
    SDL_Event text {};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "\xC3\xA9t\xC3\xA9", sizeof(text.text.text));
    // The text holds two-byte UTF-8 characters and must arrive byte for byte.
    EXPECT_EQ(Single(text).text, "\xC3\xA9t\xC3\xA9");

    SDL_Event window {};
    window.type = SDL_WINDOWEVENT;
    window.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_EQ(Single(window).type, EInputEvent::FocusLost);
    window.window.event = SDL_WINDOWEVENT_MINIMIZED;
    EXPECT_EQ(Single(window).type, EInputEvent::Background);
    // A moved window means nothing to the input queue, so the event is refused.
    window.window.event = SDL_WINDOWEVENT_MOVED;
    EXPECT_FALSE(m_Translator.Translate(window, m_Input));

    SDL_Event quit {};
    quit.type = SDL_QUIT;
    // Quitting both queues an event, which Single checks, and sets a flag that outlasts the
    // emptied queue.
    Single(quit);
    EXPECT_TRUE(m_Input.IsQuitRequested());
}

}
}
