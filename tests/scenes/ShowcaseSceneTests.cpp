/*
 * Runs the showcase scene without a window and checks how it answers input. Widgets are looked up
 * by object path, pointer and wheel events go into an input queue, and the frame loop is stepped
 * before a test reads the widgets again. Google Test builds a new fixture for each fixture test,
 * so clicks in one do not carry over to the next. The emblem test needs no world and reads the
 * drawn bitmap directly.
 */
#include "scenes/ShowcaseScene.h"

#include "platform/input/InputQueue.h"
#include "platform/render/NullPainter.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>

#include <set>

namespace scenes {
namespace {

using namespace platform;

constexpr float k_height = 1080;

// The showcase loaded into a world and run headless, input pushed as a window would.
class ShowcaseSceneTest : public ::testing::Test {
protected:
    ShowcaseSceneTest()
    {
        ShowcaseScene::Register(m_world.GetSceneManager());
        m_loop.OnRender = [this] { ui::Canvas::PaintAll(m_world, m_painter, { 1920, k_height }); };
        // Looks up the current event system on every call and does nothing while there is none, so
        // the hook can be set before the scene is loaded.
        m_loop.OnInput = [this] {
            if (ui::EventSystem* events = ui::EventSystem::Current())
                events->SetInput(&m_input);
        };
        // Google Test's ASSERT macros return from the function and cannot be used in a
        // constructor, so a failed load is recorded and the test body still runs.
        EXPECT_TRUE(m_world.GetSceneManager().LoadScene(ShowcaseScene::k_name));
        // Called by hand so the event system has the queue before the first step.
        m_loop.OnInput();
        Frames(2);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_loop.Step(1.0 / 60);
    }
    // Screen points have y up; the showcase is sketched with y down from the top.
    void Click(float x, float yDown)
    {
        // The y is turned over here: Click(814, 222) sends y = 1080 - 222 = 858.
        m_input.MouseMove({ x, k_height - yDown });
        // A frame after each event keeps the move, the press and the release in separate steps.
        Frames(1);
        m_input.MouseDown({ x, k_height - yDown });
        Frames(1);
        m_input.MouseUp({ x, k_height - yDown });
        Frames(1);
    }
    template <typename T>
    T* Find(const char* path) const
    {
        scene::SceneObject* object = m_world.Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }

    // Declared before the loop, which takes a reference to it: members are built in this order and
    // destroyed in reverse.
    scene::World m_world;
    scene::FrameLoop m_loop { m_world };
    input::InputQueue m_input;
    render::NullPainter m_painter;
};

TEST_F(ShowcaseSceneTest, HasOneOfEveryWidget)
{
    EXPECT_NE(Find<ui::Button>("/Canvas/ControlsPanel/Button"), nullptr);
    EXPECT_NE(Find<ui::Slider>("/Canvas/ControlsPanel/Slider"), nullptr);
    EXPECT_NE(Find<ui::InputField>("/Canvas/ControlsPanel/InputField"), nullptr);
    ASSERT_NE(Find<ui::Toggle>("/Canvas/ControlsPanel/Toggle"), nullptr);
    EXPECT_TRUE(Find<ui::Toggle>("/Canvas/ControlsPanel/Toggle")->IsOn());
    scene::SceneObject* content = m_world.Find("/Canvas/ListPanel/Viewport/Content");
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->GetChildCount(), static_cast<size_t>(ShowcaseScene::k_rowCount));
    EXPECT_EQ(Find<ui::Text>("/Canvas/ListPanel/Viewport/Content/Row2/Label")->GetDisplayedText(), "02  Washington  3 VP");
    // Markup is applied, and the escaped sample shows its tags as text.
    const std::string markup = Find<ui::Text>("/Canvas/EmblemPanel/Markup")->GetDisplayedText();
    // rfind with position 0 can match only at the start, so this is a prefix test and more text
    // may follow.
    EXPECT_EQ(markup.rfind("Plain, bold, italic and both.", 0), 0u) << markup;
    EXPECT_NE(markup.find("Escaped: <b>not bold</b>"), std::string::npos) << markup;
}

TEST_F(ShowcaseSceneTest, ButtonCountsClicks)
{
    ui::Text* counter = Find<ui::Text>("/Canvas/ControlsPanel/ClickCount");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->GetText(), "Not clicked yet");
    Click(814, 222);
    EXPECT_EQ(counter->GetText(), "Clicked 1 times");
    Click(814, 222);
    EXPECT_EQ(counter->GetText(), "Clicked 2 times");
}

TEST_F(ShowcaseSceneTest, ToggleAndSliderAnswerThePointer)
{
    Click(704, 362);
    EXPECT_FALSE(Find<ui::Toggle>("/Canvas/ControlsPanel/Toggle")->IsOn());
    // The right end of the slider's track.
    Click(1200, 476);
    EXPECT_EQ(Find<ui::Slider>("/Canvas/ControlsPanel/Slider")->GetValue(), 5);
    EXPECT_EQ(Find<ui::Text>("/Canvas/ControlsPanel/SliderValue")->GetText(), "Animation speed: 5");
}

TEST_F(ShowcaseSceneTest, ListScrollsWithTheWheel)
{
    auto* view = Find<ui::ScrollView>("/Canvas/ListPanel/Viewport");
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->GetVerticalNormalizedPosition(), 1);
    // The pointer goes over the list first; the wheel turn of -3 must then bring the position
    // below its starting 1.
    m_input.MouseMove({ 1580, k_height - 500 });
    m_input.Wheel({ 0, -3 });
    Frames(2);
    EXPECT_LT(view->GetVerticalNormalizedPosition(), 1);
}

TEST(ShowcaseEmblem, IsARoundPictureWithAStar)
{
    const auto emblem = ShowcaseScene::DrawEmblem(128);
    ASSERT_EQ(emblem->GetWidth(), 128);
    EXPECT_EQ(emblem->GetPixel(0, 0).a, 0);
    EXPECT_EQ(emblem->GetPixel(127, 127).a, 0);
    const ui::Color centre = emblem->GetPixel(64, 64);
    EXPECT_GT(centre.r, 0.7f);
    EXPECT_LT(centre.g, 0.3f);
    std::set<uint32_t> colours;
    for (int y = 0; y < 128; y += 4)
        for (int x = 0; x < 128; x += 4) {
            const ui::Color c = emblem->GetPixel(x, y);
            // Packs the pixel into 12 bits, 4 per channel, so that close shades count as one: r 1,
            // g 0.5, b 0 gives 15, 7, 0, or 0xF70.
            colours.insert(static_cast<uint32_t>(c.r * 15) << 8 | static_cast<uint32_t>(c.g * 15) << 4 | static_cast<uint32_t>(c.b * 15));
        }
    EXPECT_GE(colours.size(), 5u);
}

}
}
