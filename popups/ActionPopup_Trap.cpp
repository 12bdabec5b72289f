/*
 * Runs the trap popup in two modes, chosen by the roll: 0 is a preview read from the library,
 * anything else is a result drawn from data stored beforehand. A result passes through StoreResult
 * and then DisplayStoredResults, which feeds it to UpdateDisplay. Opening and closing go through
 * SetActive and the park, while the two skip flags remember what the last update decided, so the
 * button can be hidden during parking and brought back afterwards.
 */
#include "popups/ActionPopup_Trap.h"

#include "cards/KelvorCard.h"
#include "cards/KelvorCardDefinitions.h"
#include "engine/KelvorLib.h"
#include "engine/RecordBuffer.h"
#include "game/GameOptions.h"
#include "game/GameWorld.h"
#include "game/KelvorDrovik.h"
#include "game/PopupManager.h"
#include "popups/PopupFields.h"
#include "popups/PopupKit.h"
#include "popups/PopupTable.h"

namespace popups {

using engine::KelvorLib;
using engine::records::EPlayer;
using engine::records::SelectionHint;
using game::EPopups;
using game::GameOptions;

// With a player ID of -1 only the buttons and flags are updated; title, badges and card copies
// keep their previous content.
void ActionPopup_Trap::UpdateDisplay(int32_t currentPlayerID, int32_t rollResult)
{
    const bool bIsResult = rollResult != 0;
    ShowField(m_ActionButton_Check, bIsResult);
    // Cleared before any branch, so a result or a call without a player leaves both the notice and
    // the skip button hidden.
    m_bShowingSkipDisplay = false;
    m_bShowingSkipButton = false;
    game::KelvorDrovik* kd = PopupTable::FindController(*GetObject());
    if (kd != nullptr)
        kd->PlaySoundEffect(game::SoundEffects::OpenTray);
    // Only a preview is remembered. The -1 after a result keeps ActivatePopup from replacing that
    // result with a fresh preview.
    m_PreviewPlayerID = bIsResult ? -1 : currentPlayerID;

    if (currentPlayerID != -1) {
        // A result uses the stored record and never asks the library, so StoreResult has to run
        // first.
        engine::records::GameData::PlayerTrapState trap = m_storedTrapData;
        if (!bIsResult) {
            engine::RecordBuffer buffer(k_maxDataSize);
            KelvorLib::GetGamePlayerTrapState(currentPlayerID, buffer.Data(), buffer.Size());
            trap = buffer.Read<engine::records::GameData::PlayerTrapState>();
        }
        const game::GameWorld* world = kd != nullptr ? kd->GetGameWorld() : nullptr;
        // The side comes from the trap record, not from currentPlayerID. Without a world it is
        // NONE and neither badge is shown.
        const EPlayer trapped
            = world != nullptr ? world->GetSuperpowerFromPlayerID(trap.trap_player_index) : EPlayer::NONE;
        const bool bUS = trapped == EPlayer::US;
        PopupKit::Colorize(*this, bUS);
        ShowField(m_USA_Display, bUS);
        ShowField(m_USSR_Display, trapped == EPlayer::USSR);
        // The record holds a card instance ID. The name lookup needs the offset subtracted, while
        // CreateCardCopy below takes the ID unchanged.
        WriteField(m_titleText,
                   PopupKit::SpacedTitle("",
                                         cards::KelvorCardDefinitions::GetCardName(
                                             trap.trap_source_id - game::GameWorld::k_CardInstanceOffset)));

        // Drops both copies, so a preview after a result does not keep the old discarded card.
        ReturnCard();
        m_playedCard.Set(PopupTable::CreateCardCopy(kd, trap.trap_source_id, m_cardLocator.Get()));
        if (bIsResult) {
            ShowField(m_rightSideResult, true);
            // An ID of 0 means no card was discarded, and its place stays empty.
            if (trap.trap_discard_card_id != 0)
                m_discardCard.Set(
                    PopupTable::CreateCardCopy(kd, trap.trap_discard_card_id, m_discardCardLocator.Get()));
            // The target itself still escapes: with a target of 4, a roll of 4 is a success and 5
            // a failure.
            if (DiceDisplay* dice = m_dice.Get())
                dice->DisplaySingle(rollResult, bUS,
                                    rollResult <= trap.trap_escape_roll_target ? PopupKit::k_Success
                                                                               : PopupKit::k_Failure);
        } else {
            ShowField(m_rightSideResult, false);
            m_bShowingSkipButton = GameOptions::IsSelectableHint(SelectionHint::SKIP_ACTION_ROUND_FOR_TRAP);
            // The notice appears only if none of the three ways to use a card is offered. It is
            // independent of the skip button, which follows its own hint.
            m_bShowingSkipDisplay = !GameOptions::IsSelectableHint(SelectionHint::DISCARD_CARD_FOR_TRAP)
                && !GameOptions::IsSelectableHint(SelectionHint::DISCARD_CARD_FOR_TRAP_NEW)
                && !GameOptions::IsSelectableHint(SelectionHint::PLAY_SCORING_CARD_FOR_TRAP);
        }
    }
    ShowField(m_skipDisplay, m_bShowingSkipDisplay);
    ShowField(m_skipButton, m_bShowingSkipButton && !m_park.IsHidden());
}

// Keeps a copy of the outcome without touching the display, so it can be shown later.
void ActionPopup_Trap::StoreResult(int32_t playerID, int32_t roll,
                                   const engine::records::GameData::PlayerTrapState& trapData)
{
    m_storedPlayerID = playerID;
    m_storedRoll = roll;
    m_storedTrapData = trapData;
}

// Meant for one call per stored result. The ID and roll are reset to 0 afterwards, so a second
// call would be taken as a preview for player 0; the trap record itself is kept.
void ActionPopup_Trap::DisplayStoredResults()
{
    UpdateDisplay(m_storedPlayerID, m_storedRoll);
    m_storedPlayerID = 0;
    m_storedRoll = 0;
}

void ActionPopup_Trap::ActivatePopup()
{
    // A preview closed for a scoring card tried against the trap lost its copies: read it again.
    if (m_PreviewPlayerID != -1 && m_playedCard.Get() == nullptr)
        UpdateDisplay(m_PreviewPlayerID, 0);
    SetActive(true);
}

void ActionPopup_Trap::DismissPopup()
{
    // The copies go with every dismissal, also of a popup whose object a scoring card hid.
    ReturnCard();
    // An object that is already inactive needs no closing animation, so only the copies are
    // dropped.
    if (GetObject() == nullptr || !GetObject()->IsActiveSelf())
        return;
    ShowField(m_ActionButton_Check, false);
    SetActive(false);
}

// Unparks first, so the popup never opens or closes in its parked state. The copies go before the
// closing animation starts.
void ActionPopup_Trap::SetActive(bool bActive)
{
    HidePopup(false);
    if (!bActive)
        ReturnCard();
    if (GetObject() != nullptr)
        m_park.Animate(*GetObject(), bActive);
}

// Leaves m_bShowingSkipButton unchanged, which is how the button returns after parking.
void ActionPopup_Trap::HidePopup(bool bIsHidden)
{
    m_park.HidePopup(bIsHidden);
    ShowField(m_skipButton, !bIsHidden && m_bShowingSkipButton);
}

void ActionPopup_Trap::OnActionButtonCheck()
{
    if (game::PopupManager* popups = GetPopupManager())
        popups->SetPopup(EPopups::NONE);
}

void ActionPopup_Trap::OnSkipActionRoundButtonPressed()
{
    // If the option could not be selected, the popup stays open and the player can still answer.
    if (!GameOptions::SelectOptionByHint(SelectionHint::SKIP_ACTION_ROUND_FOR_TRAP))
        return;
    if (game::PopupManager* popups = GetPopupManager())
        popups->SetPopup(EPopups::NONE);
}

void ActionPopup_Trap::ReturnCard()
{
    m_playedCard.Reset();
    m_discardCard.Reset();
}

void ActionPopup_Trap::LateUpdate()
{
    // The park buttons move the popup through the park alone; the skip button follows here.
    ShowField(m_skipButton, m_bShowingSkipButton && !m_park.IsHidden());
    if (GetObject() != nullptr)
        m_park.LateCheck(*GetObject());
}

}
