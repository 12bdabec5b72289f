/*
 * Fills the coup popup from the engine's PlayerCoupCountryState record and turns its buttons into
 * choices among the offered options. Build lays out the scene once; UpdateDisplay then reads the
 * record and shows one of three areas: six previewed rolls, a single result, or a first and a
 * final die. The sums share one base, the operations value less the target, to which a die is
 * added. What lies above zero is the margin, taken from the defender's influence first and then
 * added to the attacker's. The reroll and accept hints in GameOptions decide both which buttons
 * appear and what a press does.
 */
#include "popups/ActionPopup_Coup.h"

#include "board/Country.h"
#include "board/GenericInfluence.h"
#include "engine/KelvorLib.h"
#include "engine/RecordBuffer.h"
#include "game/GameOptions.h"
#include "game/IAchievementManagerWrapper.h"
#include "game/KelvorDrovik.h"
#include "game/PopupManager.h"
#include "motion/KelvorAnimationLocator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "popups/PopupKit.h"

#include <algorithm>

namespace popups {

using namespace platform;
using engine::records::EPlayer;
using engine::records::SelectionHint;
using engine::records::GameData::PlayerCoupCountryState;
using Rect = PopupKit::Rect;

namespace {

// The face size from which Build works out the box of each preview die and centres it in its
// 146-wide cell.
constexpr float k_FaceWidth = 88;

// A margin of exactly 0 fails. Callers pass the sum before it is clamped: with a base of -1, a die
// of 1 gives 0 and fails, while a die of 2 gives 1 and succeeds.
const char* Outcome(int32_t margin)
{
    return margin > 0 ? PopupKit::k_Success : PopupKit::k_Failure;
}

}

// Creates the component in the slot, then the child objects, and stores a handle to each one that
// later updates need. Coordinates are relative to the parent box, so children of the result and
// reroll areas start again from 0, 0.
ActionPopup_Coup* ActionPopup_Coup::Build(scene::SceneObject& slot)
{
    auto* popup = slot.AddComponent<ActionPopup_Coup>();
    scene::SceneObject& root = popup->BuildPanel(slot, "USSR COUP", "US COUP");

    // Left: the card that pays for the coup and the cards that change its value.
    PopupKit::AddText(root, "CardCaption", { 24, 78, 200, 26 }, "CARD", 20, PopupKit::k_Dim);
    popup->m_cardLocator = PopupKit::AddCardPlace(root, "Card", { 34, 108, 180, 252 });
    PopupKit::AddText(root, "AffectingCaption", { 24, 372, 200, 26 }, "MODIFIERS", 20, PopupKit::k_Dim);
    // Two by two: i % 2 picks the column and i / 2 the row, so card 3 lands at x 24 + 104 = 128
    // and y 402 + 58 = 460.
    for (int i = 0; i < 4; ++i)
        popup->m_affectingCards.m_locators.emplace_back(PopupKit::AddCardPlace(
            root, "AffectingCard" + std::to_string(i),
            { 24 + static_cast<float>(i % 2) * 104, 402 + static_cast<float>(i / 2) * 58, 96, 54 }, false));

    // Middle: the three numbers, the country before and the DEFCON line.
    popup->m_leftText = PopupKit::AddValueField(root, "Operations", { 244, 78, 140, 100 }, "OPS VALUE");
    popup->m_centerText = PopupKit::AddValueField(root, "Target", { 394, 78, 140, 100 }, "TARGET");
    popup->m_rightText = PopupKit::AddValueField(root, "MilOps", { 544, 78, 140, 100 }, "MIL OPS");
    popup->m_centerCountryLocator
        = PopupKit::AddCountryPlace(root, "Before", { 244, 190, 440, 150 }, "BEFORE THE COUP");
    // The text is left empty here and the box stays a separate handle, because UpdateDisplay
    // writes line and colour together from DescribeDefcon.
    scene::SceneObject* defcon = PopupKit::AddBox(root, "Defcon", { 244, 350, 440, 170 });
    PopupKit::AddImage(*defcon, PopupKit::k_Well);
    popup->m_defconText = PopupKit::AddText(*defcon, "Text", { 8, 4, 424, 162 }, "", 26);
    popup->m_defcon = defcon;

    // Right: the six outcomes before the roll, or the result.
    scene::SceneObject* preview = PopupKit::AddBox(root, "Preview", { 700, 78, 476, 442 });
    PopupKit::AddImage(*preview, PopupKit::k_Well);
    PopupKit::AddText(*preview, "Caption", { 0, 8, 476, 30 }, "INFLUENCE AFTER A ROLL OF", 22, PopupKit::k_Dim);
    // Three faces to a row. Face 5 gives column 10 + 1 * 155 = 165 and row 52 + 1 * 194 = 246.
    // Faces count from 1 but the arrays from 0, hence the face - 1 in each index.
    for (int face = 1; face <= 6; ++face) {
        const float column = 10 + static_cast<float>((face - 1) % 3) * 155;
        const float row = 52 + static_cast<float>((face - 1) / 3) * 194;
        scene::SceneObject* cell = PopupKit::AddBox(*preview, "Face" + std::to_string(face), { column, row, 146, 184 });
        // The die's box is 22 wider than the face, so its left edge moves back by 11 to stay
        // centred: (146 - 88) / 2 - 11 = 18, and 18 + 110 + 18 = 146.
        DiceDisplay* die
            = DiceDisplay::Build(*cell, "Die", { (146 - k_FaceWidth) / 2 - 11, 0, k_FaceWidth + 22, k_FaceWidth + 4 });
        die->GetObject()->SetLocalScale({ 0.8f, 0.8f, 1 });
        popup->m_previewDice[static_cast<size_t>(face - 1)] = die;
        popup->m_rolls[static_cast<size_t>(face - 1)]
            = PopupKit::AddInfluenceMarker(*cell, "Influence", { 43, 110, 60, 60 });
    }
    popup->m_rightSidePreview = preview;

    // The result and reroll areas have the same rectangle as the preview, so exactly one of the
    // three may be shown at a time; UpdateDisplay sets all three in each of its branches.
    scene::SceneObject* result = PopupKit::AddBox(root, "Result", { 700, 78, 476, 442 });
    popup->m_DisplayResultCountryLocator
        = PopupKit::AddCountryPlace(*result, "After", { 0, 0, 476, 190 }, "AFTER THE COUP");
    popup->m_DisplayResultDie = DiceDisplay::Build(*result, "Die", { 0, 210, 476, 190 });
    popup->m_DisplayResult = result;

    // This area holds two dice side by side, each half of the 476 width, where the result area has
    // one across the whole width.
    scene::SceneObject* reroll = PopupKit::AddBox(root, "Reroll", { 700, 78, 476, 442 });
    popup->m_DisplayRerollCountryLocator
        = PopupKit::AddCountryPlace(*reroll, "After", { 0, 0, 476, 190 }, "AFTER THE COUP");
    PopupKit::AddText(*reroll, "FirstCaption", { 0, 200, 238, 28 }, "FIRST ROLL", 20, PopupKit::k_Dim);
    PopupKit::AddText(*reroll, "FinalCaption", { 238, 200, 238, 28 }, "FINAL ROLL", 20, PopupKit::k_Dim);
    popup->m_DisplayRerollFirstDie = DiceDisplay::Build(*reroll, "FirstDie", { 0, 232, 238, 190 });
    popup->m_DisplayRerollFinalDie = DiceDisplay::Build(*reroll, "FinalDie", { 238, 232, 238, 190 });
    popup->m_DisplayReroll = reroll;

    // The buttons, each forwarded by the registry to the active popup.
    scene::SceneObject* row = PopupKit::AddButtonRow(root);
    const Rect button { 0, 0, PopupKit::k_ButtonWidth, PopupKit::k_ButtonHeight };
    // The row must be built before the next step, which hangs a caption on its Roll button.
    popup->m_buttons.Build(*row, *popup, "Roll Die");
    // The caption is a child of the Roll button and sits just above it: it starts at -30 and is 28
    // high, which leaves a gap of 2. The handle keeps the caption's object, so it can be shown and
    // hidden apart from the button.
    popup->m_ActionButton_RerollCoup = PopupKit::AddText(*popup->m_buttons.m_roll->GetObject(), "RerollCaption",
                                                         { 0, -30, button.width, 28 }, "ROLL AGAIN?", 20)
                                           ->GetObject();
    popup->m_ActionButton_Commit = PopupKit::AddActionButton(*row, *popup, PopupKit::EAction::Commit, "Commit", button,
                                                             "Accept", PopupKit::k_CommitFace);
    popup->m_ActionButton_AcceptCoup = PopupKit::AddText(*popup->m_ActionButton_Commit->GetObject(), "AcceptCaption",
                                                         { 0, -30, button.width, 28 }, "KEEP THE RESULT?", 20)
                                           ->GetObject();
    // The popup starts with no button showing and its slot inactive, so nothing appears until it
    // is opened.
    popup->HidePopupButtons();
    slot.SetActive(false);
    return popup;
}

// Margin is expected to be 0 or more, as the callers clamp it. With attacker 1 and defender 2, a
// margin of 5 clears the 2 and adds the other 3, giving {4, 0}; a margin of 1 gives {1, 1}. An
// exact match, margin 2, takes the second return and gives {1, 0}.
std::array<int32_t, 2> ActionPopup_Coup::InfluenceAfter(int32_t attacker, int32_t defender, int32_t margin)
{
    if (defender < margin)
        return { attacker + margin - defender, 0 };
    return { attacker, defender - margin };
}

// Checks the cases in order of weight: the Cuban Missile Crisis, then a coup that leaves DEFCON
// alone, then one that lowers it. The text follows the record's current level, while the warning
// flag also looks at pendingDefcon, so the warning can show even when the text names no loser.
ActionPopup_Coup::DefconLine ActionPopup_Coup::DescribeDefcon(const PlayerCoupCountryState& coup, bool bAttackerUSA,
                                                              bool bPhasingUSA, int32_t pendingDefcon)
{
    // This case comes first because it settles the game whatever the DEFCON numbers are. The loser
    // named is the side making the coup, unlike the phasing side named further down.
    if (coup.coup_cuban_missile_crisis != 0)
        return { std::string("WARNING!\nCuban Missile Crisis!\n") + (bAttackerUSA ? "US" : "USSR")
                     + " will Lose the Game!\n",
                 k_DefconDanger, true };
    // Without a degradation the text stays calm, yet the warning still shows if the pending level
    // is already below 2.
    if (coup.coup_degrade_defcon < 1)
        return { "DEFCON Status\nwill remain at " + std::to_string(coup.coup_current_defcon), k_DefconCalm,
                 pendingDefcon < 2 };
    // The pending level is that of the move so far, before this coup is chosen: the coup's own
    // degradation follows its roll, so it is subtracted here.
    const int32_t after = coup.coup_current_defcon - coup.coup_degrade_defcon;
    // With a current level of 3 and a degradation of 1 the text says 2. A pending level of 3 gives
    // 3 - 1 = 2 and no warning; a pending level of 2 gives 1 and sets it.
    DefconLine line { "DEFCON Status\nwill degrade to " + std::to_string(after) + "!", k_DefconDanger,
                      pendingDefcon - coup.coup_degrade_defcon < 2 };
    // From a current level of 2 a degradation of 1 leads to 1, so the line names the phasing side
    // as the loser, which need not be the side making the coup. The warning is set here whatever
    // the pending level is.
    if (after < 2) {
        line.text += std::string("\n") + (bPhasingUSA ? "US" : "USSR") + " will Lose the Game!\n";
        line.bWarning = true;
    }
    return line;
}

// A rollResult of 0 means the die has not been rolled yet. The method can be called again for the
// same coup with the result, and then the earlier copies and areas are replaced by the new ones.
void ActionPopup_Coup::UpdateDisplay(int32_t currentPlayerID, int32_t countryDefIndex, int32_t rollResult)
{
    m_SelectedCountry = static_cast<uint16_t>(countryDefIndex);
    game::KelvorDrovik* controller = PopupTable::FindController(*GetObject());
    // Player -1 has no record to read, so only the buttons are brought up to date, without a
    // warning, and the earlier contents stay as they are.
    if (currentPlayerID == -1) {
        ShowPopupButtons(rollResult != 0, false);
        return;
    }

    engine::RecordBuffer buffer(k_maxDataSize);
    engine::KelvorLib::GetGamePlayerCoupCountryState(currentPlayerID, countryDefIndex, buffer.Data(), buffer.Size());
    const auto coup = buffer.Read<PlayerCoupCountryState>();
    const EPlayer attacker = PopupTable::SideOf(controller, coup.coup_player_index);
    const bool bAttackerUSA = attacker == EPlayer::US;

    // The coup sound goes with the preview. For a coup by the other side it is played with the
    // result as well.
    if (rollResult == 0 || attacker != PopupTable::LocalSide())
        PopupTable::PlaySound(controller, game::SoundEffects::Coup);

    ShowSubject(bAttackerUSA, k_TitlePrefix);

    m_playedCard.Set(PopupTable::CreateCardCopy(controller, coup.coup_source_card_id, m_cardLocator.Get()));
    // The operations value shown already includes the bonus and the die roll adjustment, so it is
    // the number the target is taken from: 3 points, no bonus and an adjustment of -1 read as 2.
    PopupKit::SetText(
        m_leftText,
        std::to_string(coup.coup_operations_points + coup.coup_operations_bonus + coup.coup_die_roll_adjust));
    m_affectingCards.Show(controller, coup.coup_operations_adjust_count, coup.coup_operations_adjust_id);

    if (board::Country* before
        = ShowCountryCopy(m_countryBefore, m_centerCountryLocator.Get(), coup.coup_country_before_influence_ussr,
                          coup.coup_country_before_influence_usa))
        before->SetStabilityValue(coup.coup_country_stability);
    PopupKit::SetText(m_centerText, std::to_string(coup.coup_stability_target));
    PopupKit::SetText(m_rightText, std::to_string(coup.coup_gain_military_ops));

    // What the coup comes to before the die. Operations 3 against a target of 4 give -1, so a roll
    // of 5 has a margin of 4.
    const int32_t base = coup.coup_operations_bonus + coup.coup_die_roll_adjust + coup.coup_operations_points
        - coup.coup_stability_target;
    // Clamped at 0 because a failed coup must leave the influence as it was; a negative margin
    // would add to the defender's. The preview does not use this value and works out a margin for
    // each face.
    const int32_t margin = std::max(0, base + rollResult);
    // Tested before rollResult, since a reroll also comes with a result and would otherwise show
    // only one die. A nonzero coup_die_reroll is the value shown as the first roll, with
    // coup_die_result as the final one.
    if (coup.coup_die_reroll != 0) {
        PopupKit::SetShown(m_rightSidePreview.Get(), false);
        PopupKit::SetShown(m_DisplayReroll.Get(), true);
        PopupKit::SetShown(m_DisplayResult.Get(), false);
        ShowCountryAfter(m_DisplayRerollCountryLocator.Get(), coup, bAttackerUSA, margin);
        UpdateRerollDie(coup.coup_die_reroll, coup.coup_die_result, bAttackerUSA, Outcome(base + coup.coup_die_reroll),
                        Outcome(base + coup.coup_die_result));
        // The sound follows the final die alone, even when the first roll had the opposite
        // outcome.
        PopupTable::PlaySound(controller,
                              base + coup.coup_die_result > 0 ? game::SoundEffects::DieRollSuccess
                                                              : game::SoundEffects::DieRollFailure);
    } else if (rollResult != 0) {
        PopupKit::SetShown(m_rightSidePreview.Get(), false);
        PopupKit::SetShown(m_DisplayResult.Get(), true);
        PopupKit::SetShown(m_DisplayReroll.Get(), false);
        ShowCountryAfter(m_DisplayResultCountryLocator.Get(), coup, bAttackerUSA, margin);
        UpdateResultDie(coup.coup_die_result, bAttackerUSA, Outcome(base + coup.coup_die_result));
        PopupTable::PlaySound(controller,
                              base + coup.coup_die_result > 0 ? game::SoundEffects::DieRollSuccess
                                                              : game::SoundEffects::DieRollFailure);
    } else {
        PopupKit::SetShown(m_rightSidePreview.Get(), true);
        PopupKit::SetShown(m_DisplayResult.Get(), false);
        PopupKit::SetShown(m_DisplayReroll.Get(), false);
        ShowPreview(coup, bAttackerUSA, base);
    }

    const bool bPhasingUSA = PopupTable::SideOf(controller, coup.coup_phasing_player) == EPlayer::US;
    // The pending level is asked from the library and is not part of the record, so it is passed
    // in beside it.
    const DefconLine line
        = DescribeDefcon(coup, bAttackerUSA, bPhasingUSA, engine::KelvorLib::GetPendingDefconLevel(currentPlayerID));
    if (ui::Text* text = m_defconText.Get()) {
        text->SetColor(line.color);
        text->SetText(line.text);
    }
    PopupKit::SetShown(m_defcon.Get(), true);
    ShowPopupButtons(rollResult != 0, line.bWarning);
}

// Shows the country with its influence after the margin. The sums are made as attacker and
// defender, then turned back into the USSR, USA order that ShowCountryCopy takes.
void ActionPopup_Coup::ShowCountryAfter(scene::SceneObject* place, const PlayerCoupCountryState& coup,
                                        bool bAttackerUSA, int32_t margin)
{
    const int32_t ussr = coup.coup_country_before_influence_ussr;
    const int32_t us = coup.coup_country_before_influence_usa;
    const auto [attacker, defender] = InfluenceAfter(bAttackerUSA ? us : ussr, bAttackerUSA ? ussr : us, margin);
    if (board::Country* after = ShowCountryCopy(m_countryAfter, place, bAttackerUSA ? defender : attacker,
                                                bAttackerUSA ? attacker : defender))
        after->SetStabilityValue(coup.coup_country_stability);
}

// Sets a die and a marker for each face. A marker holds one side's influence only, so the side
// that matters after that roll is chosen. Example with base -1, attacker 1, defender 2 and
// stability 2: face 3 has margin 2 and shows the defender at 0; face 6 has margin 5 and shows the
// attacker at 1 + 5 - 2 = 4.
void ActionPopup_Coup::ShowPreview(const PlayerCoupCountryState& coup, bool bAttackerUSA, int32_t base)
{
    const int32_t attacker
        = bAttackerUSA ? coup.coup_country_before_influence_usa : coup.coup_country_before_influence_ussr;
    const int32_t defender
        = bAttackerUSA ? coup.coup_country_before_influence_ussr : coup.coup_country_before_influence_usa;
    const int32_t stability = coup.coup_country_stability;
    for (int32_t face = 1; face <= 6; ++face) {
        if (DiceDisplay* die = m_previewDice[static_cast<size_t>(face - 1)].Get())
            die->DisplaySingle(face, bAttackerUSA, "");
        board::GenericInfluence* marker = m_rolls[static_cast<size_t>(face - 1)].Get();
        if (!marker)
            continue;
        const int32_t margin = std::max(0, base + face);
        // The side shown is the attacker once the defender's influence is gone, else the defender.
        const bool bShowAttacker = defender < margin;
        const int32_t shown = bShowAttacker ? attacker + margin - defender : defender - margin;
        // Control means leading by at least the stability. When the attacker is shown the defender
        // has 0, so the attacker's total is the lead; otherwise the attacker's influence is
        // subtracted first.
        const bool bControl = bShowAttacker ? shown >= stability : shown - attacker >= stability;
        if (bShowAttacker == bAttackerUSA)
            marker->SetInfluenceUSA(shown, bControl);
        else
            marker->SetInfluenceUSSR(shown, bControl);
    }
}

// Accept is offered only together with a reroll, and a reroll only with a result. The shared row
// is set first and its Roll and Check buttons are then overridden, so the order of these calls
// matters.
void ActionPopup_Coup::ShowPopupButtons(bool bIsResult, bool bDefconWarning)
{
    const bool bRerollOffered = bIsResult && game::GameOptions::IsSelectableHint(SelectionHint::SELECT_COUP_REROLL);
    const bool bAcceptOffered
        = bRerollOffered && game::GameOptions::IsSelectableHint(SelectionHint::SELECT_COUP_ACCEPT);
    m_buttons.Show(bIsResult, bDefconWarning);
    // The reroll choice takes Roll again in the place of Check.
    PopupKit::ShowButton(m_buttons.m_roll, !bIsResult || bRerollOffered);
    // Check is held back while a reroll is on offer, so the player has to answer through Reroll
    // or, when offered, Accept.
    PopupKit::ShowButton(m_buttons.m_check, bIsResult && !bRerollOffered);
    PopupKit::SetShown(m_ActionButton_RerollCoup.Get(), bRerollOffered);
    PopupKit::ShowButton(m_ActionButton_Commit, bAcceptOffered);
    PopupKit::SetShown(m_ActionButton_AcceptCoup.Get(), bAcceptOffered);
    if (ui::Button* roll = m_buttons.m_roll.Get())
        if (ui::Text* label = PopupKit::ButtonLabel(*roll))
            label->SetText(bIsResult ? "Reroll" : "Roll Die");
}

void ActionPopup_Coup::HidePopupButtons()
{
    m_buttons.Hide();
    PopupKit::ShowButton(m_ActionButton_Commit, false);
    for (const auto* object : { &m_ActionButton_RerollCoup, &m_ActionButton_AcceptCoup })
        PopupKit::SetShown(object->Get(), false);
}

void ActionPopup_Coup::UpdateResultDie(int32_t dieResult, bool bIsUSA, const std::string& message)
{
    if (DiceDisplay* die = m_DisplayResultDie.Get())
        die->DisplaySingle(dieResult, bIsUSA, message);
}

void ActionPopup_Coup::UpdateRerollDie(int32_t firstDie, int32_t finalDie, bool bIsUSA, const std::string& firstMessage,
                                       const std::string& finalMessage)
{
    if (DiceDisplay* die = m_DisplayRerollFirstDie.Get())
        die->DisplaySingle(firstDie, bIsUSA, firstMessage);
    if (DiceDisplay* die = m_DisplayRerollFinalDie.Get())
        die->DisplaySingle(finalDie, bIsUSA, finalMessage);
}

// Lets go of the played card's copy and of the modifying cards; the country copies are left to the
// base class.
void ActionPopup_Coup::ReturnCard()
{
    m_playedCard.Reset();
    m_affectingCards.Reset();
}

void ActionPopup_Coup::Reset()
{
    ReturnCard();
    CountryRollPopup::Reset();
}

void ActionPopup_Coup::HandleTutorialFlags(uint32_t tutorialFlags)
{
    m_buttons.ApplyTutorialFlags(tutorialFlags, true);
}

// One button serves two moments. When a reroll is selectable the press chooses it and closes the
// popup, and the return keeps the base class from treating the same press as the first roll.
void ActionPopup_Coup::OnActionButtonRoll()
{
    if (game::GameOptions::IsSelectableHint(SelectionHint::SELECT_COUP_REROLL)) {
        game::GameOptions::SelectOptionByHint(SelectionHint::SELECT_COUP_REROLL);
        PopupKit::Close(*this);
        return;
    }
    CountryRollPopup::OnActionButtonRoll();
}

// Accepting the result ends the move: the option is selected first, so that the commit which
// follows includes it, and then the waiting message and the queued achievements are handled. If
// the option is no longer selectable, the press only closes the popup.
void ActionPopup_Coup::OnActionButtonCommit()
{
    if (game::GameOptions::IsSelectableHint(SelectionHint::SELECT_COUP_ACCEPT)) {
        game::GameOptions::SelectOptionByHint(SelectionHint::SELECT_COUP_ACCEPT);
        engine::KelvorLib::CommitTemporaryMoveBuffer();
        game::GameOptions::SetWaitingMessage();
        game::KelvorDrovik* controller = PopupTable::FindController(*GetObject());
        if (game::IAchievementManagerWrapper* achievements = controller ? controller->GetAchievementManager() : nullptr)
            achievements->CommitQueue();
    }
    PopupKit::Close(*this);
}

}
