#include "platform/input/InputQueue.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "popups/Tooltip.h"

#include <gtest/gtest.h>

namespace popupstest {
namespace {

using platform::scene::SceneObject;
using popups::Tooltip_Location;
using popups::Tooltip_Object;

// The shared tooltip box and sources on a canvas, with the mouse stepped frame by frame.
class TooltipTest : public ::testing::Test
{
protected:
    TooltipTest()
    {
        platform::scene::Scene& scene = m_World.CreateScene("Tooltips");
        scene.CreateRoot("EventSystem")->AddComponent<platform::ui::EventSystem>()->SetInput(&m_Input);
        SceneObject* hud = scene.CreateRoot("uGui_HUD");
        hud->AddComponent<platform::ui::Canvas>();
        m_Display = Tooltip_Object::Build(*hud, 0.5f);
        m_Input.MouseMove({ 300, 200 });
        Step();
    }
    Tooltip_Location* AddSource(std::string text, platform::scene::Vector2 offset = {})
    {
        SceneObject* element = m_World.Find("/uGui_HUD")->CreateChild("Element");
        element->AddComponent<platform::ui::RectTransform>();
        auto* source = element->AddComponent<Tooltip_Location>();
        source->m_tooltipText = std::move(text);
        source->m_tooltipOffset = offset;
        Step();
        return source;
    }
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            m_Loop.Step(0.1);
    }
    bool BoxShown() const { return m_Display->m_displayText->IsEnabled() && m_Display->m_displayBase->IsEnabled(); }

    platform::scene::World m_World;
    platform::scene::FrameLoop m_Loop { m_World };
    platform::input::InputQueue m_Input;
    Tooltip_Object* m_Display { nullptr };
};

TEST_F(TooltipTest, MouseWordingReadsAsTouchWording)
{
    EXPECT_EQ(Tooltip_Location::ForTouch("Click to close"), "Tap to close");
    EXPECT_EQ(Tooltip_Location::ForTouch("click, then Click again"), "tap, then Tap again");
    EXPECT_EQ(Tooltip_Location::ForTouch("CLICK"), "CLICK");
    Tooltip_Location* source = AddSource("Click to close");
    EXPECT_EQ(source->m_tooltipText, "Tap to close");
    EXPECT_EQ(source->m_tooltip.Get(), m_Display);
}

TEST_F(TooltipTest, APressHeldStillForTheRestTimeShowsTheTextAndAReleaseHidesIt)
{
    Tooltip_Location* source = AddSource("Coup here");
    source->HandleStart();
    Step(3);
    EXPECT_FALSE(BoxShown());
    Step(3);
    EXPECT_TRUE(BoxShown());
    EXPECT_TRUE(m_Display->IsDisplaying());
    EXPECT_EQ(m_Display->m_displayText->GetText(), "Coup here");
    source->HandleStop();
    EXPECT_FALSE(BoxShown());
    EXPECT_EQ(m_Display->GetCurrentLocation(), nullptr);
}

TEST_F(TooltipTest, MovingBeforeTheRestTimeStartsTheWaitAgainAndAnEarlyReleaseShowsNothing)
{
    Tooltip_Location* source = AddSource("Realign");
    source->HandleStart();
    Step(4);
    m_Input.MouseMove({ 310, 200 });
    Step(4);
    EXPECT_FALSE(BoxShown());
    source->HandleStop();
    Step(10);
    EXPECT_FALSE(BoxShown());
}

TEST_F(TooltipTest, AnOwnRestTimeOfZeroShowsInTheFirstFrame)
{
    Tooltip_Location* source = AddSource("Space Race");
    source->m_bUseOverrideTimer = true;
    source->m_OverrideTooltipHoldTime = 0;
    source->HandleStart();
    Step();
    EXPECT_TRUE(BoxShown());
}

TEST_F(TooltipTest, TheBoxSitsAtTheSourcesScaledOffsetFromThePointer)
{
    Tooltip_Location* source = AddSource("DEFCON", { 10, -20 });
    source->HandleStart();
    Step();
    EXPECT_EQ(m_Display->GetOffset().x, 15);
    EXPECT_EQ(m_Display->GetOffset().y, -30);
    const platform::scene::Vector3 at = m_Display->GetObject()->GetWorldPosition();
    EXPECT_FLOAT_EQ(at.x, 315);
    EXPECT_FLOAT_EQ(at.y, 170);
}

TEST_F(TooltipTest, ASourceWithoutTextNeverShowsNorHidesAnother)
{
    Tooltip_Location* shown = AddSource("Turn track");
    Tooltip_Location* empty = AddSource("");
    empty->HandleStart();
    Step(10);
    EXPECT_FALSE(BoxShown());
    EXPECT_EQ(m_Display->GetCurrentLocation(), nullptr);
    shown->HandleStart();
    Step(10);
    ASSERT_TRUE(BoxShown());
    empty->HandleStop();
    EXPECT_TRUE(BoxShown());
    // Disabling a source with text stops whatever shows.
    empty->GetObject()->SetActive(false);
    EXPECT_TRUE(BoxShown());
    AddSource("Other")->GetObject()->SetActive(false);
    EXPECT_FALSE(BoxShown());
}

}
}
