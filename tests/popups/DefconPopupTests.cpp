/*
 * Drives the DEFCON popup from the offered options to the move sent back, and ends with a snapshot
 * of the die roll popup. An offered list makes the controller open the popup; a press on a level
 * marks it, and Check then sends the position of its option in the list and starts the closing.
 * The popup can be parked before the choice, which holds the game, and it can also open without an
 * offer to show a result.
 */
#include "PopupTableFixture.h"

#include "game/ECard.h"
#include "platform/ui/Image.h"
#include "popups/ActionPopup_Defcon.h"
#include "popups/ActionPopup_DieRoll.h"
#include "popups/PopupPark.h"

namespace popupstest {
namespace {

using game::SoundEffects;
using popups::ActionPopup_Defcon;

// Options name the card by its number plus 100; UpdateDisplay further down is given the plain
// number.
constexpr uint16_t k_DuckAndCover = static_cast<uint16_t>(game::ECard::DUCKANDCOVER) + 100;
// Frames enough for the closing to play out at 60 a second.
constexpr int k_CloseFrames = static_cast<int>(popups::PopupPark::k_CloseSeconds * 60) + 3;

class DefconPopupTest : public PopupTable
{
protected:
    ActionPopup_Defcon& Defcon() const { return *Popup<ActionPopup_Defcon>(EPopups::DEFCON); }
    // The controller opens the popup itself for a list that offers DEFCON levels.
    void OfferLevels(std::vector<SelectionHint> levels, uint16_t card = k_DuckAndCover)
    {
        std::vector<GameOption> options;
        // The order of the levels sets the position that the move carries: with levels 2 and 3
        // offered, level 3 is position 1.
        for (SelectionHint level : levels)
            options.push_back(Option(card, level));
        Offer(std::move(options));
        Step(20);
    }
    bool Active(int level) const
    {
        // Buttons are indexed from 0, so level 1 is at index 0. To count as active, a button must
        // both take presses and have the active colour.
        const auto& button = Defcon().m_defconButtons[static_cast<size_t>(level - 1)];
        return button.button->IsInteractable() && button.Base->GetColor() == Defcon().m_colorActive;
    }
    bool Marked(int level) const
    {
        return Shown(Defcon(), "Panel/Button_Defcon" + std::to_string(level) + "/Selected");
    }
};

TEST_F(DefconPopupTest, TheOfferedLevelsAreActiveAndTheCardThatAsksIsShown)
{
    OfferLevels({ SelectionHint::SELECT_DEFCON_2, SelectionHint::SELECT_DEFCON_3 });
    ASSERT_EQ(m_Popups->GetActivePopup(), EPopups::DEFCON);
    EXPECT_TRUE(Shown(Defcon(), "Panel"));
    for (int level = 1; level <= 5; ++level)
        EXPECT_EQ(Active(level), level == 2 || level == 3) << level;
    EXPECT_EQ(CardOn(Defcon(), "Panel/Card"), k_DuckAndCover);
    EXPECT_FALSE(Shown(Defcon(), "Panel/Buttons/Button_Check")) << "nothing chosen yet";
    EXPECT_TRUE(Shown(Defcon(), "Panel/Buttons/Button_Hide"));
    EXPECT_TRUE(Shown(Defcon(), "Panel/Title/USSR_Display"));
    EXPECT_EQ(Count(SoundEffects::OpenTray), 1u);

    // A level not offered ignores a press.
    Defcon().DefconButtonPressed(0);
    // -1 stands for no choice. The direct call above goes past the button, so it is the popup
    // itself that must refuse level 1.
    EXPECT_EQ(Defcon().GetSelectedIndex(), -1);
    EXPECT_FALSE(Press(Defcon(), "Panel/Button_Defcon1"));
    EXPECT_FALSE(Shown(Defcon(), "Panel/Buttons/Button_Check"));
}

TEST_F(DefconPopupTest, TheLastLevelPressedIsTheOneSent)
{
    OfferLevels({ SelectionHint::SELECT_DEFCON_2, SelectionHint::SELECT_DEFCON_3 });
    EXPECT_TRUE(Press(Defcon(), "Panel/Button_Defcon2"));
    EXPECT_TRUE(Press(Defcon(), "Panel/Button_Defcon3"));
    EXPECT_FALSE(Marked(2));
    EXPECT_TRUE(Marked(3));
    EXPECT_TRUE(Press(Defcon(), "Panel/Buttons/Button_Check"));
    ASSERT_EQ(m_Fake.MoveBuffer().size(), 1u);
    EXPECT_EQ(m_Fake.MoveBuffer()[0].position, 1);
    // The popup manager lets go at once, while the object stays active until the closing has
    // played.
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::NONE);

    // The closing plays, then the popup goes with its hints, mark and card.
    EXPECT_TRUE(Defcon().GetObject()->IsActiveSelf());
    Step(k_CloseFrames);
    EXPECT_FALSE(Defcon().GetObject()->IsActiveSelf());
    for (int level = 1; level <= 5; ++level) {
        EXPECT_EQ(Defcon().m_defconButtons[static_cast<size_t>(level - 1)].hint, 0);
        EXPECT_FALSE(Marked(level));
    }
    EXPECT_EQ(Part(Defcon(), "Panel/Card")->GetChildCount(), 0u);
}

TEST_F(DefconPopupTest, ParkingShowsTheTableAndHoldsTheGameUntilThePlayerComesBack)
{
    OfferLevels({ SelectionHint::SELECT_DEFCON_4 });
    EXPECT_TRUE(Press(Defcon(), "Panel/Buttons/Button_Hide"));
    Step(2);
    // Parking hides the panel but keeps the choice open: the manager remembers the popup and goes
    // on blocking the game update.
    EXPECT_TRUE(Defcon().GetIsHidden());
    EXPECT_EQ(m_Popups->GetHiddenPopup(), EPopups::DEFCON);
    EXPECT_FALSE(Shown(Defcon(), "Panel"));
    EXPECT_TRUE(Shown(Defcon(), "Parked/Button_Show"));
    EXPECT_TRUE(m_Popups->BlockGameUpdate());

    EXPECT_TRUE(Press(Defcon(), "Parked/Button_Show"));
    Step(20);
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::DEFCON);
    EXPECT_FALSE(Defcon().GetIsHidden());
    EXPECT_TRUE(Press(Defcon(), "Panel/Button_Defcon4"));
    EXPECT_TRUE(Press(Defcon(), "Panel/Buttons/Button_Check"));
    ASSERT_EQ(m_Fake.MoveBuffer().size(), 1u);
    // Level 4 is the sole option, so its position is 0; parking has not cost the popup its
    // options.
    EXPECT_EQ(m_Fake.MoveBuffer()[0].position, 0);
}

TEST_F(DefconPopupTest, AResultOpensWithCheckAsAPlainClose)
{
    // No options are offered here: the hint and the display are set by hand before the popup
    // opens. Index 1 is level 2.
    Defcon().SetDefconButtonHint(1, static_cast<uint16_t>(SelectionHint::SELECT_DEFCON_2));
    Defcon().UpdateDisplay(static_cast<int32_t>(game::ECard::DUCKANDCOVER), 2, *m_Controller);
    m_Popups->SetPopup(EPopups::DEFCON);
    Step();
    EXPECT_TRUE(Shown(Defcon(), "Panel/Buttons/Button_Check"));
    Defcon().DefconButtonPressed(1);
    EXPECT_TRUE(Press(Defcon(), "Panel/Buttons/Button_Check"));
    // Even after a press on the hinted level, Check sends no move in this mode.
    EXPECT_TRUE(m_Fake.MoveBuffer().empty());
}

TEST_F(DefconPopupTest, Snapshot)
{
    OfferLevels({ SelectionHint::SELECT_DEFCON_2, SelectionHint::SELECT_DEFCON_3, SelectionHint::SELECT_DEFCON_4,
                  SelectionHint::SELECT_DEFCON_5 });
    // Index 2 is level 3.
    Defcon().DefconButtonPressed(2);
    Step(20);
    Snapshot("popup-defcon");
}

TEST_F(PopupTable, DieRollSnapshot)
{
    auto* dieRoll = m_World.Find("/uGui_HUD/Popups/PopupArea/DieRoll")->GetComponent<popups::ActionPopup_DieRoll>();
    ASSERT_NE(dieRoll, nullptr);
    // The object is found by path and switched on directly, without the popup manager. The first
    // number goes to the blue die and the second to the red.
    dieRoll->DisplayDouble(5, 2, "USA Wins!");
    dieRoll->GetObject()->SetActive(true);
    Step();
    const auto& dice = *dieRoll->m_dice.Get();
    EXPECT_EQ(dice.ShownFace(dice.m_blueDie->GetComponent<platform::ui::Image>()), 5);
    EXPECT_EQ(dice.ShownFace(dice.m_redDie->GetComponent<platform::ui::Image>()), 2);
    Snapshot("popup-dieroll");
}

}
}
