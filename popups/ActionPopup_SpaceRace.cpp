/*
 * Shows a space race attempt before or after its roll and passes the player's choice to the game.
 * UpdateDisplay takes the whole attempt from the library's standing, while UpdateDisplayResult is
 * given the attempt and uses the standing just for the reroll flags. Both end in Fill, which sets
 * the buttons, card, die and points and then has ShowTrack draw both sides' positions. A roll of 0
 * means not rolled yet, 1 to 6 is a die result, and anything higher is an automatic success.
 * Points won wait in m_ResultVictoryPoints until Check flies them.
 */
#include "popups/ActionPopup_SpaceRace.h"

#include "cards/KelvorCard.h"
#include "engine/KelvorLib.h"
#include "engine/RecordBuffer.h"
#include "game/GameOptions.h"
#include "game/GameWorld.h"
#include "game/IHUD_SpaceRaceTrack.h"
#include "game/IMusicHandler_Kelvor.h"
#include "game/KelvorDrovik.h"
#include "game/PopupManager.h"
#include "game/TutorialStep.h"
#include "platform/scene/World.h"
#include "popups/PopupFields.h"
#include "popups/PopupKit.h"
#include "popups/PopupTable.h"

namespace popups {

using engine::KelvorLib;
using engine::records::EPlayer;
using engine::records::SelectionHint;
using game::EPopups;
using game::GameOptions;
using game::SoundEffects;

namespace {

constexpr const char* k_SpaceRaceTrackPath = "/uGui_HUD/HUD_Upper/SpaceRace";
constexpr int32_t k_DieFaces = 6;

}

void ActionPopup_SpaceRace::PlaySound(SoundEffects effect) const
{
    if (game::KelvorDrovik* kd = PopupTable::FindController(*GetObject()))
        kd->PlaySoundEffect(effect);
}

void ActionPopup_SpaceRace::UpdateDisplay(int32_t currentPlayerID, int32_t playedCardNumber,
                                          cards::KelvorCard* animateCard, int32_t rollResult)
{
    // The acting player is taken from the record, not from currentPlayerID, so the levels and the
    // side shown belong together.
    const auto record = ReadStanding(currentPlayerID);
    Fill(record.space_race_player_index, playedCardNumber, animateCard,
         { .roll = rollResult,
           .currentLevel = record.space_race_current_level,
           .opponentLevel = record.space_race_opponent_level,
           .nextLevel = record.space_race_next_level,
           .requiredRoll = record.space_race_required_roll,
           .victoryPoints = record.space_race_advance_victory_points },
         record);
}

void ActionPopup_SpaceRace::UpdateDisplayResult(int32_t currentPlayerID, int32_t playedCardNumber,
                                                const Attempt& attempt)
{
    // No card is passed to animate, so Fill shows a display copy.
    Fill(currentPlayerID, playedCardNumber, nullptr, attempt, ReadStanding(currentPlayerID));
}

engine::records::GamePlayerSpaceRaceState ActionPopup_SpaceRace::ReadStanding(int32_t playerID)
{
    engine::RecordBuffer buffer(k_maxDataSize);
    KelvorLib::GetGamePlayerSpaceRaceState(playerID, buffer.Data(), buffer.Size());
    return buffer.Read<engine::records::GamePlayerSpaceRaceState>();
}

void ActionPopup_SpaceRace::Fill(int32_t actingPlayerID, int32_t playedCardNumber, cards::KelvorCard* animateCard,
                                 const Attempt& attempt, const engine::records::GamePlayerSpaceRaceState& record)
{
    const int32_t rollResult = attempt.roll;
    // Cleared first, so that points from an earlier attempt cannot be flown by Check after this
    // one.
    m_ResultVictoryPoints.Clear();
    ShowPopupButtons(rollResult != 0);

    const game::KelvorDrovik* kd = PopupTable::FindController(*GetObject());
    const game::GameWorld* world = kd != nullptr ? kd->GetGameWorld() : nullptr;
    const EPlayer acting = world != nullptr ? world->GetSuperpowerFromPlayerID(actingPlayerID) : EPlayer::NONE;
    const bool bActingUS = acting == EPlayer::US;
    // Before a roll the sound plays for either side. With a result it plays only when the acting
    // side is not the local player's.
    if (rollResult == 0 || acting != game::GameWorld::m_LocalPlayerSuperpower)
        PlaySound(SoundEffects::SpaceRace);

    PopupKit::Colorize(*this, bActingUS);
    // An unknown acting side shows neither badge, although the colouring above and the levels
    // below then treat it as not US.
    ShowField(m_USA_Display, bActingUS);
    ShowField(m_USSR_Display, acting == EPlayer::USSR);

    // The old copy has to go before the branch, because a card that flies in takes its place
    // without a new copy being made.
    m_ownedCard.Reset();
    if (animateCard != nullptr) {
        m_animateCard = animateCard;
        PopupTable::FlyCard(animateCard, m_cardLocator.Get() != nullptr ? m_cardLocator->GetObject() : nullptr);
    } else
        m_ownedCard.Set(PopupTable::CreateCardCopy(PopupTable::FindController(*GetObject()),
                                                   playedCardNumber + game::GameWorld::k_CardInstanceOffset,
                                                   m_cardLocator.Get()));

    // The reference is bound to the acting side's level now, so the success branch below can
    // advance it without asking again which side acts.
    int32_t& actingLevel = bActingUS ? m_LevelUS : m_LevelUSSR;
    // The attempt speaks of current and opponent levels, and here they become US and USSR levels.
    // If the USSR acts from level 3 against an opponent on 5, this gives USSR 3 and US 5.
    m_LevelUS = bActingUS ? attempt.currentLevel : attempt.opponentLevel;
    m_LevelUSSR = bActingUS ? attempt.opponentLevel : attempt.currentLevel;

    if (rollResult != 0) {
        // A roll succeeds when it is no higher than the required number. With 3 required, 3
        // succeeds and 4 fails, while 7 is not a die face and so counts as automatic success.
        const bool bFailure = rollResult > attempt.requiredRoll && rollResult <= k_DieFaces;
        // Reaching a space may bring no points, and then the points display stays hidden even
        // though the roll succeeded.
        const bool bPoints = !bFailure && attempt.victoryPoints != 0;
        ShowField(m_Result_VP_Display, bPoints);
        if (bPoints) {
            m_ResultVictoryPoints.Set(attempt.victoryPoints, bActingUS);
            ShowField(m_Result_VP_Display_USA, bActingUS);
            ShowField(m_Result_VP_Display_USSR, !bActingUS);
            WriteField(bActingUS ? m_Result_VP_Text_USA : m_Result_VP_Text_USSR, std::to_string(attempt.victoryPoints));
        }
        const bool bAutomatic = rollResult > k_DieFaces;
        ShowField(m_Results_DieRoll, !bAutomatic);
        ShowField(m_Results_AutoSuccess, bAutomatic);
        // Every success, automatic ones included, puts the acting side's marker on its new space.
        if (!bFailure)
            actingLevel = attempt.nextLevel;
        // An automatic success has no die to show, so it skips the dice display and the roll
        // sounds.
        if (!bAutomatic) {
            PlaySound(bFailure ? SoundEffects::DieRollFailure : SoundEffects::DieRollSuccess);
            if (DiceDisplay* dice = m_Results_DieRoll_Dice.Get())
                dice->DisplaySingle(rollResult, bActingUS, bFailure ? PopupKit::k_Failure : PopupKit::k_Success);
        }
    } else {
        // The popup is reused, so result parts left from an earlier attempt have to be hidden
        // before the next roll.
        ShowField(m_Result_VP_Display, false);
        ShowField(m_Results_DieRoll, false);
        ShowField(m_Results_AutoSuccess, false);
    }

    // The record's player and opponent flags, turned into each side's.
    const bool bUSSRUsed = (bActingUS ? record.opponent_used_coup_reroll : record.player_used_coup_reroll) != 0;
    const bool bUSUsed = (bActingUS ? record.player_used_coup_reroll : record.opponent_used_coup_reroll) != 0;
    // Drawn last, once a success has moved the acting side's level, so the marker appears on the
    // new space.
    ShowTrack(m_LevelUS, m_LevelUSSR, bUSSRUsed, bUSUsed);
}

void ActionPopup_SpaceRace::ShowTrack(int32_t levelUS, int32_t levelUSSR, bool bUSSRUsedReroll, bool bUSUsedReroll)
{
    const game::KelvorDrovik* kd = PopupTable::FindController(*GetObject());
    const game::GameWorld* world = kd != nullptr ? kd->GetGameWorld() : nullptr;
    // Without a game world the standard track is used.
    const bool bAlternate = world != nullptr
        && (static_cast<uint32_t>(world->m_GameParameters.additionalCardFlags) & k_AlternateTrackFlag) != 0;
    ShowField(m_StandardTrack, !bAlternate);
    ShowField(m_AlternateTrack, bAlternate);
    // A space's index in the list is its level, so the lists must be in track order.
    const std::vector<SpaceRaceSpace>& spaces = bAlternate ? m_AlternateSpaceRaceSpaces : m_spaceRaceSpaces;
    const int32_t u = levelUS;
    const int32_t s = levelUSSR;
    for (std::size_t index = 0; index < spaces.size(); ++index) {
        const auto j = static_cast<int32_t>(index);
        const SpaceRaceSpace& space = spaces[index];
        // Sides on the same space share one combined marker; otherwise each gets its own, so a
        // space shows at most one of the three.
        ShowField(space.Both, j == u && j == s);
        ShowField(space.USA, j == u && j != s);
        ShowField(space.USSR, j == s && j != u);
        // An ability belongs to the side that has reached the space while the other has not. With
        // the US on 2 and the USSR on 4, spaces 3 and 4 light up for the USSR and none for the US.
        // Equal levels light none.
        ShowField(space.ActiveAbilityUSSR, u < j && j <= s);
        ShowField(space.ActiveAbilityUSA, s < j && j <= u);
        const bool bRerollSpace = bAlternate && j == k_CoupRerollSpace;
        // The used mark needs the alternate track, a side that has reached the reroll space ahead
        // of its opponent, and a reroll already spent. Once the opponent arrives too, the mark
        // goes away together with the ability.
        ShowField(space.AbilityUsedUSSR,
                  bRerollSpace && s >= k_CoupRerollSpace && u < k_CoupRerollSpace && bUSSRUsedReroll);
        ShowField(space.AbilityUsedUSA,
                  bRerollSpace && u >= k_CoupRerollSpace && s < k_CoupRerollSpace && bUSUsedReroll);
    }
}

void ActionPopup_SpaceRace::ShowPopupButtons(bool bIsResult)
{
    ShowField(m_ActionButton_Check, bIsResult);
    ShowField(m_ActionButton_Cancel, !bIsResult);
    ShowField(m_ActionButton_Roll, !bIsResult);
    // The warning stays hidden in both modes.
    ShowField(m_ActionButton_DefconWarning, false);
}

void ActionPopup_SpaceRace::HidePopupButtons()
{
    for (const auto* button :
         { &m_ActionButton_Cancel, &m_ActionButton_Check, &m_ActionButton_Roll, &m_ActionButton_DefconWarning })
        ShowField(*button, false);
}

void ActionPopup_SpaceRace::DismissPopup()
{
    HidePopupButtons();
    m_ownedCard.Reset();
    // Only the handle is dropped here; the card is not sent anywhere. Roll and Cancel do that
    // themselves before they close the popup.
    m_animateCard.Reset();
    m_ResultVictoryPoints.Clear();
    Popup_Base::DismissPopup();
}

void ActionPopup_SpaceRace::HandleTutorialFlags(uint32_t flags)
{
    using Step = game::TutorialStep;
    // Hide flags come before enable flags, so enabling wins when both are set for one button.
    if ((flags & Step::HidePopupButtonCancel) != 0)
        ShowField(m_ActionButton_Cancel, false);
    if ((flags & Step::HidePopupButtonRoll) != 0)
        ShowField(m_ActionButton_Roll, false);
    if ((flags & Step::HidePopupButtonCheck) != 0)
        ShowField(m_ActionButton_Check, false);
    if ((flags & Step::EnablePopupButtonRoll) != 0)
        ShowField(m_ActionButton_Roll, true);
    if ((flags & Step::EnablePopupButtonCheck) != 0)
        ShowField(m_ActionButton_Check, true);
    if ((flags
         & (Step::HidePopupButtonRoll | Step::HidePopupButtonCheck | Step::EnablePopupButtonRoll
            | Step::EnablePopupButtonCheck))
        != 0)
        ShowField(m_ActionButton_DefconWarning, false);
}

// Only selects the option that asks for the attempt; no die is rolled here. The card moves to the
// resolving tray whether or not that option is still selectable.
void ActionPopup_SpaceRace::OnActionButtonRoll()
{
    cards::KelvorCard* card = m_animateCard.Get();
    m_animateCard.Reset();
    if (const game::KelvorDrovik* kd = PopupTable::FindController(*GetObject()))
        PopupTable::FlyCard(card, kd->m_ResolvingCardsTray.Get());
    if (GameOptions::IsSelectableHint(SelectionHint::SELECT_SPACE_RACE))
        GameOptions::SelectOptionByHint(SelectionHint::SELECT_SPACE_RACE);
    if (game::PopupManager* popups = GetPopupManager())
        popups->SetPopup(EPopups::NONE);
}

void ActionPopup_SpaceRace::OnActionButtonCancel()
{
    cards::KelvorCard* card = m_animateCard.Get();
    m_animateCard.Reset();
    const game::KelvorDrovik* kd = PopupTable::FindController(*GetObject());
    // A card is taken back only if one was flown in. It leaves the world's resolving cards as well
    // as the popup, so the game state and the table agree.
    if (card != nullptr && kd != nullptr) {
        if (game::GameWorld* world = kd->GetGameWorld())
            world->PopResolveCard(card->GetDefinitionIndex());
        PopupTable::FlyCard(card, kd->m_LocalPlayerHandTray.Get());
    }
    if (GameOptions::IsSelectableHint(SelectionHint::CANCEL))
        GameOptions::SelectOptionByHint(SelectionHint::CANCEL);
    if (game::PopupManager* popups = GetPopupManager())
        popups->SetPopup(EPopups::NONE);
}

void ActionPopup_SpaceRace::OnActionButtonCheck()
{
    // The points must be sent off before the popup closes, because DismissPopup clears them.
    m_ResultVictoryPoints.Fly(PopupTable::FindController(*GetObject()), m_Result_VP_Display_USSR.Get(),
                              m_Result_VP_Display_USA.Get());
    if (game::PopupManager* popups = GetPopupManager())
        popups->SetPopup(EPopups::NONE);
    // The track on the main display is told to redraw. If the object or its component is absent,
    // this step is skipped.
    if (const platform::scene::World* world = GetWorld())
        if (platform::scene::SceneObject* track = world->Find(k_SpaceRaceTrackPath))
            if (auto* hud = track->GetComponent<game::IHUD_SpaceRaceTrack>())
                hud->SetNeedsUpdate();
}

}
