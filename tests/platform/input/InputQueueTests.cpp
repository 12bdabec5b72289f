/*
 * Checks the queue between the platform's input callbacks and the code that reads input. Each push
 * does two things: it adds an event for TakeEvents and updates the state behind queries such as
 * IsKeyDown and Touches. The tests look at both sides, including what happens when far more events
 * arrive than are taken.
 */
#include "platform/input/InputQueue.h"

#include <gtest/gtest.h>

namespace platform::input {
namespace {

TEST(InputQueueTest, EventsComeOutInOrderStampedWithTheClock)
{
    InputQueue queue;
    queue.SetTime(1.5);
    queue.MouseDown({ 10, 20 });
    // Moving the clock on must not change the event already queued, which keeps 1.5.
    queue.SetTime(1.75);
    queue.Text("é");
    const auto events = queue.TakeEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, EInputEvent::MouseDown);
    EXPECT_EQ(events[0].position, (scene::Vector2 { 10, 20 }));
    EXPECT_DOUBLE_EQ(events[0].time, 1.5);
    EXPECT_EQ(events[1].text, "é");
    EXPECT_DOUBLE_EQ(events[1].time, 1.75);
    // Taking the events empties the queue, so none is delivered twice.
    EXPECT_TRUE(queue.TakeEvents().empty());
}

TEST(InputQueueTest, StateFollowsWhatWasPushed)
{
    InputQueue queue;
    queue.MouseDown({ 5, 5 }, EMouseButton::Right);
    queue.MouseMove({ 30, 40 });
    queue.TouchDown(3, { 1, 2 });
    queue.TouchDown(4, { 3, 4 });
    queue.TouchMove(3, { 7, 8 });
    // A lifted finger leaves the map, so only touch 3 remains, at the place it last moved to.
    queue.TouchUp(4, { 3, 4 });
    queue.KeyDown(EKey::Tab, true);
    EXPECT_TRUE(queue.IsMouseButtonDown(EMouseButton::Right));
    EXPECT_FALSE(queue.IsMouseButtonDown(EMouseButton::Left));
    EXPECT_EQ(queue.GetMousePosition(), (scene::Vector2 { 30, 40 }));
    ASSERT_EQ(queue.Touches().size(), 1u);
    EXPECT_EQ(queue.Touches().at(3), (scene::Vector2 { 7, 8 }));
    EXPECT_TRUE(queue.IsKeyDown(EKey::Tab));
    queue.MouseUp({ 30, 40 }, EMouseButton::Right);
    queue.KeyUp(EKey::Tab);
    EXPECT_FALSE(queue.IsMouseButtonDown(EMouseButton::Right));
    EXPECT_FALSE(queue.IsKeyDown(EKey::Tab));
}

TEST(InputQueueTest, HeldKeyRepeatsAndFocusLossReleasesKeys)
{
    InputQueue queue;
    queue.KeyDown(EKey::Backspace);
    // A second press with no release between them counts as a repeat.
    queue.KeyDown(EKey::Backspace);
    const auto events = queue.TakeEvents();
    EXPECT_FALSE(events[0].bRepeat);
    EXPECT_TRUE(events[1].bRepeat);
    // The release of a held key may go to another window once focus is lost, so without this the
    // key would seem held for good.
    queue.Signal(EInputEvent::FocusLost);
    EXPECT_FALSE(queue.HasFocus());
    EXPECT_FALSE(queue.IsKeyDown(EKey::Backspace));
}

TEST(InputQueueTest, AppSignalsAreKept)
{
    InputQueue queue;
    queue.Signal(EInputEvent::Background);
    EXPECT_TRUE(queue.IsInBackground());
    queue.Signal(EInputEvent::Foreground);
    EXPECT_FALSE(queue.IsInBackground());
    EXPECT_FALSE(queue.IsQuitRequested());
    queue.Signal(EInputEvent::QuitRequested);
    EXPECT_TRUE(queue.IsQuitRequested());
}

TEST(InputQueueTest, FloodDropsMovesButNeverAPressOrRelease)
{
    InputQueue queue;
    // Nothing is taken during the loop, so the queue has to shed moves by itself. Losing some is
    // harmless because a later move replaces an earlier one, while a lost release would leave a
    // button stuck.
    for (int i = 0; i < 10000; ++i)
        queue.MouseMove({ static_cast<float>(i), 0 });
    queue.MouseDown({ 1, 1 });
    queue.MouseUp({ 1, 1 });
    const auto events = queue.TakeEvents();
    EXPECT_LT(events.size(), 5000u);
    // Guards the index below: size() is unsigned, so with fewer than two events size() - 2 would
    // wrap to a huge number.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2].type, EInputEvent::MouseDown);
    EXPECT_EQ(events.back().type, EInputEvent::MouseUp);
    // The state still knows where the mouse went.
    EXPECT_EQ(queue.GetMousePosition(), (scene::Vector2 { 1, 1 }));
}

}
}
