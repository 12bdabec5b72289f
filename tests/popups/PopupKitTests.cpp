/*
 * Checks the parts that the popups are put together from: spaced titles and signed numbers, die
 * pictures, the dice box, and the parking that puts a popup aside and brings it back. The dice
 * tests build their box in a bare scene, while the parking tests add a probe popup to the real
 * table and drive it through the popup manager and button presses, with Step running the frames
 * that the animation needs. The last tests look at the table as a whole: which popup class sits
 * under which id, and whether the labels fit their boxes.
 */
#include "PopupTableFixture.h"

#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "popups/ActionPopup_Bidding.h"
#include "popups/ActionPopup_Coup.h"
#include "popups/ActionPopup_Defcon.h"
#include "popups/ActionPopup_Realignment.h"
#include "popups/ActionPopup_War.h"
#include "popups/ActionPopup_YesNo.h"
#include "popups/DiceDisplay.h"
#include "popups/DieFaces.h"
#include "popups/PopupKit.h"
#include "popups/PopupPark.h"
#include "tests/support/LabelsFit.h"

#include <set>

namespace popupstest {
namespace {

using popups::PopupKit;

// Each character of the subject is upper-cased and followed by a space, a star is dropped, and the
// prefix is put in front unchanged. "Cuba" gives "C U B A " with a space at the end. A blank in
// the subject gets its own space as well, which makes three between OLYMPIC and GAMES.
TEST(PopupKitTitle, SubjectsAreUpperCasedSpacedAndStarless)
{
    const struct
    {
        const char* prefix;
        const char* subject;
        const char* title;
    } cases[] = {
        { "M I L I T A R Y  C O U P  I N  ", "Cuba", "M I L I T A R Y  C O U P  I N  C U B A " },
        { "", "Olympic Games*", "O L Y M P I C   G A M E S " },
        { "W A R   I N   ", "Spain/Portugal", "W A R   I N   S P A I N / P O R T U G A L " },
        { "X ", "", "X " },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PopupKit::SpacedTitle(c.prefix, c.subject), c.title) << c.subject;
}

TEST(PopupKitSigned, PlusBeforeZeroOnlyWhenAsked)
{
    EXPECT_EQ(PopupKit::Signed(0), "+0");
    EXPECT_EQ(PopupKit::Signed(0, false), "0");
    // Turning the flag off takes the plus from 0 but not from 2.
    EXPECT_EQ(PopupKit::Signed(2, false), "+2");
    EXPECT_EQ(PopupKit::Signed(-1), "-1");
}

TEST(DieFacesDrawing, EachFaceHasItsPipsAndItsOwnPicture)
{
    // A set keeps equal pictures only once, so six entries at the end prove that no two faces
    // share their pixels.
    std::set<std::vector<uint8_t>> pictures;
    for (int face = 1; face <= 6; ++face) {
        EXPECT_EQ(popups::DieFaces::Pips(face).size(), static_cast<size_t>(face));
        const platform::ui::Sprite& sprite = popups::DieFaces::Sprites()[static_cast<size_t>(face - 1)];
        // Has to stop the test here, because the bitmap is dereferenced just below.
        ASSERT_FALSE(sprite.IsEmpty());
        // The centre pixel is a pip exactly on the odd faces.
        const platform::ui::Color centre
            = sprite.bitmap->GetPixel(popups::DieFaces::k_Size / 2, popups::DieFaces::k_Size / 2);
        // Pips are dark on a light face, so a red channel under one half means that a pip covers
        // the centre.
        EXPECT_EQ(centre.r < 0.5f, face % 2 == 1) << face;
        pictures.insert(sprite.bitmap->Pixels());
    }
    EXPECT_EQ(pictures.size(), 6u);
    // Values on either side of 1 to 6 give no pips rather than an error.
    EXPECT_TRUE(popups::DieFaces::Pips(0).empty());
    EXPECT_TRUE(popups::DieFaces::Pips(7).empty());
}

class DiceDisplayTest : public ::testing::Test
{
protected:
    // Members are initialised in the order they are declared: the world makes the root and the
    // root carries the dice box, so these three cannot be reordered.
    platform::scene::World m_World;
    SceneObject* m_Root { m_World.CreateScene("Dice").CreateRoot("Root") };
    popups::DiceDisplay* m_Dice { popups::DiceDisplay::Build(*m_Root, "Dice", { 0, 0, 300, 200 }) };

    int Face(const platform::scene::Handle<SceneObject>& die) const
    {
        return m_Dice->ShownFace(die->GetComponent<platform::ui::Image>());
    }
    platform::ui::Color Tint(const platform::scene::Handle<SceneObject>& die) const
    {
        return die->GetComponent<platform::ui::Image>()->GetColor();
    }
};

TEST_F(DiceDisplayTest, OneDieTakesTheSidesTintAndTheMessageShowsOnlyWhenGiven)
{
    m_Dice->DisplaySingle(4, true, "SUCCESS!");
    EXPECT_TRUE(m_Dice->m_centerDie->IsActiveSelf());
    EXPECT_FALSE(m_Dice->m_blueDie->IsActiveSelf());
    EXPECT_FALSE(m_Dice->m_redDie->IsActiveSelf());
    EXPECT_EQ(Face(m_Dice->m_centerDie), 4);
    EXPECT_EQ(Tint(m_Dice->m_centerDie), m_Dice->m_colorBlue);
    EXPECT_TRUE(m_Dice->m_messageObj->IsActiveSelf());
    EXPECT_EQ(m_Dice->m_message->GetText(), "SUCCESS!");

    // A value outside the die leaves face and tint as they were.
    m_Dice->DisplaySingle(9, false, "");
    EXPECT_EQ(Face(m_Dice->m_centerDie), 4);
    EXPECT_EQ(Tint(m_Dice->m_centerDie), m_Dice->m_colorBlue);
    EXPECT_FALSE(m_Dice->m_messageObj->IsActiveSelf());

    // The flag is the same as with the 9 above, but the value is now a real face, so this time the
    // red tint is taken.
    m_Dice->DisplaySingle(1, false, "FAILURE...");
    EXPECT_EQ(Tint(m_Dice->m_centerDie), m_Dice->m_colorRed);
}

TEST_F(DiceDisplayTest, TwoDiceShowTheUSOnTheBlueAndTheUSSROnTheRed)
{
    // The first value goes to the blue die and the second to the red one; swapping the arguments
    // would credit each side with the other's roll.
    m_Dice->DisplayDouble(6, 2, "");
    EXPECT_FALSE(m_Dice->m_centerDie->IsActiveSelf());
    EXPECT_EQ(Face(m_Dice->m_blueDie), 6);
    EXPECT_EQ(Face(m_Dice->m_redDie), 2);
    EXPECT_FALSE(m_Dice->m_messageObj->IsActiveSelf());
}

// A popup of the kit alone, parked in the one registry slot no popup of the game uses.
class ParkProbe : public game::Popup_Base
{
public:
    void ActivatePopup() override
    {
        // Leaves the parked state before the opening is animated, so a popup that had been put
        // aside opens with its panel again.
        m_Park.HidePopup(false);
        m_Park.Animate(*GetObject(), true);
    }
    void DismissPopup() override
    {
        m_Park.HidePopup(false);
        // Only starts the closing; the object stays active until the animation has played.
        m_Park.Animate(*GetObject(), false);
    }
    bool GetIsHidden() override { return m_Park.IsHidden(); }
    popups::PopupPark m_Park;

protected:
    // The park is a plain member and gets no frame calls of its own, so the probe has to pass one
    // on each frame.
    void LateUpdate() override { m_Park.LateCheck(*GetObject()); }
};

class PopupParkTest : public PopupTable
{
protected:
    PopupParkTest()
    {
        SceneObject* slot = PopupKit::AddFolder(*m_World.Find("/uGui_HUD/Popups/PopupArea"), "Probe");
        m_Probe = slot->AddComponent<ParkProbe>();
        const PopupKit::Panel panel = PopupKit::AddPanel(*slot);
        m_Probe->m_Park.Build(*slot, *PopupKit::AddButtonRow(*panel.panel), *m_Probe);
        // The link is made in both directions: the probe learns its manager, and the manager
        // learns which popup answers to the id. Without the second, SetPopup could not reach the
        // probe.
        m_Probe->SetPopupManager(m_Popups);
        m_Popups->SetPopupSlot(EPopups::ANNOUNCE_OSTREL, m_Probe);
        // Starts closed, as the table's own popups do, so that SetPopup is what opens it.
        slot->SetActive(false);
    }
    const platform::anim::Animator& Animator() const { return *m_Probe->m_Park.m_animator.Get(); }
    ParkProbe* m_Probe { nullptr };
};

TEST_F(PopupParkTest, OpensParksComesBackAndHidesOnlyAfterItsClosingHasPlayed)
{
    m_Popups->SetPopup(EPopups::ANNOUNCE_OSTREL);
    Step(20);
    EXPECT_EQ(Animator().GetCurrentStateName(), "Open");
    EXPECT_TRUE(Shown(*m_Probe, "Panel"));
    EXPECT_FALSE(Shown(*m_Probe, "Parked"));

    EXPECT_TRUE(Press(*m_Probe, "Panel/Buttons/Button_Hide"));
    Step(2);
    // Parking moves the id from the active place to the hidden one, so the manager still knows
    // which popup to bring back.
    EXPECT_EQ(m_Popups->GetHiddenPopup(), EPopups::ANNOUNCE_OSTREL);
    EXPECT_FALSE(m_Popups->HasActivePopup());
    EXPECT_TRUE(m_Probe->GetIsHidden());
    EXPECT_FALSE(Shown(*m_Probe, "Panel"));
    EXPECT_TRUE(Shown(*m_Probe, "Parked/Button_Show"));
    // A parked popup is no longer active, yet it goes on holding back the game's updates.
    EXPECT_TRUE(m_Popups->BlockGameUpdate());

    EXPECT_TRUE(Press(*m_Probe, "Parked/Button_Show"));
    Step(20);
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::ANNOUNCE_OSTREL);
    EXPECT_TRUE(Shown(*m_Probe, "Panel"));
    EXPECT_FALSE(Shown(*m_Probe, "Parked"));

    m_Popups->SetPopup(EPopups::NONE);
    EXPECT_TRUE(m_Probe->GetObject()->IsActiveSelf()) << "the closing plays before the popup goes";
    // The closing time at 60 frames a second, cut to a whole number, plus three frames of margin.
    // A closing of 0.25 seconds would give 15 + 3 = 18 frames.
    const int closingFrames = static_cast<int>(popups::PopupPark::k_CloseSeconds * 60) + 3;
    Step(closingFrames);
    EXPECT_FALSE(m_Probe->GetObject()->IsActiveSelf());
}

TEST_F(PopupParkTest, AParkRefusedByTheRegistryChangesNothing)
{
    // Not the active popup: nothing to park.
    EXPECT_FALSE(m_Probe->m_Park.SetHideValue(*m_Probe, true));
    // The flag has to stay as it was after a refusal, or the popup would count as parked while the
    // manager knows nothing of it.
    EXPECT_FALSE(m_Probe->GetIsHidden());
    m_Popups->SetPopup(EPopups::ANNOUNCE_OSTREL);
    Step(20);
    // Not parked: nothing to show again.
    EXPECT_FALSE(m_Probe->m_Park.SetHideValue(*m_Probe, false));
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::ANNOUNCE_OSTREL);
    EXPECT_TRUE(Shown(*m_Probe, "Panel"));
}

TEST_F(PopupParkTest, TheButtonRowIsLegibleAndReachableAtTheSmallWindow)
{
    m_Popups->SetPopup(EPopups::ANNOUNCE_OSTREL);
    Step(20);
    platform::ui::Canvas::SetScreenSize({ 1280, 720 });
    // Runs a frame at the new size, so that the corners read below belong to the small window and
    // not to the one the popup was opened in.
    Step();
    const auto corners
        = Part(*m_Probe, "Panel/Buttons/Button_Hide")->GetComponent<platform::ui::RectTransform>()->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their difference is the width and height of the
    // button.
    const platform::scene::Vector2 size = corners.corners[2] - corners.corners[0];
    // A button of at least 40 x 40 pixels is what a mouse and a finger hit without aiming.
    EXPECT_GE(size.x, 40);
    EXPECT_GE(size.y, 40);
    // A button could be large enough and still lie partly off the screen, so each corner is held
    // to the window as well.
    for (const auto& corner : corners.corners) {
        EXPECT_GE(corner.x, 0);
        EXPECT_LE(corner.x, 1280);
        EXPECT_GE(corner.y, 0);
        EXPECT_LE(corner.y, 720);
    }
}

}
}

namespace popupstest {
namespace {

TEST_F(PopupTable, TheTableRegistersEachDecisionPopupUnderItsId)
{
    // Pairs each id with a check of the class behind it. The lambdas capture nothing, so they
    // convert to plain function pointers.
    const std::pair<EPopups, bool (*)(game::Popup_Base*)> registered[] = {
        { EPopups::COUP, [](game::Popup_Base* p) { return dynamic_cast<popups::ActionPopup_Coup*>(p) != nullptr; } },
        { EPopups::REALIGN,
          [](game::Popup_Base* p) { return dynamic_cast<popups::ActionPopup_Realignment*>(p) != nullptr; } },
        { EPopups::WAR, [](game::Popup_Base* p) { return dynamic_cast<popups::ActionPopup_War*>(p) != nullptr; } },
        { EPopups::BIDDING,
          [](game::Popup_Base* p) { return dynamic_cast<popups::ActionPopup_Bidding*>(p) != nullptr; } },
        { EPopups::DEFCON,
          [](game::Popup_Base* p) { return dynamic_cast<popups::ActionPopup_Defcon*>(p) != nullptr; } },
        { EPopups::YES_NO, [](game::Popup_Base* p) { return dynamic_cast<popups::ActionPopup_YesNo*>(p) != nullptr; } },
        { EPopups::RESULTS,
          [](game::Popup_Base* p) { return dynamic_cast<popups::ActionPopup_YesNo*>(p) != nullptr; } },
    };
    for (const auto& [id, isExpected] : registered) {
        game::Popup_Base* popup = m_Popups->GetPopup(id);
        // A dynamic_cast of null gives null, so an empty slot fails here with its id printed,
        // before the assertion below ends the test.
        EXPECT_TRUE(isExpected(popup)) << static_cast<int>(id);
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(popup->GetObject()->IsActiveSelf()) << "closed until the controller opens it";
        EXPECT_EQ(popup->GetPopupManager(), m_Popups);
    }
    // Both ids passed the same class check above, so only this line tells two popups from one
    // registered twice.
    EXPECT_NE(m_Popups->GetPopup(EPopups::YES_NO), m_Popups->GetPopup(EPopups::RESULTS));
}

}
}

namespace popupstest {
namespace {

TEST_F(PopupTable, EveryLabelOfEveryPopupFitsItsBox)
{
    const SceneObject* area = m_World.Find("/uGui_HUD/Popups/PopupArea");
    ASSERT_NE(area, nullptr);
    const int labels = support::ExpectLabelsFitTheirBoxes(*area);
    // Guards against an empty pass: if the walk found hardly any labels, nothing would have been
    // measured and the test would still succeed.
    EXPECT_GT(labels, 100);
}

}
}
