/*
 * Fills one game list entry from a saved game's header and turns presses on it into click events.
 * SetData first resets the parts a previous fill may have left showing, then decides which panel
 * belongs to which player, and only then writes names and seat icons into those panels. SetDamaged
 * is the other way to fill an entry and shows a fixed status text instead. Presses pass through
 * CallBack to the one registered listener, with the event chosen by the slot type.
 */
#include "shell/UIP_GameSlot.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/SceneReferences.h"

#include <fmt/format.h>

namespace shell {

namespace {

using engine::records::EAdditionalCardFlags;
using engine::records::EChooseSidesMethod;
using engine::records::EScenario;
using platform::scene::SceneObject;

}

// The result indexes m_playerPanels, whose order differs from the enum: US is 2 but gives 0, USSR
// is 1 and gives 1. An unknown side gives -1, which ShowPlayer takes as no panel.
int32_t UIP_GameSlot::GetPlayerPanelIndex(PlayerSide side)
{
    switch (side) {
    case PlayerSide::E_PLAYERSIDE_US:
        return 0;
    case PlayerSide::E_PLAYERSIDE_USSR:
        return 1;
    default:
        return -1;
    }
}

// Also clears the damaged mark, so an entry reused for a readable save does not stay marked.
void UIP_GameSlot::Reset()
{
    m_bDamaged = false;
    for (const auto* text : { &m_gameIDText, &m_turnText, &m_timer, &m_roundText, &m_mainText })
        ShowLabel(*text, false);
    for (const auto* icon : { &m_optionalCardsIcon, &m_lateWarIcon, &m_chineseCivilWarIcon, &m_ostrelIcon,
                              &m_promoPackOneIcon, &m_promoPackTwoIcon, &m_alternateSpaceRaceIcon })
        ShowObject(*icon, false);
    for (PlayerPanel& panel : m_playerPanels) {
        ShowLabel(panel.m_playerText, false);
        ShowLabel(panel.m_playerRating, false);
        ShowObject(panel.m_activePlayerObject, false);
        ShowObject(panel.m_playerStatusIndicatorRoot, false);
        ShowObject(panel.m_playerBidAvatar, false);
        ShowObject(panel.m_playerUnknownAvatar, false);
        ShowObject(panel.m_playerTypeIconBase, false);
    }
}

bool UIP_GameSlot::SetData(const engine::records::ShortSaveStruct& header, ESlotType type)
{
    // The online kinds are filled by the online lists, which register the entry with the network first.
    if (type != ESlotType::Active_Offline)
        return false;
    Reset();
    m_save_struct = header;
    m_numHumans = 1;
    ShowInfluence(header);
    m_type = type;
    m_GameID = static_cast<uint32_t>(header.gameID);
    m_player1ID = header.player1ID;
    m_player2ID = header.player2ID;
    // This must come before the ShowPlayer calls, which use the panel indices it sets. Passing
    // true gives player 2 a panel even when its id is 0.
    PlacePlayers(header, true);

    // Two persons count as 2 and every other pairing as 1, even if neither seat is a person.
    m_numHumans = header.player1State == k_SeatPerson && header.player2State == k_SeatPerson ? 2 : 1;
    // A local game has no network id to compare: the marker shows whoever has the decision.
    ShowPlayer(m_player1PanelIndex, header.player1Name, header.player1State, (header.decisionPlayerFlags & 1) != 0);
    // Bit 0 of the decision flags stands for player 1 and bit 1 for player 2, so a value of 3
    // marks both.
    ShowPlayer(m_player2PanelIndex, header.player2Name, header.player2State, (header.decisionPlayerFlags & 2) != 0);

    ShowOptionIcons(header);

    m_saveDataSize = header.savedDataSize;
    m_worldDataVersion = header.worldDataVersion;
    const int32_t turn = header.roundNumber;
    ShowLabel(m_turnText, true, turn == 0 || turn == 15 ? std::string("Setup") : fmt::format("Turn {}", turn));
    ShowLabel(m_gameIDText, true, "");
    ShowObject(m_newChatIcon, false);
    return true;
}

void UIP_GameSlot::ShowInfluence(const engine::records::ShortSaveStruct& header)
{
    // The sign picks the side and the badge shows the size: 2 gives "+2" on the US badge, -2 gives
    // "+2" on the USSR badge, and 0 hides both.
    const int32_t influence = header.additionalInfluence;
    ShowObject(m_USA_Influence, influence > 0);
    ShowObject(m_USSR_Influence, influence < 0);
    if (influence > 0)
        ShowLabel(m_InfluenceText_USA, true, fmt::format("+{}", influence));
    if (influence < 0)
        ShowLabel(m_InfluenceText_USSR, true, fmt::format("+{}", -influence));
}

// Player 2 follows a creator-chosen side only where there is a player 2 to show: an open seat of an
// online game stays without a panel.
void UIP_GameSlot::PlacePlayers(const engine::records::ShortSaveStruct& header, bool bOpenSeatsShown)
{
    m_player1PanelIndex = GetPlayerPanelIndex(static_cast<PlayerSide>(header.player1Side));
    m_player2PanelIndex = GetPlayerPanelIndex(static_cast<PlayerSide>(header.player2Side));
    // The header's own side comes first; the creator's choice is used only while player 1 has
    // none.
    if (m_player1PanelIndex == -1) {
        if (header.chooseSidesMethod == EChooseSidesMethod::CREATORUSSR)
            m_player1PanelIndex = 1;
        else if (header.chooseSidesMethod == EChooseSidesMethod::CREATORUS)
            m_player1PanelIndex = 0;
        // The two panel indices add up to 1, so player 2 gets the other one: with CREATORUSSR
        // player 1 is on 1 and player 2 on 0.
        if (m_player1PanelIndex != -1 && (bOpenSeatsShown || header.player2ID != 0))
            m_player2PanelIndex = 1 - m_player1PanelIndex;
    }

    const bool bUndecided
        = header.chooseSidesMethod == EChooseSidesMethod::RANDOM || header.chooseSidesMethod == EChooseSidesMethod::BID;
    // With no side settled yet, the panels serve only as places for the two names. The blank
    // banner and the avatar tell that the side is still open.
    if (bUndecided && m_player1PanelIndex == -1 && m_player2PanelIndex == -1) {
        m_player1PanelIndex = 0;
        m_player2PanelIndex = 1;
        for (PlayerPanel& panel : m_playerPanels) {
            if (platform::ui::Image* banner = panel.m_playerBannerImage.Get())
                banner->SetColor(panel.m_playerBannerColorBlank);
            ShowObject(header.chooseSidesMethod == EChooseSidesMethod::BID ? panel.m_playerBidAvatar
                                                                           : panel.m_playerUnknownAvatar,
                       true);
        }
    } else if (!bUndecided) {
        // An entry that showed an undecided game before would otherwise keep its blank banners.
        for (PlayerPanel& panel : m_playerPanels)
            if (platform::ui::Image* banner = panel.m_playerBannerImage.Get())
                banner->SetColor(panel.m_playerBannerColor);
    }
}

void UIP_GameSlot::ShowOptionIcons(const engine::records::ShortSaveStruct& header)
{
    // The flags combine, so several of these icons can show at once, while the scenario is a
    // single value and lights at most one of the last three.
    const auto flags = header.useOptionalCards;
    ShowObject(m_optionalCardsIcon, engine::records::HasFlag(flags, EAdditionalCardFlags::E_ADD_CARDS_OPTIONAL));
    ShowObject(m_promoPackOneIcon, engine::records::HasFlag(flags, EAdditionalCardFlags::E_ADD_CARDS_PROMO_PACK_ONE));
    ShowObject(m_promoPackTwoIcon, engine::records::HasFlag(flags, EAdditionalCardFlags::E_ADD_CARDS_PROMO_PACK_TWO));
    ShowObject(m_alternateSpaceRaceIcon,
               engine::records::HasFlag(flags, EAdditionalCardFlags::E_ADD_CARDS_ALTERNATE_SPACE_RACE));
    ShowObject(m_chineseCivilWarIcon, header.scenario == EScenario::CCW);
    ShowObject(m_lateWarIcon, header.scenario == EScenario::LATEWAR);
    ShowObject(m_ostrelIcon, header.scenario == EScenario::OSTREL);
}

void UIP_GameSlot::CallBack(ClickEventType event)
{
    // Calling an empty std::function throws, so a press without a listener is dropped.
    if (m_callback)
        m_callback(*this, event);
}

void UIP_GameSlot::ShowPlayer(int32_t panelIndex, const std::string& name, uint16_t state, bool bDeciding)
{
    // A player without a side arrives here with -1, which would be out of bounds as an array
    // index.
    if (panelIndex < 0 || panelIndex > 1)
        return;
    PlayerPanel& panel = m_playerPanels[static_cast<std::size_t>(panelIndex)];
    // State 0 hides the icon base; state 2, for example, shows the base with the hard computer
    // icon on it.
    ShowObject(panel.m_playerTypeIconBase, state != 0);
    ShowObject(panel.m_playerHumanIcon, state == k_SeatPerson);
    ShowObject(panel.m_playerAIHardIcon, state == k_SeatComputerHard);
    ShowObject(panel.m_playerAIEasyIcon, state == k_SeatComputerEasy);
    ShowLabel(panel.m_playerText, true, name);
    ShowObject(panel.m_activePlayerObject, bDeciding);
}

void UIP_GameSlot::SetDamaged()
{
    Reset();
    // Set after Reset, which clears it. The offline type keeps presses arriving as load and delete
    // events, so the listener has to check IsDamaged before it resumes a game.
    m_bDamaged = true;
    m_type = ESlotType::Active_Offline;
    m_player1PanelIndex = -1;
    m_player2PanelIndex = -1;
    ShowLabel(m_gameIDText, true, k_DamagedText);
}

void UIP_GameSlot::SetSavedTime(const std::string& text)
{
    // Call this after SetData or SetDamaged, since both hide the timer label through Reset.
    ShowLabel(m_timer, true, text);
}

void UIP_GameSlot::OnPressSlot()
{
    CallBack(m_type == ESlotType::Active_Offline ? ClickEventType::Evt_Click_LoadOfflineGame
                                                 : ClickEventType::Evt_Click_Unknown);
}

void UIP_GameSlot::OnPressDelete()
{
    // As with a press on the entry, a slot of another type reports the unknown event. Nothing is
    // deleted here; that is left to the listener.
    CallBack(m_type == ESlotType::Active_Offline ? ClickEventType::Evt_Click_DeleteOfflineGame
                                                 : ClickEventType::Evt_Click_Unknown);
}

void UIP_GameSlot::SetDeleteButtonVisible(bool bVisible)
{
    ShowObject(m_deleteButtonObj, bVisible);
}

void UIP_GameSlot::TurnOnDeleteMode(bool bOn)
{
    ShowObject(m_deleteOverlay, bOn);
}

void UIP_GameSlot::TurnOnSelectedMode(bool bOn)
{
    ShowObject(m_selectedOverlay, bOn);
}

}
