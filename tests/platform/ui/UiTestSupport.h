/*
 * Gives UI tests a small world whose layout, input and drawing can be checked by plain numbers.
 * The fixture installs the fixed metrics, then builds a canvas and an event system that reads the
 * test's input queue. The mouse helpers push a whole gesture into that queue and then process it
 * once, with a layout pass first. Tests that paint pass in the recording painter and compare its
 * list of operations.
 */
#pragma once

#include "platform/input/InputQueue.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FontMetrics.h"
#include "platform/ui/Image.h"
#include "platform/ui/Painter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Utf8.h"
#include "tests/support/RectAt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::ui::testing {

// Every character is half its size wide: layout numbers can be worked out by hand.
class FixedFontMetrics : public FontMetrics
{
public:
    // Counts characters, not bytes, and ignores face and weight: "abcd" at size 10 is 20 wide,
    // bold or not.
    float MeasureWidth(const TextStyle& style, std::string_view utf8) override
    {
        return static_cast<float>(Utf8::Length(utf8)) * style.size * 0.5f;
    }
    // Ascent, descent and line height in that order; size 10 gives 8, 2 and 12.5.
    LineMetrics GetLineMetrics(const TextStyle& style) override
    {
        return { style.size * 0.8f, style.size * 0.2f, style.size * 1.25f };
    }
};

// What was painted, in order.
class RecordingPainter : public Painter
{
public:
    // One record serves all three kinds, and fields a kind has no use for stay empty: a text has
    // no quad, and a fill or image has no text or transform.
    struct Op
    {
        std::string kind;
        Quad quad;
        Color color;
        Rect source;
        std::string text;
        std::optional<Rect> clip;
        scene::Affine transform;
    };
    std::vector<Op> ops;

protected:
    void OnFillQuad(const Quad& quad, Color color) override
    {
        ops.push_back({ "fill", quad, color, {}, {}, GetClip(), {} });
    }
    void OnDrawImage(const Bitmap&, const Rect& source, const Quad& quad, Color tint) override
    {
        ops.push_back({ "image", quad, tint, source, {}, GetClip(), {} });
    }
    void OnDrawText(const TextLayout& layout, const scene::Affine& transform, Color tint) override
    {
        ops.push_back({ "text", {}, tint, {}, layout.PlainText(), GetClip(), transform });
    }
    // A clip change is no operation of its own; each operation stores the clip in force when it
    // was painted.
    void OnSetClip(const std::optional<Rect>&) override { }
};

// A world with one canvas of 800 x 600 units on an 800 x 600 screen and an event system fed by
// an input queue the test pushes into.
class UiFixture : public ::testing::Test
{
protected:
    // The current metrics and the screen size are static state shared by all tests in the process,
    // so both are set afresh for each one.
    void SetUp() override
    {
        FontMetrics::SetCurrent(std::make_shared<FixedFontMetrics>());
        Canvas::SetScreenSize({ 800, 600 });
        canvasObject = scene.CreateRoot("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvas->SetScaleMode(Canvas::EScaleMode::ConstantPixelSize);
        scene::SceneObject* systemObject = scene.CreateRoot("EventSystem");
        events = systemObject->AddComponent<EventSystem>();
        events->SetInput(&input);
        canvas->UpdateLayout();
    }
    void TearDown() override { FontMetrics::SetCurrent(nullptr); }

    // An image with a rect of the given size whose bottom-left corner sits at (x, y) of its parent.
    Image* AddImage(scene::SceneObject* parent, const std::string& name, Rect rect)
    {
        return support::AddRectAt(parent, name, rect)->AddComponent<Image>();
    }

    void Layout() { canvas->UpdateLayout(); }
    // Layout comes first so that the pointer is tested against rects that include the test's
    // latest changes.
    void Process()
    {
        Layout();
        events->Process();
    }
    // Press and release are handled in one pass, so a test that needs the pressed state must push
    // the events itself.
    void Click(Vector2 at)
    {
        input.MouseMove(at);
        input.MouseDown(at);
        input.MouseUp(at);
        Process();
    }
    // Moves in equal steps, the last one landing on the target: from 150 to 400 in four steps it
    // passes 212.5, 275 and 337.5. With zero steps the pointer goes straight from press to
    // release.
    void Drag(Vector2 from, Vector2 to, int steps = 4)
    {
        input.MouseMove(from);
        input.MouseDown(from);
        for (int i = 1; i <= steps; ++i)
            input.MouseMove(Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        input.MouseUp(to);
        Process();
    }

    scene::World world;
    // Must stay below the world, which has to be constructed before it can create the scene.
    scene::Scene& scene { world.CreateScene("Test") };
    input::InputQueue input;
    scene::SceneObject* canvasObject { nullptr };
    Canvas* canvas { nullptr };
    EventSystem* events { nullptr };
};

}
