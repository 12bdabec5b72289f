// The accelerated renderer against the software one: the same drawing calls painted by both give
// the same picture within a small tolerance. These need a display whose SDL renderer runs on a
// graphics device (CTest starts them under Xvfb, whose GL is Mesa's software rasteriser, when
// xvfb-run is installed); elsewhere they are skipped and say why.

#include "platform/render/AcceleratedPainter.h"
#include "platform/render/PixelMath.h"
#include "platform/render/SoftwarePainter.h"
#include "tests/platform/render/PaintInputs.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

namespace platform::render {
namespace {

using namespace pixel;
using test::Upright;

constexpr int k_width = 320;
constexpr int k_height = 240;

// The upright quad turned by degrees about its centre.
ui::Quad Turned(float x, float y, float width, float height, float degrees)
{
    const float radians = degrees * 3.14159265f / 180;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    const scene::Vector2 centre { x + width / 2, y + height / 2 };
    ui::Quad quad = Upright(x, y, width, height);
    for (scene::Vector2& corner : quad.corners) {
        const scene::Vector2 offset = corner - centre;
        corner = { centre.x + offset.x * cosine - offset.y * sine, centre.y + offset.x * sine + offset.y * cosine };
    }
    return quad;
}

// A picture with smooth colour, hard edges and every kind of alpha: opaque, translucent, empty.
ui::Bitmap TestPicture(int width, int height)
{
    ui::Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(width - 1);
            const float v = static_cast<float>(y) / static_cast<float>(height - 1);
            const bool bHole = (x / 4 + y / 4) % 5 == 0;
            const float alpha = bHole ? 0.0f : (x < width / 2 ? 1.0f : 0.3f + 0.7f * v);
            bitmap.SetPixel(x, y, ui::Color { u, v, 1 - u * v, alpha });
        }
    }
    return bitmap;
}

ui::TextLayout OneLine(std::string text, float size)
{
    ui::TextStyle style;
    style.size = size;
    return test::OneLine(std::move(text), std::move(style), size * 0.95f);
}

struct Comparison
{
    // Pixels whose largest channel difference is over k_loose.
    int far { 0 };
    double meanDifference { 0 };
    // Pixels that differ from the clear colour in the software picture: the picture is not empty.
    int painted { 0 };
};
constexpr int k_loose = 24;

Comparison Compare(const Framebuffer& software, const Framebuffer& accelerated)
{
    Comparison comparison;
    double sum = 0;
    for (int y = 0; y < k_height; ++y) {
        for (int x = 0; x < k_width; ++x) {
            const uint32_t a = software.GetPixel(x, y);
            const uint32_t b = accelerated.GetPixel(x, y);
            int largest = 0;
            for (int channel = 0; channel < 4; ++channel) {
                const int difference
                    = std::abs(static_cast<int>(Channel(a, channel)) - static_cast<int>(Channel(b, channel)));
                largest = std::max(largest, difference);
                sum += difference;
            }
            comparison.far += largest > k_loose ? 1 : 0;
            comparison.painted += a != software.GetPixel(0, 0) ? 1 : 0;
        }
    }
    comparison.meanDifference = sum / (4.0 * k_width * k_height);
    return comparison;
}

using Drawing = std::function<void(ui::Painter&, bool bAccelerated)>;

// One window and renderer for the whole program, never closed: closing them unloads the GL
// driver, whose own allocations the leak check at exit could then no longer name.
struct Device
{
    SDL_Window* window { nullptr };
    SDL_Renderer* renderer { nullptr };
    std::string why;
};

const Device& TheDevice()
{
    static const Device device = [] {
        Device made;
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        if (driver && std::string(driver) == "dummy") {
            made.why = "SDL's dummy video driver has no accelerated renderer";
            return made;
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            made.why = std::string("no display: ") + SDL_GetError();
            return made;
        }
        made.window = SDL_CreateWindow("accelerated", 0, 0, k_width, k_height, SDL_WINDOW_HIDDEN);
        if (!made.window) {
            made.why = std::string("no window: ") + SDL_GetError();
            return made;
        }
        made.renderer = SDL_CreateRenderer(made.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!made.renderer || !AcceleratedPainter::Supports(made.renderer)) {
            made.why = std::string("video driver '") + SDL_GetCurrentVideoDriver()
                + "' offers no accelerated renderer that blends premultiplied colour: " + SDL_GetError();
            made.renderer = nullptr;
        }
        return made;
    }();
    return device;
}

class AcceleratedPainterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const Device& device = TheDevice();
        if (!device.renderer)
            GTEST_SKIP() << device.why;
        m_Renderer = device.renderer;
        SDL_RendererInfo info {};
        SDL_GetRendererInfo(m_Renderer, &info);
        RecordProperty("renderer", info.name);
        // Drawn into a texture of exactly the picture's size, whatever the window became.
        m_Target = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, k_width, k_height);
        ASSERT_TRUE(m_Target) << SDL_GetError();
        ASSERT_EQ(SDL_SetRenderTarget(m_Renderer, m_Target), 0) << SDL_GetError();
    }
    void TearDown() override
    {
        if (!m_Target)
            return;
        SDL_SetRenderTarget(m_Renderer, nullptr);
        SDL_DestroyTexture(m_Target);
    }

    // The drawing painted by both renderers over the same clear colour.
    Comparison PaintBoth(const Drawing& draw)
    {
        const ui::Color clear { 0.1f, 0.15f, 0.2f, 1 };
        SoftwarePainter software(m_Text, 0);
        software.BeginFrame(k_width, k_height, clear);
        draw(software, false);
        software.EndFrame();
        Framebuffer accelerated;
        {
            AcceleratedPainter painter(m_Renderer, m_Text);
            painter.BeginFrame(k_width, k_height, clear);
            draw(painter, true);
            EXPECT_TRUE(painter.ReadPixels(accelerated));
            painter.EndFrame();
        }
        return Compare(software.GetFramebuffer(), accelerated);
    }

    TextRunCache m_Text;
    SDL_Renderer* m_Renderer { nullptr };
    SDL_Texture* m_Target { nullptr };
};

struct Case
{
    const char* name;
    Drawing draw;
};

const ui::Bitmap& Picture()
{
    static const ui::Bitmap picture = TestPicture(64, 48);
    return picture;
}

const Case k_cases[] = {
    { "fills: opaque, translucent, turned, overlapping",
      [](ui::Painter& painter, bool) {
          painter.FillQuad(Upright(10, 10, 120, 80), ui::Color { 0.9f, 0.2f, 0.1f, 1 });
          painter.FillQuad(Upright(60.5f, 40.25f, 150, 90), ui::Color { 0.1f, 0.8f, 0.3f, 0.5f });
          painter.FillQuad(Turned(180, 20, 100, 60, 30), ui::Color { 1, 1, 0.2f, 0.8f });
          painter.FillQuad(Turned(40, 140, 200, 70, -12), ui::Color { 0.3f, 0.3f, 1, 0.35f });
      } },
    { "pictures: exact, enlarged, reduced, turned, tinted, a part",
      [](ui::Painter& painter, bool) {
          const ui::Bitmap& picture = Picture();
          painter.FillQuad(Upright(0, 0, 320, 240), ui::Color { 0.5f, 0.5f, 0.5f, 1 });
          painter.DrawImage(picture, { 0, 0, 64, 48 }, Upright(4, 4, 64, 48), ui::Color::White());
          painter.DrawImage(picture, { 0, 0, 64, 48 }, Upright(80, 4, 160, 120), ui::Color::White());
          painter.DrawImage(picture, { 0, 0, 64, 48 }, Upright(250, 10, 40, 30), ui::Color::White());
          painter.DrawImage(picture, { 0, 0, 64, 48 }, Turned(20, 140, 96, 72, 20), ui::Color { 1, 0.6f, 0.6f, 0.7f });
          painter.DrawImage(picture, { 16, 8, 32, 32 }, Upright(180, 140, 96, 96), ui::Color::White());
      } },
    { "text: upright in colours and sizes, turned a quarter",
      [](ui::Painter& painter, bool) {
          painter.DrawText(OneLine("Cold War 1945", 24), scene::Affine { 1, 0, 0, 1, 10, 10, 0 },
                           ui::Color { 1, 0.9f, 0.5f, 1 });
          painter.DrawText(OneLine("Stability 3  Influence 2", 11), scene::Affine { 1, 0, 0, 1, 10, 60, 0 });
          painter.DrawText(OneLine("Half seen", 18), scene::Affine { 1, 0, 0, 1, 10, 90, 0 },
                           ui::Color { 0.4f, 1, 0.4f, 0.5f });
          painter.DrawText(OneLine("Turned", 20), scene::Affine { 0, 1, -1, 0, 300, 20, 0 });
      } },
    { "clips and group alpha",
      [](ui::Painter& painter, bool) {
          painter.PushClip({ 30, 20, 200, 150 });
          painter.FillQuad(Upright(0, 0, 320, 240), ui::Color { 0.8f, 0.8f, 0.8f, 1 });
          painter.PushAlpha(0.5f);
          painter.DrawImage(Picture(), { 0, 0, 64, 48 }, Upright(10, 10, 200, 150), ui::Color::White());
          painter.PushClip({ 100, 60, 300, 300 });
          painter.FillQuad(Turned(60, 40, 200, 160, 45), ui::Color { 0, 0, 1, 1 });
          painter.PopClip();
          painter.PopAlpha();
          painter.PushClip({ 400, 0, 10, 10 });
          painter.FillQuad(Upright(0, 0, 320, 240), ui::Color::White());
          painter.PopClip();
          painter.PopClip();
          painter.DrawText(OneLine("Outside the clip", 16), scene::Affine { 1, 0, 0, 1, 20, 200, 0 });
      } },
};

TEST_F(AcceleratedPainterTest, PaintsThePictureOfTheSoftwareRenderer)
{
    for (const Case& test : k_cases) {
        SCOPED_TRACE(test.name);
        const Comparison comparison = PaintBoth(test.draw);
        EXPECT_GT(comparison.painted, k_width * k_height / 50);
        // Rounding moves a channel by a step or two; the filter's edge and the text's half-covered
        // pixels may differ more, on a few pixels only.
        EXPECT_LT(comparison.meanDifference, 0.5) << comparison.far << " pixels far off";
        EXPECT_LT(comparison.far, k_width * k_height / 400) << "mean difference " << comparison.meanDifference;
    }
}

// The comparison sees a fault of the size of a misplaced widget: the same drawing a few pixels off.
TEST_F(AcceleratedPainterTest, ComparisonCatchesADrawingOutOfPlace)
{
    const Comparison comparison = PaintBoth([](ui::Painter& painter, bool bAccelerated) {
        const float shift = bAccelerated ? 3.0f : 0.0f;
        painter.DrawImage(Picture(), { 0, 0, 64, 48 }, Upright(40 + shift, 30, 128, 96), ui::Color::White());
        painter.DrawText(OneLine("Out of place", 20), scene::Affine { 1, 0, 0, 1, 20 + shift, 160, 0 });
    });
    EXPECT_GT(comparison.far, k_width * k_height / 200);
}

// Textures follow their bitmaps: a bitmap drawn again after a change shows its new texels.
TEST_F(AcceleratedPainterTest, ChangedBitmapIsUploadedAgain)
{
    ui::Bitmap bitmap(8, 8, ui::Color { 1, 0, 0, 1 });
    AcceleratedPainter painter(m_Renderer, m_Text);
    auto paint = [&] {
        painter.BeginFrame(k_width, k_height);
        painter.DrawImage(bitmap, { 0, 0, 8, 8 }, Upright(0, 0, 8, 8), ui::Color::White());
        Framebuffer picture;
        EXPECT_TRUE(painter.ReadPixels(picture));
        painter.EndFrame();
        return picture.GetPixel(4, 4);
    };
    EXPECT_EQ(paint(), Pack(255, 0, 0, 255));
    bitmap.Fill(ui::Color { 0, 0, 1, 1 });
    EXPECT_EQ(paint(), Pack(0, 0, 255, 255));
    EXPECT_EQ(painter.GetTextureCount(), 1u);
    // Not drawn for a frame: dropped.
    painter.BeginFrame(k_width, k_height);
    painter.EndFrame();
    EXPECT_EQ(painter.GetTextureCount(), 0u);
}

}
}
