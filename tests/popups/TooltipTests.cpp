/*
 * Checks the press-and-hold tooltip at two levels. The first fixture builds a bare canvas with one
 * shared box and calls the sources' start and stop handlers directly, so that timing, text and
 * position can be tested apart from any popup. The second opens decision popups on the game table
 * from prepared records and drives the mouse through the event system, so a press has to reach the
 * flag under the pointer. In both, time moves only when a test steps frames, and the box belongs
 * to whichever source is current.
 */
#include "PopupTableFixture.h"

#include "board/CountryDefinitions.h"
#include "board/ECountry.h"
#include "engine/records/GameData.h"
#include "platform/input/InputQueue.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "popups/ActionPopup_Realignment.h"
#include "popups/ActionPopup_Scoring.h"
#include "popups/ActionPopup_War.h"
#include "popups/Tooltip.h"

#include <functional>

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
    // The event system gets its input and the box is built before the first frame runs. The mouse
    // is then placed at (300, 200) and one frame stepped, so the pointer already has a known
    // position when a test starts a press; the offset test computes its expected place from it.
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
    // Text and offset must be set before the step: during that frame the source rewrites its text
    // for touch and finds the shared box, as the first test checks. The returned source is
    // therefore ready for HandleStart.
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
        // Five frames of 0.1 add up to the 0.5 rest time given to Build. The tests stop clearly
        // before or after that point, because repeated addition of 0.1 need not land exactly on
        // 0.5.
        for (int i = 0; i < frames; ++i)
            m_Loop.Step(0.1);
    }
    // Text and background are separate components, and the box counts as shown only when both are
    // enabled.
    bool BoxShown() const { return m_Display->m_displayText->IsEnabled() && m_Display->m_displayBase->IsEnabled(); }

    platform::scene::World m_World;
    platform::scene::FrameLoop m_Loop { m_World };
    platform::input::InputQueue m_Input;
    Tooltip_Object* m_Display { nullptr };
};

TEST_F(TooltipTest, MouseWordingReadsAsTouchWording)
{
    // The replacement goes by exact case: "Click" becomes "Tap", "click" becomes "tap", repeated
    // words are replaced too, and the all-capital form stays as it is.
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
    // Three frames make 0.3, short of the 0.5 rest time; three more make 0.6 and pass it.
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
    // The hold lasts 0.8 in total, but no more than about 0.4 of it comes after the move, so the
    // box stays hidden only if the move restarts the count.
    m_Input.MouseMove({ 310, 200 });
    Step(4);
    EXPECT_FALSE(BoxShown());
    source->HandleStop();
    // Ten further frames would exceed the rest time, which proves that the release cancelled the
    // wait and did not merely hide a box that was not there yet.
    Step(10);
    EXPECT_FALSE(BoxShown());
}

TEST_F(TooltipTest, AnOwnRestTimeOfZeroShowsInTheFirstFrame)
{
    Tooltip_Location* source = AddSource("Space Race");
    // The source's own time applies through this flag. With it set and the time at zero, a single
    // 0.1 frame is enough where the shared time would need 0.5.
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
    // The offset is scaled by 1.5 here: (10, -20) becomes (15, -30), and from the pointer at (300,
    // 200) the box lands at (315, 170). One frame is less than the rest time, so the position is
    // already set while the box still waits.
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
    // A source with empty text does not even become the current location, which is why its later
    // stop has nothing to end.
    EXPECT_EQ(m_Display->GetCurrentLocation(), nullptr);
    shown->HandleStart();
    Step(10);
    ASSERT_TRUE(BoxShown());
    empty->HandleStop();
    EXPECT_TRUE(BoxShown());
    // Disabling a source with text stops whatever shows.
    empty->GetObject()->SetActive(false);
    EXPECT_TRUE(BoxShown());
    // "Turn track" is still showing at this point. "Other" was never pressed, yet having text is
    // enough for its disabling to end the display.
    AddSource("Other")->GetObject()->SetActive(false);
    EXPECT_FALSE(BoxShown());
}

// The flags of the decision popups on the game table, pressed with the mouse as a player would.
class TableTooltipTest : public PopupTable
{
protected:
    TableTooltipTest()
    {
        if (platform::ui::EventSystem* events = platform::ui::EventSystem::Current())
            events->SetInput(&m_Input);
        m_Display = Find<Tooltip_Object>(Tooltip_Object::k_ScenePath);
    }
    // The input queue is a member of this fixture and is destroyed before the base class, so the
    // event system must let go of its pointer first.
    ~TableTooltipTest() override
    {
        if (platform::ui::EventSystem* events = platform::ui::EventSystem::Current())
            events->SetInput(nullptr);
    }
    static int32_t Country(board::ECountry country) { return static_cast<int32_t>(country); }
    void OpenRealignment()
    {
        // Italy has France as its one neighbour under USSR control, which puts France in the first
        // USSR flag slot. The unused places of the list are zero.
        const engine::records::GameData::PlayerRealignmentCountryState record {
            .realign_player_index = k_USSRPlayer,
            .realign_country_id = Country(board::ECountry::ITALY),
            .realign_country_before_influence_ussr = 2,
            .realign_country_before_influence_usa = 1,
            .realign_adjacent_control_ussr = { Country(board::ECountry::FRANCE), 0, 0, 0, 0, 0, 0, 0 }
        };
        // The record is stored under the same player and country that UpdateDisplay is given, and
        // before that call, since the popup fills itself from the lookup.
        m_Fake.SetRecord("GetGamePlayerRealignmentCountryState",
                         { record.realign_player_index, record.realign_country_id }, record);
        Popup<popups::ActionPopup_Realignment>(EPopups::REALIGN)
            ->UpdateDisplay(record.realign_player_index, record.realign_country_id, *m_Controller);
        m_Popups->SetPopup(EPopups::REALIGN);
    }
    void OpenWar()
    {
        const engine::records::GameData::PlayerWarCountryState record {
            .war_player_index = k_USPlayer,
            .war_country_id = Country(board::ECountry::ANGOLA),
            .war_country_before_influence_ussr = 2,
            .war_success_roll_target = 4,
            .war_die_adjust_adjacent_control = -1,
            .war_adjacent_control_count = 1,
            .war_adjacent_control = { Country(board::ECountry::CUBA), 0, 0, 0, 0, 0, 0, 0 },
        };
        m_Fake.SetRecord("GetGamePlayerWarCountryState", { record.war_player_index, record.war_country_id }, record);
        Popup<popups::ActionPopup_War>(EPopups::WAR)
            ->UpdateDisplay(record.war_player_index, record.war_country_id, *m_Controller);
        m_Popups->SetPopup(EPopups::WAR);
    }
    void OpenScoring()
    {
        // The popup is filled for scoring card 2, with a single non-battleground country on the US
        // side, so only the first flag of that row has a country to name.
        engine::records::GameData::GameRegionScoreState record { .score_region_index = 1, .score_card_number = 2 };
        record.usa.control_nonbattleground_count = 1;
        record.usa.control_nonbattleground_list[0] = k_ScoredCountry;
        m_Fake.SetRecord("GetGameRegionScoreState", { 0, record.score_card_number }, record);
        Popup<popups::ActionPopup_Scoring>(EPopups::SCORING)
            ->UpdateDisplay(k_USSRPlayer, record.score_card_number, nullptr, *m_Controller, false);
        m_Popups->SetPopup(EPopups::SCORING);
    }
    // The pointer's place over the middle of an interface object.
    static platform::scene::Vector2 Centre(const SceneObject& object)
    {
        // Corners 0 and 2 lie diagonally opposite, so their average is the middle of the
        // rectangle.
        const auto corners = object.GetComponent<platform::ui::RectTransform>()->GetWorldCorners();
        return (corners.corners[0] + corners.corners[2]) * 0.5f;
    }
    void Frames(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            // The queue's clock is set to the world's unscaled time before each frame, so that
            // mouse events queued between frames carry the time the frame loop is at.
            m_Input.SetTime(m_World.GetTime().UnscaledTime());
            Step();
        }
    }
    // Converts the box's rest time to frames at sixty a second, with two to spare. A rest time of
    // 0.5, for example, gives 32.
    int RestFrames() const { return static_cast<int>(m_Display->m_delayTimer * 60) + 2; }
    bool BoxShown() const { return m_Display->m_displayText->IsEnabled() && m_Display->m_displayBase->IsEnabled(); }

    static constexpr int32_t k_ScoredCountry = 33;
    platform::input::InputQueue m_Input;
    Tooltip_Object* m_Display { nullptr };
};

TEST_F(TableTooltipTest, AFlagPressedAndHeldNamesItsCountryAndLettingGoHidesIt)
{
    ASSERT_NE(m_Display, nullptr);
    const struct
    {
        const char* name;
        // Kept as a callable because a popup may be opened only when its own case begins, after
        // the previous one has been closed.
        std::function<void()> open;
        EPopups popup;
        const char* slot;
        std::string text;
    } cases[] = {
        { "realignment: a neighbour the side controls", [this] { OpenRealignment(); }, EPopups::REALIGN,
          "Panel/USSRFlags/Flag0", "France" },
        { "war: a neighbour the defender controls", [this] { OpenWar(); }, EPopups::WAR, "Panel/Causes/Flag0", "Cuba" },
        { "scoring: a country the side controls", [this] { OpenScoring(); }, EPopups::SCORING,
          "Panel/USA/NonBattlegroundFlag0", board::CountryDefinitions::GetCountryDisplayName(k_ScoredCountry) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        // The flag's position is read only after sixty frames, so that the press goes to where the
        // flag stands once the popup has been open for a while.
        Frames(60);
        SceneObject* slot = Part(*m_Popups->GetPopup(c.popup), c.slot);
        ASSERT_NE(slot, nullptr);
        ASSERT_TRUE(slot->IsActiveInHierarchy());
        const platform::scene::Vector2 at = Centre(*slot);
        // Resting over the flag without a press shows nothing.
        m_Input.MouseMove(at);
        Frames(2 * RestFrames());
        EXPECT_FALSE(BoxShown());
        m_Input.MouseDown(at);
        // Half the rest frames must show nothing; a full count on top makes about one and a half
        // rest times and must show the name.
        Frames(RestFrames() / 2);
        EXPECT_FALSE(BoxShown());
        Frames(RestFrames());
        EXPECT_TRUE(BoxShown());
        EXPECT_EQ(m_Display->m_displayText->GetText(), c.text);
        m_Input.MouseUp(at);
        Frames(1);
        EXPECT_FALSE(BoxShown());
        EXPECT_EQ(m_Display->GetCurrentLocation(), nullptr);
        // The popup is closed and given thirty frames before the next case, so no earlier flag
        // lies under the pointer.
        m_Popups->SetPopup(EPopups::NONE);
        Frames(30);
    }
}

}
}
