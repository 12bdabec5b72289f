/*
 * Shows a realignment roll in one country, first as a table of chances and then as the rolled
 * result. UpdateDisplay reads the country's state from the library, fills the parts common to both
 * views and picks one: Outcomes and ShowOutcomes before the roll, ShowResult after it. Outcomes
 * and ShowResult each work out the loss on their own, so a change to the rule for ties or to the
 * cap on losses must be made in both.
 */
#include "popups/ActionPopup_Realignment.h"

#include "board/Country.h"
#include "board/GenericInfluence.h"
#include "engine/KelvorLib.h"
#include "engine/RecordBuffer.h"
#include "game/KelvorDrovik.h"
#include "motion/KelvorAnimationLocator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "popups/PopupKit.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

namespace popups {

using namespace platform;
using engine::records::EPlayer;
using engine::records::SelectionHint;
using engine::records::GameData::PlayerRealignmentCountryState;

namespace {

// UpdateDisplay also uses this count to index the record's two lists of adjacent countries, so it
// must not exceed their length.
constexpr size_t k_FlagSlots = 6;
// The distance from one outcome column to the next; each group is 6 narrower, which leaves the
// gap.
constexpr float k_ColumnWidth = 104;

}

ActionPopup_Realignment* ActionPopup_Realignment::Build(scene::SceneObject& slot)
{
    auto* popup = slot.AddComponent<ActionPopup_Realignment>();
    scene::SceneObject& root = popup->BuildPanel(slot, "BY USSR", "BY US");

    // Each side's modifier with the adjacent countries it controls, on its own side of the country.
    popup->m_leftText = PopupKit::AddValueField(root, "USModifier", { 24, 78, 378, 90 }, "US ROLL MODIFIER");
    popup->m_USAflags.Build(root, "USFlags", { 24, 174, 378, 154 }, k_FlagSlots);
    popup->m_rightText = PopupKit::AddValueField(root, "USSRModifier", { 798, 78, 378, 90 }, "USSR ROLL MODIFIER");
    popup->m_USSRflags.Build(root, "USSRFlags", { 798, 174, 378, 154 }, k_FlagSlots);
    popup->m_centerCountryLocator
        = PopupKit::AddCountryPlace(root, "Before", { 418, 78, 364, 166 }, "BEFORE THE REALIGNMENT");
    // The four places start at 418, 510, 602 and 694, and the last ends at 782, level with the
    // country box above.
    for (int i = 0; i < 4; ++i)
        popup->m_affectingCards.m_locators.emplace_back(PopupKit::AddCardPlace(
            root, "AffectingCard" + std::to_string(i), { 418 + static_cast<float>(i) * 92, 254, 88, 50 }, false));

    // Below: the outcome table before the roll, the dice and the country after it.
    scene::SceneObject* preview = PopupKit::AddBox(root, "Preview", { 24, 336, 1152, 190 });
    PopupKit::AddImage(*preview, PopupKit::k_Well);
    PopupKit::AddText(*preview, "Caption", { 0, 6, 1152, 28 }, "OUTCOMES OVER THE 36 PAIRS OF DICE", 20,
                      PopupKit::k_Dim);
    for (size_t row = 0; row < k_OutcomeRows; ++row) {
        // Centres the whole set of columns in the 1152 wide box, whatever the number of rows.
        const float x = (1152 - k_ColumnWidth * k_OutcomeRows) / 2 + static_cast<float>(row) * k_ColumnWidth;
        scene::SceneObject* group
            = PopupKit::AddBox(*preview, "Outcome" + std::to_string(row), { x, 40, k_ColumnWidth - 6, 146 });
        ProbabilityResult& entry = popup->m_rolls[row];
        entry.group = group;
        entry.influenceDisplay = PopupKit::AddInfluenceMarker(*group, "Influence", { 19, 6, 60, 60 });
        entry.text = PopupKit::AddText(*group, "Chance", { 0, 80, k_ColumnWidth - 6, 40 }, "", 26);
        group->SetActive(false);
    }
    popup->m_rightSidePreview = preview;

    // Takes the same rectangle as the preview, so only one of the two may be visible at a time.
    scene::SceneObject* result = PopupKit::AddBox(root, "Result", { 24, 336, 1152, 190 });
    PopupKit::AddImage(*result, PopupKit::k_Well);
    // The captions are centred at 201 and 339, both 69 from the middle of the 540 wide dice box.
    PopupKit::AddText(*result, "USCaption", { 101, 6, 200, 26 }, "US", 22, PopupKit::k_Dim);
    PopupKit::AddText(*result, "USSRCaption", { 239, 6, 200, 26 }, "USSR", 22, PopupKit::k_Dim);
    popup->m_dice = DiceDisplay::Build(*result, "Dice", { 0, 30, 540, 160 });
    popup->m_rightCountryLocator
        = PopupKit::AddCountryPlace(*result, "After", { 640, 0, 512, 190 }, "AFTER THE REALIGNMENT");
    popup->m_rightSideResult = result;

    popup->m_buttons.Build(*PopupKit::AddButtonRow(root), *popup, "Roll Dice");
    // Only the result starts hidden; the preview remains active inside the inactive slot.
    result->SetActive(false);
    slot.SetActive(false);
    return popup;
}

// Groups the 36 pairs of dice by what they cost. With a US modifier of 1, a USSR modifier of 0,
// and influence of 2 for the US and 3 for the USSR, the US loses 2 in 6 pairs and 1 in 4, nothing
// changes in 5, and the USSR loses 1 in 6, 2 in 5 and 3 in 10, which adds up to 36.
std::vector<ActionPopup_Realignment::ProbRes>
ActionPopup_Realignment::Outcomes(int32_t usMod, int32_t ussrMod, int32_t usInfluence, int32_t ussrInfluence)
{
    std::vector<ProbRes> outcomes;
    // Only the difference between the dice matters, so j runs over the US die minus the USSR die.
    // A difference j occurs in 6 - |j| pairs: 6 for equal dice, 1 for a difference of 5.
    for (int32_t j = -5; j <= 5; ++j) {
        const int32_t pairs = 6 - std::abs(j);
        // The difference is credited to the side that rolled higher and the other side gets 0,
        // which gives the same margin as the real dice.
        const int32_t usSide = usMod + std::max(j, 0);
        const int32_t ussrSide = ussrMod + std::max(-j, 0);
        // A tie leaves the realignment with the US as the side that loses nothing.
        const bool bUSLoses = usSide <= ussrSide;
        // A side can't lose more than it has, so a margin of 4 against 2 influence costs 2, and a
        // side with none loses 0.
        const int32_t loss
            = bUSLoses ? std::min(ussrSide - usSide, usInfluence) : std::min(usSide - ussrSide, ussrInfluence);
        // Rows without a loss are merged whichever side rolled lower, since nothing changes either
        // way. If neither side has influence, all 36 pairs end up in one row.
        const auto same = std::find_if(outcomes.begin(), outcomes.end(), [&](const ProbRes& row) {
            return row.infLost == loss && (loss == 0 || row.bDisplayUSA == bUSLoses);
        });
        if (same != outcomes.end())
            same->chances += pairs;
        else
            outcomes.push_back({ pairs, bUSLoses, loss });
    }
    // SortProbabilities gives a negative number when the first row belongs in front; the test
    // against 0 turns that into the ordering the sort needs. Rows that compare equal keep the
    // order in which j produced them.
    std::stable_sort(outcomes.begin(), outcomes.end(),
                     [](const ProbRes& a, const ProbRes& b) { return SortProbabilities(a, b) < 0; });
    return outcomes;
}

// Takes a number of pairs out of 36, not a percentage: 5 gives 13.9% and 36 gives 100.0%.
std::string ActionPopup_Realignment::ChanceText(int32_t chances)
{
    const auto percent = static_cast<float>(static_cast<double>(chances) / 36.0 * 100.0);
    return fmt::format("{:.1f}%", percent);
}

// Leaves the displayed parts as they are when there is no player or the library returns no state.
void ActionPopup_Realignment::UpdateDisplay(int32_t currentPlayerID, int32_t countryDefIndex,
                                            game::KelvorDrovik& controller)
{
    if (currentPlayerID == -1)
        return;
    // Stored before the query, so the selected country changes even if the library then returns
    // nothing.
    m_SelectedCountry = static_cast<uint16_t>(countryDefIndex);
    engine::RecordBuffer buffer(k_maxDataSize);
    if (engine::KelvorLib::GetGamePlayerRealignmentCountryState(currentPlayerID, countryDefIndex, buffer.Data(),
                                                                buffer.Size())
        == 0)
        return;
    const auto record = buffer.Read<PlayerRealignmentCountryState>();

    // A die that has not been rolled reads 0, so both must be nonzero before the result view is
    // used.
    const bool bResult = record.realign_die_result_usa != 0 && record.realign_die_result_ussr != 0;
    ShowPopupButtons(bResult, engine::KelvorLib::GetPendingDefconLevel(currentPlayerID) < 2);
    const EPlayer realigner = PopupTable::SideOf(&controller, record.realign_player_index);
    const bool bRealignerUSA = realigner == EPlayer::US;
    // This sound is skipped only for the result of the local side's own realignment. ShowResult
    // plays a success or failure sound in every case.
    if (!bResult || realigner != PopupTable::LocalSide())
        PopupTable::PlaySound(&controller, game::SoundEffects::Realignment);

    ShowSubject(bRealignerUSA, k_TitlePrefix);
    // Influence goes in with the USSR first and the US second, the opposite of the order Outcomes
    // takes.
    ShowCountryCopy(m_countryBefore, m_centerCountryLocator.Get(), record.realign_country_before_influence_ussr,
                    record.realign_country_before_influence_usa);

    for (size_t i = 0; i < k_FlagSlots; ++i) {
        // Handles the same slot for both sides. An id of 0 marks an empty slot, which has to be
        // hidden explicitly because an earlier country may have left a flag there.
        for (auto [flags, ids] : { std::pair { &m_USAflags, &record.realign_adjacent_control_usa },
                                   std::pair { &m_USSRflags, &record.realign_adjacent_control_ussr } }) {
            if ((*ids)[i] != 0)
                flags->Show(i, (*ids)[i]);
            else
                flags->Hide(i);
        }
    }

    // Each side's modifier is its adjustment plus its bonus, and this sum serves the text, the
    // chances and the result alike.
    const int32_t usMod = record.realign_die_roll_adjust_usa + record.realign_die_roll_bonus_usa;
    const int32_t ussrMod = record.realign_die_roll_adjust_ussr + record.realign_die_roll_bonus_ussr;
    PopupKit::SetText(m_leftText, PopupKit::Signed(usMod));
    PopupKit::SetText(m_rightText, PopupKit::Signed(ussrMod));
    m_affectingCards.Show(&controller, record.realign_die_roll_adjust_count, record.realign_die_roll_adjust_id);

    PopupKit::SetShown(m_rightSidePreview.Get(), !bResult);
    PopupKit::SetShown(m_rightSideResult.Get(), bResult);
    if (bResult)
        ShowResult(controller, record, usMod, ussrMod, bRealignerUSA);
    else
        ShowOutcomes(Outcomes(usMod, ussrMod, record.realign_country_before_influence_usa,
                              record.realign_country_before_influence_ussr));
}

// Walks over all the display rows and not just the outcomes, so rows left from a longer table are
// hidden again.
void ActionPopup_Realignment::ShowOutcomes(const std::vector<ProbRes>& outcomes)
{
    for (size_t k = 0; k < m_rolls.size(); ++k) {
        const ProbabilityResult& row = m_rolls[k];
        const bool bShown = k < outcomes.size() && outcomes[k].chances != 0;
        PopupKit::SetShown(row.group.Get(), bShown);
        if (!bShown)
            continue;
        const ProbRes& outcome = outcomes[k];
        PopupKit::SetText(row.text, ChanceText(outcome.chances));
        board::GenericInfluence* marker = row.influenceDisplay.Get();
        if (!marker)
            continue;
        // Zero is tested first because a merged row without a loss no longer says anything about a
        // side. Losses are shown as negative numbers, so a loss of 2 appears as -2.
        if (outcome.infLost == 0)
            marker->SetZeroInfluence();
        else if (outcome.bDisplayUSA)
            marker->SetInfluenceUSA(-outcome.infLost, false);
        else
            marker->SetInfluenceUSSR(-outcome.infLost, false);
    }
}

// The margin m is the US total minus the USSR total, and a tie counts against the US as in
// Outcomes. With dice of 3 for the US and 5 for the USSR and a US modifier of 1, m is 3 + 1 - 5 =
// -1, so a US influence of 2 drops to 1.
void ActionPopup_Realignment::ShowResult(game::KelvorDrovik& controller, const PlayerRealignmentCountryState& record,
                                         int32_t usMod, int32_t ussrMod, bool bRealignerUSA)
{
    const int32_t m = record.realign_die_result_usa + usMod - record.realign_die_result_ussr - ussrMod;
    const bool bUSLoses = m < 1;
    const int32_t us = record.realign_country_before_influence_usa;
    const int32_t ussr = record.realign_country_before_influence_ussr;
    const int32_t loss = std::min(std::abs(m), bUSLoses ? us : ussr);
    ShowCountryCopy(m_countryAfter, m_rightCountryLocator.Get(), bUSLoses ? ussr : std::max(0, ussr - loss),
                    bUSLoses ? std::max(0, us - loss) : us);
    // These values stand when nothing is lost, so a roll without effect sounds like a failure for
    // either side.
    std::string message = "NO CHANGE";
    game::SoundEffects sound = game::SoundEffects::DieRollFailure;
    if (loss != 0) {
        message = (bUSLoses ? "USA LOSES " : "USSR LOSES ") + std::to_string(loss);
        // It is a success when the side that loses is not the one realigning: a US loss is a
        // success if the USSR realigned.
        sound = bUSLoses != bRealignerUSA ? game::SoundEffects::DieRollSuccess : game::SoundEffects::DieRollFailure;
    }
    if (DiceDisplay* dice = m_dice.Get())
        dice->DisplayDouble(record.realign_die_result_usa, record.realign_die_result_ussr, message);
    PopupTable::PlaySound(&controller, sound);
}

void ActionPopup_Realignment::DisplayDouble(int32_t dieResultUS, int32_t dieResultUSSR)
{
    // The dice display takes the message along with the dice, so the current text is passed back
    // in to keep it; without a message field it becomes empty.
    if (DiceDisplay* dice = m_dice.Get())
        dice->DisplayDouble(dieResultUS, dieResultUSSR, dice->m_message ? dice->m_message->GetText() : std::string());
}

void ActionPopup_Realignment::DisplaySingle(int32_t dieResult, bool bIsUSA, const std::string& message)
{
    if (DiceDisplay* dice = m_dice.Get())
        dice->DisplaySingle(dieResult, bIsUSA, message);
}

// The affecting cards belong to this class, so they are released here before the base class resets
// the parts it shares with other country rolls.
void ActionPopup_Realignment::Reset()
{
    m_affectingCards.Reset();
    CountryRollPopup::Reset();
}

void ActionPopup_Realignment::HandleTutorialFlags(uint32_t tutorialFlags)
{
    m_buttons.ApplyTutorialFlags(tutorialFlags, false);
}

}
