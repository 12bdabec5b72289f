/*
 * Fills and drives the popup that shows how one region scores. Both display methods store the
 * controller, then let UpdateRegionData read one library record, hand each side's half to FillSide
 * and keep the signed net in m_ResultVictoryPoints. Commit and Check send that net flying before
 * they change the popup, while Cancel leaves it unflown. The card on show is either the caller's
 * own card, held in m_animateCard until a button sends it to a tray, or a display copy in
 * m_ownedCard. The copy is made from m_ScoringCardNumber, so UpdateRegionData has to run before
 * ShowCardCopy.
 */
#include "popups/ActionPopup_Scoring.h"

#include "board/CountryDefinitions.h"
#include "board/TempCountryManager.h"
#include "cards/KelvorCard.h"
#include "cards/KelvorCardDefinitions.h"
#include "engine/KelvorLib.h"
#include "engine/RecordBuffer.h"
#include "game/GameOptions.h"
#include "game/GameWorld.h"
#include "game/IAchievementManagerWrapper.h"
#include "game/KelvorDrovik.h"
#include "game/PopupManager.h"
#include "game/TutorialStep.h"
#include "platform/scene/World.h"
#include "popups/PopupFields.h"
#include "popups/PopupKit.h"
#include "popups/PopupTable.h"

#include <algorithm>
#include <fmt/format.h>

namespace popups {

using engine::KelvorLib;
using engine::records::EPlayer;
using engine::records::SelectionHint;
using game::EPopups;
using game::GameOptions;

namespace {

// Fills the slots from the front and hides the rest, so chips left from an earlier region with
// more countries disappear. With 7 slots and a count of 3, slots 0 to 2 are shown and 3 to 6
// hidden; a negative count hides them all.
void FillFlags(std::vector<CountryFlag>& slots, std::span<const int32_t> countries, int32_t count,
               const board::TempCountryManager* flags)
{
    // The record's count may run past both its own list and the popup's slots.
    const auto shown = static_cast<std::size_t>(std::clamp<int32_t>(count, 0, static_cast<int32_t>(countries.size())));
    // Looping over the slots keeps slots[i] in range, and the bShown test does the same for
    // countries[i]. Countries beyond the last slot get no chip.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        CountryFlag& slot = slots[i];
        const bool bShown = i < shown;
        ShowField(slot.flagImage, bShown);
        if (!bShown)
            continue;
        const std::string name = board::CountryDefinitions::GetCountryDisplayName(countries[i]);
        // Flags are looked up by display name. Without a manager or a matching flag the image
        // keeps the sprite it had, but the name is still written.
        if (platform::ui::Image* image = slot.flagImage.Get())
            if (const platform::ui::Sprite* flag = flags != nullptr ? flags->GetFlag(name) : nullptr)
                image->SetSprite(*flag);
        slot.SetCountryName(name);
    }
}

}

bool ActionPopup_Scoring::HasAdjacencyRow(int32_t region)
{
    // A region number outside the enum, such as 0, matches no entry and gives false.
    constexpr std::array k_Regions { ERegion::Europe, ERegion::Asia, ERegion::CentralAmerica };
    return std::ranges::find(k_Regions, static_cast<ERegion>(region)) != k_Regions.end();
}

std::string ActionPopup_Scoring::GetRegionString(int32_t playerState)
{
    // State 3 is also what FillSide tests for a Europe "WIN", so the two must agree on the
    // numbering. Values other than 1 to 3 read as no presence.
    switch (playerState) {
    case 1:
        return "PRESENCE";
    case 2:
        return "DOMINATION";
    case 3:
        return "CONTROL";
    default:
        return "NO PRESENCE";
    }
}

std::string ActionPopup_Scoring::ScoringTitle(int32_t cardNumber)
{
    std::string title = cards::KelvorCardDefinitions::GetCardName(cardNumber);
    // Upper-casing has to come before the cut, because the text searched for is in upper case. The
    // lambda takes unsigned char since std::toupper is undefined for negative values other than
    // EOF.
    std::ranges::transform(title, title.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (const std::size_t cut = title.find(" - ALLIED BERLIN"); cut != std::string::npos)
        title.erase(cut);
    std::erase(title, '*');
    return title;
}

// With a player ID of -1 the region fields and the card are left as they are, and the winner stays
// NoWinner; only the side badge and the buttons are set.
void ActionPopup_Scoring::UpdateDisplay(int32_t currentPlayerID, int32_t sourceCardNumber,
                                        cards::KelvorCard* animateCard, game::KelvorDrovik& controller, bool bIsResult)
{
    m_kd = &controller;
    // Zero means there is nothing to select, which OnActionButtonCommit tests for. Otherwise this
    // is the card's instance ID: its number plus the instance offset.
    m_SelectedScoringCardID
        = bIsResult ? 0 : static_cast<uint16_t>(sourceCardNumber + game::GameWorld::k_CardInstanceOffset);
    ShowLocalSide();
    EWinner winner = NoWinner;
    if (currentPlayerID != -1) {
        // Region 0 is passed because the card decides here; the region drawn is the one the record
        // names.
        winner = UpdateRegionData(0, sourceCardNumber);
        if (animateCard != nullptr) {
            m_animateCard = animateCard;
            PopupTable::FlyCard(animateCard, m_cardLocator.Get() != nullptr ? m_cardLocator->GetObject() : nullptr);
        } else
            ShowCardCopy();
    }
    // The buttons come last because their victory marks need the winner found above. A pending
    // DEFCON level below 2 asks for the warning, which ShowPopupButtons drops again when this is a
    // result.
    ShowPopupButtons(bIsResult, winner, KelvorLib::GetPendingDefconLevel(currentPlayerID) < 2);
}

void ActionPopup_Scoring::UpdateDisplayNoCard(int32_t region, game::KelvorDrovik& controller)
{
    m_kd = &controller;
    m_SelectedScoringCardID = 0;
    ShowPopupButtons(true, NoWinner, false);
    ShowLocalSide();
    // This call also stores the net points and the card number, so the clearing and the card copy
    // below must both follow it.
    UpdateRegionData(region, 0);
    // Looking at a region's standing scores nothing.
    m_ResultVictoryPoints.Clear();
    ShowCardCopy();
}

void ActionPopup_Scoring::ShowLocalSide()
{
    const game::KelvorDrovik* kd = m_kd.Get();
    const game::GameWorld* world = kd != nullptr ? kd->GetGameWorld() : nullptr;
    // Without a game world this is false, so the USSR badge is the one shown.
    const bool bUS = world != nullptr && world->GetSuperpowerFromPlayerID(kd->GetLocalPlayerIndex()) == EPlayer::US;
    ShowField(m_Sides[k_USA].m_Display, bUS);
    ShowField(m_Sides[k_USSR].m_Display, !bUS);
}

void ActionPopup_Scoring::ShowCardCopy()
{
    m_ownedCard.Set(PopupTable::CreateCardCopy(m_kd.Get(), m_ScoringCardNumber + game::GameWorld::k_CardInstanceOffset,
                                               m_cardLocator.Get()));
}

ActionPopup_Scoring::EWinner ActionPopup_Scoring::UpdateRegionData(int32_t regionIndex, int32_t scoreCardNumber)
{
    engine::RecordBuffer buffer(k_maxDataSize);
    KelvorLib::GetGameRegionScoreState(regionIndex, scoreCardNumber, buffer.Data(), buffer.Size());
    const auto record = buffer.Read<engine::records::GameData::GameRegionScoreState>();
    // From here on the region and card number come from the record, not from the arguments. That
    // is why each caller can pass 0 for the one it doesn't know.
    const int32_t region = record.score_region_index;
    m_ScoringCardNumber = static_cast<uint16_t>(record.score_card_number);

    const std::string title = ScoringTitle(record.score_card_number);
    WriteField(m_leftText, title);
    WriteField(m_titleText, PopupKit::SpacedTitle("", title));

    // The adjacency row is switched for both sides together, since it depends on the region alone.
    const bool bAdjacency = HasAdjacencyRow(region);
    for (Side& side : m_Sides)
        ShowField(side.m_AdjacentBase, bAdjacency);
    FillSide(m_Sides[k_USA], record.usa, region);
    FillSide(m_Sides[k_USSR], record.ussr, region);

    // Positive numbers favour the USA and negative ones the USSR, in the net as on the track. A
    // track of 15 with a net of 6 predicts 21, so the USA wins; -18 with -3 predicts -21, so the
    // USSR does. Exactly 20 or -20 is enough. Without a game world the track counts as 0.
    const int32_t net = record.usa.region_victory_points - record.ussr.region_victory_points;
    const game::KelvorDrovik* kd = m_kd.Get();
    const int32_t track = kd != nullptr && kd->GetGameWorld() != nullptr ? kd->GetGameWorld()->m_VPTrack : 0;
    const int32_t predicted = net + track;
    const EWinner winner = predicted <= -k_WinningTrack ? WinnerUSSR
        : predicted >= k_WinningTrack                   ? WinnerUSA
                                                        : NoWinner;
    ShowField(m_winner, winner != NoWinner);

    Side& ussr = m_Sides[k_USSR];
    Side& usa = m_Sides[k_USA];
    // Only the side that comes out ahead shows a gain, without its sign: a net of -5 puts "05" in
    // the USSR row. From k_WinNet upwards the row says "WIN" instead of a number. An even result
    // hides both rows.
    if (net != 0) {
        Side& gaining = net > 0 ? usa : ussr;
        ShowField(usa.m_finalVP_Base, net > 0);
        ShowField(ussr.m_finalVP_Base, net < 0);
        const int32_t points = net > 0 ? net : -net;
        WriteField(gaining.m_finalVP_Text, points >= k_WinNet ? std::string("WIN") : fmt::format("{:02}", points));
    } else {
        ShowField(usa.m_finalVP_Base, false);
        ShowField(ussr.m_finalVP_Base, false);
    }
    m_ResultVictoryPoints.Set(net);
    return winner;
}

void ActionPopup_Scoring::FillSide(Side& side, const engine::records::GameData::RegionScoreSide& record, int32_t region)
{
    const bool bEurope = region == static_cast<int32_t>(ERegion::Europe);
    const bool bSoutheastAsia = region == static_cast<int32_t>(ERegion::SoutheastAsia);
    const board::TempCountryManager* flags = nullptr;
    // The flag manager is looked up in the scene on every fill. If it is missing, the chips still
    // get their names.
    if (const platform::scene::World* world = GetWorld())
        if (const platform::scene::SceneObject* object = world->Find(board::TempCountryManager::k_ScenePath))
            flags = object->GetComponent<board::TempCountryManager>();
    FillFlags(side.m_BattlegroundFlags, record.control_battleground_list, record.control_battleground_count, flags);
    FillFlags(side.m_NonBattlegroundFlags, record.control_nonbattleground_list, record.control_nonbattleground_count,
              flags);
    FillFlags(side.m_AdjacentFlags, record.control_adjacent_to_enemy_list, record.control_adjacent_to_enemy_count,
              flags);

    // These are the record's full counts, even where FillFlags has fewer slots to show.
    WriteField(side.m_BattlegroundText, std::to_string(record.control_battleground_count));
    WriteField(side.m_NonBattlegroundText, std::to_string(record.control_nonbattleground_count));
    WriteField(side.m_AdjacentText, std::to_string(record.control_adjacent_to_enemy_count));
    WriteField(side.m_RegionText, GetRegionString(record.player_score_state));
    WriteField(side.m_FinalText,
               bEurope && record.player_score_state == 3 ? std::string("WIN")
                                                         : std::to_string(record.region_victory_points));
    // The Europe banner and the standing row occupy the same place in the column, so at most one
    // of them may show. Southeast Asia shows neither, since it scores by country and not by
    // standing.
    const bool bEuropeWin = bEurope && record.player_state_victory_points > k_EuropeWinPoints;
    ShowField(side.m_EuropeWin, bEuropeWin);
    ShowField(side.m_PDC_Base, !bSoutheastAsia && !bEuropeWin);
    // Southeast Asia gives 2 points for a battleground and 1 for another country; elsewhere a
    // battleground gives 1 and the others nothing. One battleground and four others show 2 and 4
    // there, but 1 and 0 in other regions.
    WriteField(side.m_BattlegroundVPText, std::to_string(record.control_battleground_count * (bSoutheastAsia ? 2 : 1)));
    WriteField(side.m_NonBattlegroundVPText, std::to_string(bSoutheastAsia ? record.control_nonbattleground_count : 0));
    WriteField(side.m_AdjacentVPText, std::to_string(record.control_adjacent_to_enemy_count));
    WriteField(side.m_RegionVPText, std::to_string(record.player_state_victory_points));
}

// Check excludes Cancel and Commit. The warning and victory marks say what committing would do, so
// a result shows none of them.
void ActionPopup_Scoring::ShowPopupButtons(bool bIsResult, EWinner winner, bool bDefconWarning)
{
    ShowField(m_ActionButton_Check, bIsResult);
    ShowField(m_ActionButton_Cancel, !bIsResult);
    ShowField(m_ActionButton_Commit, !bIsResult);
    ShowField(m_ActionButton_DefconWarning, !bIsResult && bDefconWarning);
    ShowField(m_ActionButton_VictoryUSSR, !bIsResult && winner == WinnerUSSR);
    ShowField(m_ActionButton_VictoryUSA, !bIsResult && winner == WinnerUSA);
}

void ActionPopup_Scoring::HidePopupButtons()
{
    for (const auto* button :
         { &m_ActionButton_Cancel, &m_ActionButton_Check, &m_ActionButton_Commit, &m_ActionButton_DefconWarning,
           &m_ActionButton_VictoryUSSR, &m_ActionButton_VictoryUSA })
        ShowField(*button, false);
}

// Drops the card copy, both card numbers and any points not yet flown, so handlers that need these
// must use them before the popup is dismissed.
void ActionPopup_Scoring::DismissPopup()
{
    HidePopupButtons();
    m_ownedCard.Reset();
    m_ScoringCardNumber = 0;
    m_SelectedScoringCardID = 0;
    m_ResultVictoryPoints.Clear();
    Popup_Base::DismissPopup();
}

void ActionPopup_Scoring::HandleTutorialFlags(uint32_t flags)
{
    using Step = game::TutorialStep;
    // The hide flags are handled before the enable flags, so a button with both set ends up
    // visible.
    if ((flags & Step::HidePopupButtonCancel) != 0)
        ShowField(m_ActionButton_Cancel, false);
    if ((flags & Step::HidePopupButtonCommit) != 0)
        for (const auto* button : { &m_ActionButton_Commit, &m_ActionButton_DefconWarning, &m_ActionButton_VictoryUSSR,
                                    &m_ActionButton_VictoryUSA })
            ShowField(*button, false);
    if ((flags & Step::HidePopupButtonCheck) != 0)
        ShowField(m_ActionButton_Check, false);
    // Enabling Commit shows the plain button only: the warning and victory marks are hidden, even
    // if UpdateDisplay had shown them.
    if ((flags & Step::EnablePopupButtonCommit) != 0) {
        ShowField(m_ActionButton_Commit, true);
        for (const auto* mark :
             { &m_ActionButton_DefconWarning, &m_ActionButton_VictoryUSSR, &m_ActionButton_VictoryUSA })
            ShowField(*mark, false);
    }
    if ((flags & Step::EnablePopupButtonCheck) != 0)
        ShowField(m_ActionButton_Check, true);
}

void ActionPopup_Scoring::FlyResult()
{
    m_ResultVictoryPoints.Fly(m_kd.Get(), m_Sides[k_USSR].m_finalVP_Base.Get(), m_Sides[k_USA].m_finalVP_Base.Get());
}

void ActionPopup_Scoring::ResolveAnimateCard()
{
    cards::KelvorCard* card = m_animateCard.Get();
    // The handle is let go before the card flies off, so a second press cannot send the same card
    // again.
    m_animateCard.Reset();
    if (const game::KelvorDrovik* kd = m_kd.Get())
        PopupTable::FlyCard(card, kd->m_ResolvingCardsTray.Get());
}

void ActionPopup_Scoring::ReturnAnimateCard()
{
    // Undoes the play of the card: it leaves the world's resolving cards, found by its definition
    // index, and flies back to the hand. When the popup shows a copy there is no card to return.
    cards::KelvorCard* card = m_animateCard.Get();
    m_animateCard.Reset();
    const game::KelvorDrovik* kd = m_kd.Get();
    if (card == nullptr || kd == nullptr)
        return;
    if (game::GameWorld* world = kd->GetGameWorld())
        world->PopResolveCard(card->GetDefinitionIndex());
    PopupTable::FlyCard(card, kd->m_LocalPlayerHandTray.Get());
}

void ActionPopup_Scoring::OnActionButtonCommit()
{
    // The flight must start while the pending points are still held, because DismissPopup clears
    // them.
    FlyResult();
    ResolveAnimateCard();
    // The card's option is looked up in the list as it stands now; when it is gone nothing is sent,
    // and the commit below still makes the provisional moves final.
    if (m_SelectedScoringCardID != 0 && GameOptions::IsSelectableInstanceID(m_SelectedScoringCardID))
        GameOptions::SelectOptionByInstanceID(m_SelectedScoringCardID);
    if (game::PopupManager* popups = GetPopupManager())
        popups->SetPopup(EPopups::NONE);
    KelvorLib::CommitTemporaryMoveBuffer();
    GameOptions::SetWaitingMessage();
    // Queued achievements are committed only here, along with the move; Cancel and Check leave the
    // queue alone.
    if (game::KelvorDrovik* kd = m_kd.Get())
        if (game::IAchievementManagerWrapper* achievements = kd->GetAchievementManager())
            achievements->CommitQueue();
}

// Closes a display that asks for no decision, so no option is selected and no move is committed.
// During final scoring it leads back to the final scoring details.
void ActionPopup_Scoring::OnActionButtonCheck()
{
    FlyResult();
    ResolveAnimateCard();
    const game::KelvorDrovik* kd = m_kd.Get();
    if (game::PopupManager* popups = GetPopupManager())
        popups->SetPopup(kd != nullptr && kd->m_bFinalScoring ? EPopups::DETAILS_FINAL_SCORING : EPopups::NONE);
}

void ActionPopup_Scoring::OnActionButtonCancel()
{
    ReturnAnimateCard();
    // CANCEL is selected before the test for TRAP_INTERFACE below, so that test sees the options
    // as they stand after the cancel.
    if (GameOptions::IsSelectableHint(SelectionHint::CANCEL))
        GameOptions::SelectOptionByHint(SelectionHint::CANCEL);
    if (game::PopupManager* popups = GetPopupManager())
        popups->SetPopup(GameOptions::IsSelectableHint(SelectionHint::TRAP_INTERFACE) ? EPopups::TRAP : EPopups::NONE);
}

}
