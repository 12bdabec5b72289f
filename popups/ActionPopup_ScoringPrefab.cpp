/*
 * Builds the scoring popup's objects in code and stores handles to them in the fields that
 * ActionPopup_Scoring later fills. Build lays out the panel, the card place and the button row,
 * and calls BuildSide once for each superpower; the two columns differ only in name, position and
 * colour. BuildSide in turn uses AddCountLine for the captioned numbers and AddChips for the
 * country chips. Chips and rows that depend on the region start hidden, and so does the finished
 * popup. The vertical positions are fixed numbers that rely on the slot counts in the header.
 */
#include "popups/ActionPopup_Scoring.h"

#include "motion/KelvorAnimationLocator.h"
#include "popups/PopupKit.h"

namespace popups {

using platform::scene::SceneObject;
using Rect = PopupKit::Rect;

namespace {

constexpr float k_ColumnWidth = 452;
constexpr float k_ChipWidth = 110;
constexpr float k_ChipHeight = 24;
constexpr int k_ChipsPerRow = 4;

// A row of country chips: the flag behind the country's name.
std::vector<CountryFlag> AddChips(SceneObject& parent, const std::string& name, float y, std::size_t count)
{
    // The number of chips is settled here. FillFlags only shows or hides them, so the slot counts
    // are the most countries a list can show.
    std::vector<CountryFlag> chips;
    for (std::size_t i = 0; i < count; ++i) {
        // Chips run left to right, four to a row, with a gap of 2. Chip 5 has remainder 1 and
        // quotient 1, so it sits at x 8 + 112 = 120 and one row down, at y + 26.
        const float x = 8 + static_cast<float>(i % k_ChipsPerRow) * (k_ChipWidth + 2);
        const float row = y + static_cast<float>(i / k_ChipsPerRow) * (k_ChipHeight + 2);
        SceneObject* chip = PopupKit::AddBox(parent, name + std::to_string(i), { x, row, k_ChipWidth, k_ChipHeight });
        CountryFlag flag;
        flag.flagImage = PopupKit::AddImage(*chip, PopupKit::k_Well);
        flag.nameText = PopupKit::AddText(*chip, "Name", { 2, 0, k_ChipWidth - 4, k_ChipHeight }, "", 16);
        chip->SetActive(false);
        chips.push_back(flag);
    }
    return chips;
}

// A caption with the count on its left and the points on its right.
void AddCountLine(SceneObject& parent, const std::string& name, float y, const std::string& caption,
                  platform::scene::Handle<platform::ui::Text>& count,
                  platform::scene::Handle<platform::ui::Text>& points)
{
    using platform::ui::EAlignment;
    count
        = PopupKit::AddText(parent, name + "Count", { 8, y, 44, 28 }, "0", 24, PopupKit::k_Ink, EAlignment::MiddleLeft);
    PopupKit::AddText(parent, name + "Caption", { 52, y, 300, 28 }, caption, 20, PopupKit::k_Dim,
                      EAlignment::MiddleLeft);
    // The box runs from 362 to 444, which leaves the same margin of 8 at the right edge as the
    // count has at the left.
    points = PopupKit::AddText(parent, name + "VP", { k_ColumnWidth - 90, y, 82, 28 }, "0", 24, PopupKit::k_Ink,
                               EAlignment::MiddleRight);
}

// Builds one side's column from top to bottom. Children are placed relative to the column, so the
// same numbers serve both sides.
void BuildSide(SceneObject& root, ActionPopup_Scoring::Side& side, const std::string& name, float x,
               PopupKit::Color face)
{
    using platform::ui::EAlignment;
    SceneObject* column = PopupKit::AddBox(root, name, { x, 76, k_ColumnWidth, 454 });
    PopupKit::AddImage(*column, PopupKit::k_Well);
    SceneObject* header = PopupKit::AddBox(*column, "Header", { 0, 0, k_ColumnWidth, 36 });
    PopupKit::AddImage(*header, face);
    PopupKit::AddText(*header, "Side", { 8, 0, 120, 36 }, name, 24, PopupKit::k_Ink, EAlignment::MiddleLeft);
    side.m_RegionText = PopupKit::AddText(*header, "State", { 130, 0, k_ColumnWidth - 138, 36 }, "", 24,
                                          PopupKit::k_Ink, EAlignment::MiddleRight);

    AddCountLine(*column, "Battleground", 40, "BATTLEGROUNDS", side.m_BattlegroundText, side.m_BattlegroundVPText);
    // Seven chips take two rows, from 70 to 120, just above the next caption at 124. More than
    // eight would run into it.
    side.m_BattlegroundFlags = AddChips(*column, "BattlegroundFlag", 70, ActionPopup_Scoring::k_BattlegroundSlots);
    AddCountLine(*column, "NonBattleground", 124, "OTHER COUNTRIES", side.m_NonBattlegroundText,
                 side.m_NonBattlegroundVPText);
    // Eighteen chips take five rows: 154 + 5 * 26 = 284, exactly where the adjacency box begins.
    // There is room for 20; a sixth row would cover that box.
    side.m_NonBattlegroundFlags
        = AddChips(*column, "NonBattlegroundFlag", 154, ActionPopup_Scoring::k_NonBattlegroundSlots);
    // The adjacency caption, numbers and chips share a box of their own, so that UpdateRegionData
    // can hide them with one call in regions that don't use them.
    SceneObject* adjacent = PopupKit::AddBox(*column, "Adjacent", { 0, 284, k_ColumnWidth, 84 });
    AddCountLine(*adjacent, "Adjacent", 0, "BESIDE THE ENEMY", side.m_AdjacentText, side.m_AdjacentVPText);
    side.m_AdjacentFlags = AddChips(*adjacent, "AdjacentFlag", 30, ActionPopup_Scoring::k_AdjacentSlots);
    side.m_AdjacentBase = adjacent;

    SceneObject* state = PopupKit::AddBox(*column, "State", { 0, 362, k_ColumnWidth, 30 });
    PopupKit::AddText(*state, "Caption", { 52, 0, 300, 30 }, "REGION STANDING", 20, PopupKit::k_Dim,
                      EAlignment::MiddleLeft);
    side.m_RegionVPText = PopupKit::AddText(*state, "VP", { k_ColumnWidth - 90, 0, 82, 30 }, "0", 24, PopupKit::k_Ink,
                                            EAlignment::MiddleRight);
    side.m_PDC_Base = state;
    // This banner has the same rectangle as the standing row above. FillSide shows one or the
    // other, or neither, so the two must not be made visible together.
    SceneObject* europe = PopupKit::AddBox(*column, "EuropeWin", { 0, 362, k_ColumnWidth, 30 });
    PopupKit::AddImage(*europe, PopupKit::k_Warning);
    PopupKit::AddText(*europe, "Text", { 0, 0, k_ColumnWidth, 30 }, "CONTROL OF EUROPE WINS THE GAME", 22);
    europe->SetActive(false);
    side.m_EuropeWin = europe;

    PopupKit::AddText(*column, "TotalCaption", { 52, 392, 300, 30 }, "REGION POINTS", 22, PopupKit::k_Ink,
                      EAlignment::MiddleLeft);
    side.m_FinalText = PopupKit::AddText(*column, "Total", { k_ColumnWidth - 120, 390, 112, 34 }, "0", 28,
                                         PopupKit::k_Ink, EAlignment::MiddleRight);
    // The row fills the last 30 units of the 454-high column. It starts hidden, and
    // UpdateRegionData shows it only for the side with the net gain.
    SceneObject* gain = PopupKit::AddBox(*column, "Net", { 0, 424, k_ColumnWidth, 30 });
    PopupKit::AddImage(*gain, face);
    PopupKit::AddText(*gain, "Caption", { 8, 0, 300, 30 }, name + " GAINS", 22, PopupKit::k_Ink,
                      EAlignment::MiddleLeft);
    side.m_finalVP_Text = PopupKit::AddText(*gain, "Points", { k_ColumnWidth - 120, 0, 112, 30 }, "", 26,
                                            PopupKit::k_Ink, EAlignment::MiddleRight);
    gain->SetActive(false);
    side.m_finalVP_Base = gain;
}

// A mark that stands beside Commit and says what committing means.
SceneObject* AddMark(SceneObject& row, const std::string& name, const std::string& label, PopupKit::Color face)
{
    return PopupKit::AddRowMark(row, name, label, face, 220, 24);
}

}

// Adds the component to the slot first, then connects its fields as the objects are made. The slot
// holds the component; the returned pointer is for the caller's use.
ActionPopup_Scoring* ActionPopup_Scoring::Build(SceneObject& slot)
{
    auto* popup = slot.AddComponent<ActionPopup_Scoring>();
    const PopupKit::Panel panel = PopupKit::AddPanel(slot);
    SceneObject& root = *panel.panel;
    popup->m_titleText = panel.title;
    panel.title->SetFontSize(28);
    // Both badges are made here, and ShowLocalSide later picks the one for the local player's
    // side.
    const PopupKit::SideBadges badges = PopupKit::AddSideBadges(panel, "USSR VIEW", "USA VIEW");
    popup->m_Sides[k_USSR].m_Display = badges.ussr;
    popup->m_Sides[k_USA].m_Display = badges.usa;

    popup->m_cardLocator = PopupKit::AddCardPlace(root, "Card", { 24, 84, 190, 266 });
    popup->m_leftText = PopupKit::AddText(root, "CardName", { 16, 356, 206, 60 }, "", 20, PopupKit::k_Dim);
    SceneObject* winner = PopupKit::AddBox(root, "Winner", { 16, 424, 206, 100 });
    PopupKit::AddImage(*winner, PopupKit::k_Warning);
    // The text names no winner, so it serves either side, and UpdateRegionData only shows or hides
    // the box around it. Which side wins is told by the marks in the button row.
    popup->m_winnerText = PopupKit::AddText(*winner, "Text", { 4, 0, 198, 100 }, "THIS SCORING ENDS THE GAME", 22);
    winner->SetActive(false);
    popup->m_winner = winner;

    BuildSide(root, popup->m_Sides[k_USSR], "USSR", 236, PopupKit::k_USSR);
    // The second column starts at 236 + 452 + 12 = 700, which leaves a gap of 12 between the two.
    BuildSide(root, popup->m_Sides[k_USA], "USA", 236 + k_ColumnWidth + 12, PopupKit::k_USA);

    SceneObject* row = PopupKit::AddButtonRow(root);
    using EAction = PopupKit::EAction;
    popup->m_ActionButton_Cancel
        = PopupKit::AddRowActionButton(*row, *popup, EAction::Cancel, "Cancel", "Cancel", PopupKit::k_CancelFace);
    // The three marks go in between Cancel and Commit. They get no EAction, so unlike the buttons
    // around them they start nothing when pressed.
    popup->m_ActionButton_DefconWarning = AddMark(*row, "DefconWarning", "DEFCON 1!", PopupKit::k_Warning);
    popup->m_ActionButton_VictoryUSSR = AddMark(*row, "VictoryUSSR", "USSR WINS", PopupKit::k_USSR);
    popup->m_ActionButton_VictoryUSA = AddMark(*row, "VictoryUSA", "USA WINS", PopupKit::k_USA);
    popup->m_ActionButton_Commit
        = PopupKit::AddRowActionButton(*row, *popup, EAction::Commit, "Commit", "Score", PopupKit::k_CommitFace);
    popup->m_ActionButton_Check
        = PopupKit::AddRowActionButton(*row, *popup, EAction::Check, "Check", "OK", PopupKit::k_CommitFace);
    // UpdateDisplay sets the visibility of all six through ShowPopupButtons, so the popup can
    // start with none showing.
    popup->HidePopupButtons();
    slot.SetActive(false);
    return popup;
}

}
