/*
 * Opens real windows through SDL and checks the frame cycle: BeginFrame hands out a painter,
 * Present shows the result, and the framebuffer can be read afterwards. It also covers when a
 * frame may be skipped, how a new resolution takes hold, how renderer names are classed, and how
 * SDL's event queue reaches the input queue.
 */
#include "platform/render/PixelMath.h"
#include "platform/render/SdlWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace platform::render {
namespace {

// CTest runs these with SDL's dummy video driver: a real window object without a screen.
TEST(SdlWindow, PaintsPresentsAndReportsItsSize)
{
    auto window = SdlWindow::Open("test", 320, 200);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->ScreenWidth(), 320);
    EXPECT_EQ(window->ScreenHeight(), 200);
    ui::Painter& painter = window->BeginFrame();
    // The corners run from bottom left through top left and top right to bottom right, with y
    // counted downwards from the top of the frame.
    painter.FillQuad({ { scene::Vector2 { 0, 10 }, { 0, 0 }, { 10, 0 }, { 10, 10 } } }, ui::Color::White());
    window->Present();
    EXPECT_EQ(window->GetFramebuffer().GetPixel(5, 5), pixel::Pack(255, 255, 255, 255));
    EXPECT_EQ(window->GetFramebuffer().GetPixel(15, 5), pixel::Pack(0, 0, 0, 255));
}

TEST(SdlWindow, AFrameThatPaintedNothingNewIsNotPresented)
{
    auto window = SdlWindow::Open("test", 320, 200);
    ASSERT_TRUE(window);
    // Paints one whole frame and returns the running total of presented frames, so an unchanged
    // number means that Present skipped the frame.
    auto paint = [&](ui::Color colour) {
        window->BeginFrame().FillQuad({ { scene::Vector2 { 0, 10 }, { 0, 0 }, { 10, 0 }, { 10, 10 } } }, colour);
        window->Present();
        return window->GetPresentedFrames();
    };
    EXPECT_EQ(paint(ui::Color::White()), 1u);
    EXPECT_EQ(paint(ui::Color::White()), 1u);
    EXPECT_EQ(paint(ui::Color { 1, 0, 0, 1 }), 2u);
    EXPECT_EQ(window->GetFramebuffer().GetPixel(5, 5), pixel::Pack(255, 0, 0, 255));
    // Uncovered, the window shows its picture again although nothing changed.
    SDL_Event exposed {};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&exposed);
    input::InputQueue input;
    // The exposure is noticed while pumping. It marks the window as needing a frame, so the next
    // Present counts even with the same red square, and that clears the mark.
    window->PumpEvents(input);
    EXPECT_TRUE(window->NeedsFrame());
    EXPECT_EQ(paint(ui::Color { 1, 0, 0, 1 }), 3u);
    EXPECT_FALSE(window->NeedsFrame());
}

TEST(SdlWindow, WindowedResolutionResizesTheFrame)
{
    auto window = SdlWindow::Open("test", 320, 200);
    ASSERT_TRUE(window);
    window->SetResolution(640, 480, false);
    EXPECT_FALSE(window->IsFullScreen());
    EXPECT_EQ(window->CurrentResolution().width, 640);
    window->BeginFrame();
    // Read after BeginFrame, so the new height must hold for the first frame that follows the
    // change.
    EXPECT_EQ(window->GetFramebuffer().GetHeight(), 480);
    // A width of zero is refused and the earlier 640 stays.
    window->SetResolution(0, 480, false);
    EXPECT_EQ(window->ScreenWidth(), 640);
}

// Windows paint through the accelerated renderer only on a graphics device.
TEST(SdlWindow, TellsGlOnTheProcessorFromAGraphicsDevice)
{
    // Words such as "Mesa" and "LLVM" appear in both groups, so neither is enough to recognise a
    // processor renderer. An empty name does not count as one.
    const struct
    {
        const char* device;
        bool bProcessor;
    } cases[] = {
        { "llvmpipe (LLVM 15.0.6, 256 bits)", true },
        { "softpipe", true },
        { "Mesa X11 Software Rasterizer", true },
        { "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false },
        { "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false },
        { "", false },
    };
    for (const auto& test : cases)
        EXPECT_EQ(SdlWindow::IsProcessorGl(test.device), test.bProcessor) << test.device;
}

TEST(SdlWindow, PumpsQueuedEventsIntoInput)
{
    auto window = SdlWindow::Open("test", 320, 200);
    ASSERT_TRUE(window);
    input::InputQueue input;
    // This first round clears out whatever opening the window has queued, before the test adds its
    // own key.
    window->PumpEvents(input);
    input.TakeEvents();
    SDL_Event event {};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_ESCAPE;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    window->PumpEvents(input);
    EXPECT_TRUE(input.IsKeyDown(input::EKey::Escape));
}

}
}
