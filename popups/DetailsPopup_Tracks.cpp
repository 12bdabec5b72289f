/*
 * Runs three detail popups: the DEFCON track with military operations, the space race, and the
 * turn track with the cards played in a turn. Activating one refreshes it by switching prepared
 * objects on and off, and its check button asks the popup manager to close it. The first two look
 * up their controller at each activation, while the turn track uses the one given to Setup. The
 * turn track also remembers the turn on view in m_currentTurn and holds copies of that turn's
 * cards, which it drops on a change of turn or on closing. Arrays by side hold the USSR at 0 and
 * the USA at 1.
 */
#include "popups/DetailsPopup_Tracks.h"

#include "cards/KelvorCard.h"
#include "engine/KelvorLib.h"
#include "engine/RecordBuffer.h"
#include "engine/records/EAdditionalCardFlags.h"
#include "engine/records/GameData.h"
#include "engine/records/GamePlayerRecords.h"
#include "game/GameWorld.h"
#include "game/KelvorDrovik.h"
#include "game/PopupManager.h"
#include "game/SoundEffects.h"
#include "motion/KelvorAnimationLocator.h"
#include "popups/PopupKit.h"

#include <algorithm>

namespace popups {

using engine::KelvorLib;
using engine::records::EPlayer;

namespace {

constexpr int32_t k_PlayerInfoSize = 512;

void Show(const SceneRef& object, bool bShown)
{
    PopupKit::SetShown(object.Get(), bShown);
}

// The local side's frame, the other hidden.
void ShowLocalFrame(const SceneRef& ussr, const SceneRef& usa)
{
    // A local side other than US gets the USSR frame.
    const bool bUSA = PopupTable::LocalSide() == EPlayer::US;
    Show(usa, bUSA);
    Show(ussr, !bUSA);
}

// 3 becomes "03" and 10 stays "10".
std::string TwoDigits(int32_t value)
{
    const std::string digits = std::to_string(value);
    return digits.size() < 2 ? "0" + digits : digits;
}

// The popup does not hide itself here but asks the manager to switch to no popup; without a
// manager the press does nothing.
void CloseDetails(game::Popup_Base& popup)
{
    if (game::PopupManager* popups = popup.GetPopupManager())
        popups->SetPopup(game::EPopups::NONE);
}

}

void DetailsPopup_Defcon::ActivatePopup()
{
    game::KelvorDrovik* controller = PopupTable::FindController(*GetObject());
    // Without a world the popup still opens, with the markers as they were last set.
    if (const game::GameWorld* world = controller != nullptr ? controller->GetGameWorld() : nullptr)
        UpdateDisplay(world->m_DefconLevel, world->m_MilitaryOps[0], world->m_MilitaryOps[1]);
    PopupTable::PlaySound(controller, game::SoundEffects::DefconChange);
    Show(m_ActionButton_Check, true);
    GetObject()->SetActive(true);
}

void DetailsPopup_Defcon::DismissPopup()
{
    Show(m_ActionButton_Check, false);
    GetObject()->SetActive(false);
}

void DetailsPopup_Defcon::OnActionButtonCheck()
{
    CloseDetails(*this);
}

// Takes the DEFCON level, then the USSR's and the USA's military operations, in the order
// ActivatePopup passes them.
void DetailsPopup_Defcon::UpdateDisplay(int32_t d, int32_t s, int32_t u)
{
    ShowLocalFrame(m_USSR_Display, m_USA_Display);
    // Index of the last space. With six spaces n is 5, so a side with 7 operations is marked on
    // space 5. An empty list gives -1 and the loop is skipped.
    const auto n = static_cast<int32_t>(m_milOpsSpaces.size()) - 1;
    for (int32_t j = 0; j <= n; ++j) {
        const MilOpsSpace& space = m_milOpsSpaces[static_cast<size_t>(j)];
        // The last space holds every count from n up.
        const bool bUSSR = j < n ? s == j : s >= n;
        const bool bUSA = j < n ? u == j : u >= n;
        // At most one of the three markers shows on a space, so a space shared by both sides uses
        // its own marker instead of two overlapping ones.
        Show(space.Both, bUSSR && bUSA);
        Show(space.USA, bUSA && !bUSSR);
        Show(space.USSR, bUSSR && !bUSA);
    }
    // The track runs from level 5 downwards: index 0 is DEFCON 5, and level 3 lights index 2
    // because 3 + 2 = 5.
    for (size_t j = 0; j < m_defconTrack.size(); ++j)
        Show(m_defconTrack[j], d + static_cast<int32_t>(j) == 5);
}

void DetailsPopup_SpaceRace::ActivatePopup()
{
    game::KelvorDrovik* controller = PopupTable::FindController(*GetObject());
    if (controller != nullptr)
        UpdateDisplay(*controller);
    PopupTable::PlaySound(controller, game::SoundEffects::SpaceDetails);
    Show(m_ActionButton_Check, true);
    GetObject()->SetActive(true);
}

void DetailsPopup_SpaceRace::DismissPopup()
{
    Show(m_ActionButton_Check, false);
    GetObject()->SetActive(false);
}

void DetailsPopup_SpaceRace::OnActionButtonCheck()
{
    CloseDetails(*this);
}

void DetailsPopup_SpaceRace::UpdateDisplay(game::KelvorDrovik& controller)
{
    engine::RecordBuffer buffer(k_maxDataSize);
    // The state is asked for the local player, so its "current" and "opponent" fields are relative
    // and have to be turned into fixed sides below.
    KelvorLib::GetGamePlayerSpaceRaceState(controller.GetLocalPlayerIndex(), buffer.Data(), buffer.Size());
    const auto state = buffer.Read<engine::records::GamePlayerSpaceRaceState>();
    ShowLocalFrame(m_USSR_Display, m_USA_Display);
    const bool bLocalUSA = PopupTable::LocalSide() == EPlayer::US;
    // From here A is the USA's level and R the USSR's. A local USSR player at 2 facing an opponent
    // at 5 gives R = 2 and A = 5. The reroll flags are swapped in the same way.
    const int32_t A = bLocalUSA ? state.space_race_current_level : state.space_race_opponent_level;
    const int32_t R = bLocalUSA ? state.space_race_opponent_level : state.space_race_current_level;
    const int32_t rerollUSA = bLocalUSA ? state.player_used_coup_reroll : state.opponent_used_coup_reroll;
    const int32_t rerollUSSR = bLocalUSA ? state.opponent_used_coup_reroll : state.player_used_coup_reroll;

    const game::GameWorld* world = controller.GetGameWorld();
    const bool bAlternate = world != nullptr
        && engine::records::HasFlag(world->m_GameParameters.additionalCardFlags,
                                    engine::records::EAdditionalCardFlags::E_ADD_CARDS_ALTERNATE_SPACE_RACE);
    Show(m_StandardTrack, !bAlternate);
    Show(m_AlternateTrack, bAlternate);
    // Both tracks are filled by the same loop; the one not in play is hidden as a whole and keeps
    // its old markers.
    std::vector<SpaceRaceSpace>& spaces = bAlternate ? m_AlternateSpaceRaceSpaces : m_spaceRaceSpaces;
    constexpr int32_t k_RerollSpace = 4;
    // With A = 5 and R = 2 the USA marker is on space 5 and the USSR marker on 2, and the USA's
    // abilities are lit on spaces 3, 4 and 5, those it has reached and the USSR has not. Equal
    // levels show the shared marker and light no ability.
    for (size_t index = 0; index < spaces.size(); ++index) {
        const auto j = static_cast<int32_t>(index);
        const SpaceRaceSpace& space = spaces[index];
        Show(space.Both, A == j && R == j);
        Show(space.USA, A == j && R != j);
        Show(space.USSR, R == j && A != j);
        Show(space.ActiveAbilityUSSR, A < j && j <= R);
        Show(space.ActiveAbilityUSA, R < j && j <= A);
        // The used-reroll marks belong to one space of the alternate track. A side's mark needs
        // that side at 4 or beyond, the other at 3 or below, and a reroll already used. The level
        // tests spell out 4 and 3, so moving k_RerollSpace means changing them too.
        const bool bReroll = bAlternate && j == k_RerollSpace;
        Show(space.AbilityUsedUSSR, bReroll && R >= 4 && A <= 3 && rerollUSSR != 0);
        Show(space.AbilityUsedUSA, bReroll && A >= 4 && R <= 3 && rerollUSA != 0);
    }
}

// Has to run before the popup is first opened, since the other methods take the controller from
// m_KD. Closing here also resets the turn on view.
void DetailsPopup_TurnTrack::Setup(game::KelvorDrovik& controller)
{
    m_KD = &controller;
    ClearCards();
    SetActive(false);
}

void DetailsPopup_TurnTrack::ActivatePopup()
{
    UpdateDisplay();
    Show(m_ActionButton_Check, true);
    SetActive(true);
}

void DetailsPopup_TurnTrack::DismissPopup()
{
    Show(m_ActionButton_Check, false);
    SetActive(false);
}

void DetailsPopup_TurnTrack::OnActionButtonCheck()
{
    CloseDetails(*this);
}

void DetailsPopup_TurnTrack::UpdateDisplay()
{
    // Forgets the turn on view so that DisplayTurn draws again even for the same turn, whose
    // played cards may have changed since.
    m_currentTurn = -1;
    game::KelvorDrovik* controller = m_KD.Get();
    PopupTable::PlaySound(controller, game::SoundEffects::TurnMenu);
    const game::GameWorld* world = controller != nullptr ? controller->GetGameWorld() : nullptr;
    const int32_t t = world != nullptr ? world->m_Turn : 0;
    // Turn 0 is marked as turn 1: both 0 and 1 give index 0, and turn 4 gives index 3.
    const int32_t mark = std::max(t, 1) - 1;
    for (size_t i = 0; i < m_currentTurnHighlights.size(); ++i)
        Show(m_currentTurnHighlights[i], static_cast<int32_t>(i) == mark);
    PopupKit::SetText(m_currentTurnText, TwoDigits(std::max(t, 1)));
    DisplayTurn(t, true);
    engine::RecordBuffer buffer(k_maxDataSize);
    KelvorLib::GetGameDeckCounts(buffer.Data(), buffer.Size());
    const auto counts = buffer.Read<engine::records::GameData::GameDeckCounts>();
    PopupKit::SetText(m_drawPileCountText, std::to_string(counts.draw_pile_count));
    PopupKit::SetText(m_discardPileCountText, std::to_string(counts.discard_pile_count));
    PopupKit::SetText(m_removedPileCountText, std::to_string(counts.removed_pile_count));
}

// Opening writes the player names, and closing drops the turn's cards. The object itself is
// switched last, after its contents are ready or cleared.
void DetailsPopup_TurnTrack::SetActive(bool bActive)
{
    if (bActive) {
        const game::KelvorDrovik* controller = m_KD.Get();
        const game::GameWorld* world = controller != nullptr ? controller->GetGameWorld() : nullptr;
        for (const auto& [side, label] : { std::pair { 0, &m_playerNameUSSR }, std::pair { 1, &m_playerNameUSA } }) {
            const int32_t id = world != nullptr ? world->m_PlayerID[static_cast<size_t>(side)] : -1;
            // An unassigned side keeps the name text it already has.
            if (id == -1)
                continue;
            engine::RecordBuffer buffer(k_PlayerInfoSize);
            KelvorLib::GetGamePlayerInfo(id, buffer.Data(), buffer.Size());
            PopupKit::SetText(*label, buffer.Read<engine::records::GamePlayerInfo>().displayName);
        }
    } else {
        // Resetting the turn goes together with clearing the cards: if the old number stayed, a
        // later DisplayTurn for that turn would return early and leave the places empty.
        m_currentTurn = -1;
        ClearCards();
    }
    GetObject()->SetActive(bActive);
}

// Changes the turn on view alone; the mark of the current turn and the pile counts stay as
// UpdateDisplay left them.
void DetailsPopup_TurnTrack::ChangeTurnDisplay(int32_t turnNumber)
{
    DisplayTurn(turnNumber);
}

void DetailsPopup_TurnTrack::ClearCards()
{
    for (auto* cards : { &m_playedCardsUSSR, &m_playedCardsUSA })
        for (DisplayCopy& copy : *cards)
            copy.Reset();
}

void DetailsPopup_TurnTrack::DisplayTurn(int32_t turnNumber, bool)
{
    // Asking for the turn already on view keeps its card copies instead of creating them again.
    if (turnNumber == m_currentTurn)
        return;
    ClearCards();
    // Highlights are stored from 0 and turns counted from 1, so turn 3 lights index 2.
    for (size_t i = 0; i < m_selectedTurnHighlights.size(); ++i)
        Show(m_selectedTurnHighlights[i], turnNumber == static_cast<int32_t>(i) + 1);
    PopupKit::SetText(m_viewingTurnText, TwoDigits(turnNumber));
    engine::RecordBuffer buffer(k_maxDataSize);
    KelvorLib::GetGameTurnPlayedCards(turnNumber, buffer.Data(), buffer.Size());
    const auto played = buffer.Read<engine::records::GameData::GameTurnPlayedCards>();
    // Fades a place that the side had no action round for: a count of 7 leaves place 7 at full
    // alpha and sets place 8 to m_actionAlpha.
    const auto dim = [this](const platform::scene::Handle<platform::ui::CanvasGroup>& place, bool bHad) {
        if (platform::ui::CanvasGroup* group = place.Get())
            group->SetAlpha(bHad ? 1.0f : m_actionAlpha);
    };
    dim(m_USAAction7, played.action_round_count_usa >= 7);
    dim(m_USAAction8, played.action_round_count_usa >= 8);
    dim(m_USSRAction7, played.action_round_count_ussr >= 7);
    dim(m_USSRAction8, played.action_round_count_ussr >= 8);
    game::KelvorDrovik* controller = m_KD.Get();
    // A card ID of 0 marks an empty place, which gets no copy. ID, locator and copy share the
    // index i, and the engine's array has ten entries, so k_Places must not exceed ten.
    const auto place = [&](const std::array<int32_t, 10>& cards, auto& locators, auto& copies) {
        for (size_t i = 0; i < k_Places; ++i)
            if (cards[i] != 0)
                copies[i].Set(PopupTable::CreateCardCopy(controller, cards[i], locators[i].Get()));
    };
    place(played.played_cards_ussr, m_cardLocatorListUSSR, m_playedCardsUSSR);
    place(played.played_cards_usa, m_cardLocatorListUSA, m_playedCardsUSA);
    // Recorded once the turn is drawn, so the early return above matches what is on screen.
    m_currentTurn = turnNumber;
}

// Reads the IDs back from the card copies on display instead of asking the library again. A place
// without a copy, or whose copy has no card component, gives 0, so positions in the result still
// match the places.
std::array<int32_t, DetailsPopup_TurnTrack::k_Places> DetailsPopup_TurnTrack::CardsShown(bool bUSA) const
{
    std::array<int32_t, k_Places> ids {};
    const auto& copies = bUSA ? m_playedCardsUSA : m_playedCardsUSSR;
    for (size_t i = 0; i < k_Places; ++i) {
        const platform::scene::SceneObject* copy = copies[i].Get();
        const auto* card = copy != nullptr ? copy->GetComponent<cards::KelvorCard>() : nullptr;
        ids[i] = card != nullptr ? card->GetCardInstanceID() : 0;
    }
    return ids;
}

}
