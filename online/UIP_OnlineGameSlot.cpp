/*
 * Turns a saved-game header into a list entry whose texts, icons and button events depend on the
 * slot type and the game's state. SetData resets the entry, stores the ids and calls FillOnline,
 * which derives the owner, invited and ready flags; the status line and the press handlers read
 * these flags, so the caption and the action agree. Afterwards Update refreshes the player's time
 * or the request text while the entry is on screen, a coroutine counts the request's expiry down,
 * and NetworkEventCallback fills in the requested player's online status. Offline games go to the
 * base class.
 */
#include "online/UIP_OnlineGameSlot.h"

#include "engine/KelvorLib.h"
#include "online/PlayerTimers.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Markup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/SceneReferences.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace online {

using engine::records::ShortSaveStruct;
using platform::scene::EndOfFrame;
using platform::scene::Routine;
using shell::ShowLabel;
using shell::ShowObject;

namespace {

bool IsLocal(int32_t id, uint32_t localId)
{
    // The sign is tested first because the cast would turn -1 into 4294967295, which could then
    // match an unsigned id.
    return id >= 0 && static_cast<uint32_t>(id) == localId;
}

void SetTextColor(const platform::scene::Handle<platform::ui::Text>& text, platform::scene::Color color)
{
    if (platform::ui::Text* found = text.Get())
        found->SetColor(color);
}

}

void UIP_OnlineGameSlot::Awake()
{
    // The id is read once and reused for each comparison with the local player, so Awake has to
    // run before SetData.
    m_localPlayerID = Network::NetworkGetLocalID();
}

void UIP_OnlineGameSlot::InitializeNetwork(Network* network)
{
    if (m_bNetworkInitialized) {
        platform::log::Error("ERROR: Trying to call UIP_GameSlot::InitializeNetwork multiple times");
        return;
    }
    // A null network leaves the entry uninitialized, so a later call with a real one still
    // registers the handler.
    m_network = network;
    if (network == nullptr)
        return;
    network->AddNetworkEventHandler({ this, &UIP_OnlineGameSlot::NetworkEventCallback });
    m_bNetworkInitialized = true;
}

void UIP_OnlineGameSlot::OnDestroy()
{
    // Removal names the same object and method as the registration. It is skipped if nothing was
    // registered or the network object is already gone.
    if (Network* network = m_network.Get(); network != nullptr && m_bNetworkInitialized)
        network->RemoveNetworkEventHandler({ this, &UIP_OnlineGameSlot::NetworkEventCallback });
    StopRoutine(m_matchmakingTimerRoutine);
}

UIP_OnlineGameSlot::PlayerPanel* UIP_OnlineGameSlot::Panel(int32_t index)
{
    // Anything but 0 and 1 gives null, so callers can pass -1 for "no panel" and test the result.
    return index == 0 || index == 1 ? &m_playerPanels[static_cast<std::size_t>(index)] : nullptr;
}

bool UIP_OnlineGameSlot::SetData(const ShortSaveStruct& header, ESlotType type)
{
    if (type == ESlotType::Active_Offline)
        return UIP_GameSlot::SetData(header, type);
    // FillOnline sets these flags to true in some cases but does not clear all of them, so a
    // refilled entry would otherwise keep the owner, invite or timer state of its previous game.
    m_bDisplayPlayerTimers = m_bOwner = m_bReadyToStart = m_bInvited = false;
    m_matchmakingOpponentPanelIndex = -1;
    Reset();
    m_save_struct = header;
    m_numHumans = 1;
    ShowInfluence(header);
    m_type = type;
    m_state = ENetworkGameState::E_GAMESTATE_OFFLINE;
    m_GameID = static_cast<uint32_t>(header.gameID);
    // The first player of a quick-match request is the local player, whatever id the header
    // carries.
    m_player1ID = type == ESlotType::Matchmaking ? static_cast<int32_t>(m_localPlayerID) : header.player1ID;
    m_player2ID = header.player2ID;
    PlacePlayers(header, false);
    // FillOnline works from m_type, the two ids and the panel indices, so it has to come last.
    FillOnline(header);
    return true;
}

void UIP_OnlineGameSlot::FillOnline(const ShortSaveStruct& header)
{
    for (PlayerPanel& panel : m_playerPanels)
        ShowObject(panel.m_playerTypeIconBase, false);
    m_requestOnlineStatusUserIndex = -1;
    m_bNeedsOnlineStatusUpdate = false;
    if (m_bNetworkInitialized) {
        // Chooses the one player whose status is worth asking for: the first with an id of at
        // least 1 who is not the local player. With local id 7 and players 7 and 12 the index
        // becomes 1. Without a registered handler nobody is chosen, because the answer arrives
        // through that handler.
        if (m_player1ID >= 1 && !IsLocal(m_player1ID, m_localPlayerID))
            m_requestOnlineStatusUserIndex = 0;
        else if (m_player2ID >= 1 && !IsLocal(m_player2ID, m_localPlayerID))
            m_requestOnlineStatusUserIndex = 1;
        m_bNeedsOnlineStatusUpdate = m_requestOnlineStatusUserIndex != -1;
    }

    // Both players run through the same loop below. The decision bits are masks, 1 for the first
    // player and 2 for the second, so flags of 3 mean that both have to decide. The names are
    // references into the header and are used only during this call.
    const struct
    {
        int32_t panel;
        const std::string& name;
        uint16_t rating;
        uint16_t state;
        int32_t id;
        int32_t decisionBit;
        int32_t otherPanel;
    } players[] = {
        { m_player1PanelIndex, header.player1Name, header.player1Rating, header.player1State, m_player1ID, 1,
          m_player2PanelIndex },
        { m_player2PanelIndex, header.player2Name, header.player2Rating, header.player2State, m_player2ID, 2,
          m_player1PanelIndex },
    };
    for (const auto& player : players) {
        if (player.panel != -1) {
            ShowOnlinePlayer(player.panel, player.name, player.rating, player.state, player.id,
                             (header.decisionPlayerFlags & player.decisionBit) != 0);
        } else if (m_type == ESlotType::Matchmaking) {
            // The missing opponent gets the panel that the other player leaves free: 0 if that one
            // sits in panel 1, otherwise 1. Update later writes the rating spread and expiry into
            // this panel.
            const int32_t requestPanel = player.otherPanel == 1 ? 0 : 1;
            ShowLabel(Panel(requestPanel)->m_playerText, true, "");
            m_matchmakingOpponentPanelIndex = requestPanel;
            // For a request the header reuses two fields: currentTurnPlayerIndex carries the
            // allowed rating difference and player1Timer the seconds until expiry.
            m_matchmakingRatingDifference = header.currentTurnPlayerIndex;
            m_matchmakingExpireTime = m_matchmakingExpireTimeRemaining = header.player1Timer;
            // An earlier countdown must end first, or two coroutines would write the same
            // remaining time. The new one starts after the times are set, since its loop ends at
            // once on a remaining time of 0.
            StopRoutine(m_matchmakingTimerRoutine);
            m_matchmakingTimerRoutine = StartRoutine(CountDownExpiry());
        }
    }

    ShowOptionIcons(header);

    switch (m_type) {
    case ESlotType::Available:
        // An open game has no delete action for this player; OnPressDelete has no event for this
        // type either.
        if (platform::ui::Button* remove = m_deleteButton.Get())
            remove->SetInteractable(false);
        ShowLabel(m_timer, true, PlayerTimers::GetTimeStringFromSeconds(static_cast<int32_t>(header.updateTime)));
        if (PlayerPanel* creator = Panel(m_player1PanelIndex); creator != nullptr) {
            ShowObject(creator->m_playerStatusIndicatorRoot, true);
            // No status request is needed here: a nonzero player1Timer in an open game marks its
            // creator as online.
            SetStatusMarkers(m_player1PanelIndex,
                             header.player1Timer != 0 ? PlayerOnlineStatus::STATUS_ONLINE
                                                      : PlayerOnlineStatus::STATUS_OFFLINE);
        }
        break;
    case ESlotType::Matchmaking:
        ShowLabel(m_timer, true, PlayerTimers::GetTimeStringFromSeconds(static_cast<int32_t>(header.updateTime)));
        break;
    case ESlotType::Active_Online:
        m_state = header.gameState;
        m_bOwner = IsLocal(header.player1ID, m_localPlayerID);
        if (m_state == ENetworkGameState::E_GAMESTATE_PLAYING)
            m_bDisplayPlayerTimers = true;
        if (m_state == ENetworkGameState::E_GAMESTATE_STAGING) {
            // MayStart is just the starting value; an empty seat or a pending invite overrides it.
            // Say player 1 is 7 and player 2 is 9 and still invited: both clients get ready as
            // false, but m_bInvited becomes true only on 9's client. Player 7 then reads "WAITING
            // FOR PLAYER" and player 9 "ACCEPT INVITE".
            m_bReadyToStart = header.MayStart();
            if (header.player1ID != 0 && header.player2ID != 0) {
                const uint16_t invited = static_cast<uint16_t>(ENetworkUserState::E_USERSTATE_INVITED);
                if (header.player1State == invited) {
                    m_bReadyToStart = false;
                    m_bInvited = IsLocal(header.player1ID, m_localPlayerID);
                } else if (header.player2State == invited) {
                    m_bReadyToStart = false;
                    m_bInvited = IsLocal(header.player2ID, m_localPlayerID);
                }
            } else {
                m_bReadyToStart = false;
            }
            // A game being played gets no time here, because Update writes the local player's
            // remaining time into the same label.
            ShowLabel(m_timer, true, PlayerTimers::GetTimeStringFromSeconds(static_cast<int32_t>(header.updateTime)));
        }
        break;
    default:
        break;
    }

    if (m_type == ESlotType::Active_Online && m_state == ENetworkGameState::E_GAMESTATE_PLAYING) {
        const int32_t turn = header.OnlineTurnNumber();
        ShowLabel(m_turnText, true, turn == 0 || turn == 15 ? std::string("Setup") : fmt::format("Turn {}", turn));
    }
    ShowStatusLine(header);
    // The type is tested first, so the client library is asked about chat just for active online
    // games. A read position of 4 with a last message index of 6 shows the icon; equal values hide
    // it.
    const bool bNewChat = m_type == ESlotType::Active_Online
        && engine::KelvorLib::NetworkGetChatPosition(m_GameID)
            < engine::KelvorLib::NetworkGetLastChatMessageIndex(m_GameID);
    ShowObject(m_newChatIcon, bNewChat);
}

void UIP_OnlineGameSlot::ShowOnlinePlayer(int32_t panelIndex, const std::string& name, uint16_t rating, uint16_t state,
                                          int32_t id, bool bDeciding)
{
    PlayerPanel* panel = Panel(panelIndex);
    ShowLabel(panel->m_playerText, true, platform::ui::EscapeMarkup(name));
    // An unnamed player gets no rating, even if the header holds one.
    ShowLabel(panel->m_playerRating, true, rating == 0 || name.empty() ? std::string() : std::to_string(rating));
    if (state == static_cast<uint16_t>(ENetworkUserState::E_USERSTATE_FORFEIT)) {
        SetTextColor(panel->m_playerText, m_forfeitTextColor);
        SetTextColor(panel->m_playerRating, m_forfeitTextColor);
    }
    // The marker means that it is the local player's move; an opponent who has to decide does not
    // light it.
    ShowObject(panel->m_activePlayerObject, bDeciding && IsLocal(id, m_localPlayerID));
}

void UIP_OnlineGameSlot::ShowStatusLine(const ShortSaveStruct& header)
{
    // The bracket stays open here and each caption that uses the id closes it: game 42 gives
    // "(#42" and then "(#42) - JOIN GAME".
    const std::string id = fmt::format("(#{}", static_cast<uint32_t>(header.gameID));
    std::string text;
    switch (m_type) {
    case ESlotType::Available:
        text = id + ") - JOIN GAME";
        break;
    case ESlotType::Matchmaking:
        text = "QUICK MATCH REQUEST";
        break;
    case ESlotType::Active_Online:
        switch (m_state) {
        case ENetworkGameState::E_GAMESTATE_STAGING:
            // FillOnline clears the ready flag whenever it sets the invited one, so at most one of
            // the first two branches can apply.
            if (m_bInvited)
                text = id + ") - ACCEPT INVITE";
            else if (m_bReadyToStart)
                text = id + (m_bOwner ? ") - LAUNCH GAME!" : ") - WAITING FOR HOST");
            else
                text = id + ") - WAITING FOR PLAYER";
            break;
        case ENetworkGameState::E_GAMESTATE_PLAYING:
            text = id + ")";
            break;
        case ENetworkGameState::E_GAMESTATE_COMPLETED:
            text = id + ") - GAME COMPLETED";
            break;
        default:
            text = id + ") - MATCHMAKING";
            break;
        }
        break;
    default:
        break;
    }
    ShowLabel(m_gameIDText, true, text);
}

void UIP_OnlineGameSlot::OnPressSlot()
{
    // The event stays Unknown where a press has no action, such as a guest waiting for the host,
    // and it is still passed to CallBack.
    ClickEventType event = ClickEventType::Evt_Click_Unknown;
    if (m_type == ESlotType::Available) {
        event = ClickEventType::Evt_Click_NetworkJoinGame;
    } else if (m_type == ESlotType::Active_Online) {
        switch (m_state) {
        case ENetworkGameState::E_GAMESTATE_STAGING:
            // These conditions mirror the status line: "LAUNCH GAME!" and "ACCEPT INVITE" have an
            // event, the two waiting captions have none.
            if (m_bReadyToStart && m_bOwner)
                event = ClickEventType::Evt_Click_NetworkLaunchGame;
            else if (m_bInvited)
                event = ClickEventType::Evt_Click_NetworkAcceptInvite;
            break;
        case ENetworkGameState::E_GAMESTATE_PLAYING:
        case ENetworkGameState::E_GAMESTATE_COMPLETED:
            event = ClickEventType::Evt_Click_NetworkResumeGame;
            break;
        default:
            break;
        }
    } else if (m_type == ESlotType::Active_Offline) {
        // The base class handles the whole press; returning here keeps a second, Unknown event
        // from following it.
        return UIP_GameSlot::OnPressSlot();
    }
    CallBack(event);
}

void UIP_OnlineGameSlot::OnPressDelete()
{
    ClickEventType event = ClickEventType::Evt_Click_Unknown;
    if (m_type == ESlotType::Matchmaking) {
        event = ClickEventType::Evt_Click_NetworkDeleteMatchmakingGame;
    } else if (m_type == ESlotType::Active_Online) {
        switch (m_state) {
        case ENetworkGameState::E_GAMESTATE_STAGING:
            // Before the start the owner deletes the game and the other player withdraws; once it
            // is being played, the same button forfeits. A completed game falls to the default and
            // reports Unknown.
            event = m_bOwner ? ClickEventType::Evt_Click_NetworkDeleteGame
                             : ClickEventType::Evt_Click_NetworkWithdrawFromGame;
            break;
        case ENetworkGameState::E_GAMESTATE_PLAYING:
        case ENetworkGameState::E_GAMESTATE_OFFLINE:
        case ENetworkGameState::E_GAMESTATE_ARCHIVED:
            event = ClickEventType::Evt_Click_NetworkForfeitGame;
            break;
        default:
            break;
        }
    } else if (m_type == ESlotType::Active_Offline) {
        return UIP_GameSlot::OnPressDelete();
    }
    CallBack(event);
}

uint32_t UIP_OnlineGameSlot::GetOnlineStatusUpdateUserId() const
{
    if (m_requestOnlineStatusUserIndex == 0)
        return static_cast<uint32_t>(m_player1ID);
    if (m_requestOnlineStatusUserIndex == 1)
        return static_cast<uint32_t>(m_player2ID);
    // Zero means that there is nobody to ask about. It cannot be mistaken for a player, since
    // FillOnline chooses only ids of at least 1.
    return 0;
}

void UIP_OnlineGameSlot::NetworkEventCallback(Network::EventType type, int32_t data)
{
    if (type != Network::EventType::Event_UpdatedOnlineStatus)
        return;
    // The event data is a user id. It has to belong to the player this entry asked about; any
    // other id leaves the index at -1, and the missing panel ends the call.
    int32_t panelIndex = -1;
    if (m_requestOnlineStatusUserIndex == 1 && data == m_player2ID)
        panelIndex = m_player2PanelIndex;
    else if (m_requestOnlineStatusUserIndex == 0 && data == m_player1ID)
        panelIndex = m_player1PanelIndex;
    PlayerPanel* panel = Panel(panelIndex);
    if (panel == nullptr)
        return;
    ShowObject(panel->m_playerStatusIndicatorRoot, true);
    SetStatusMarkers(panelIndex,
                     static_cast<PlayerOnlineStatus>(Network::GetUserOnlineStatus(static_cast<uint32_t>(data))));
    // Cleared only after a matching answer, so until then the list still sees that this entry
    // needs a status.
    m_bNeedsOnlineStatusUpdate = false;
}

void UIP_OnlineGameSlot::SetStatusMarkers(int32_t panelIndex, PlayerOnlineStatus status)
{
    PlayerPanel* panel = Panel(panelIndex);
    bool bOffline = false;
    bool bOnline = false;
    bool bUnknown = false;
    switch (status) {
    case PlayerOnlineStatus::STATUS_ONLINE:
    case PlayerOnlineStatus::STATUS_AWAY:
        bOnline = true;
        break;
    case PlayerOnlineStatus::STATUS_OFFLINE:
        bOffline = true;
        break;
    case PlayerOnlineStatus::STATUS_UNKNOWN:
        bUnknown = true;
        break;
    default:
        // An unlisted status leaves the markers as they are; for the listed ones exactly one
        // marker ends up on, with away shown as online.
        return;
    }
    ShowObject(panel->m_playerStatusOffline, bOffline);
    ShowObject(panel->m_playerStatusOnline, bOnline);
    ShowObject(panel->m_playerStatusUnknown, bUnknown);
}

bool UIP_OnlineGameSlot::IsVisible() const
{
    const auto* rect = GetObject()->GetComponent<platform::ui::RectTransform>();
    if (rect == nullptr)
        return false;
    const platform::scene::Vector2 screen = platform::ui::Canvas::GetScreenSize();
    const auto corners = rect->GetWorldCorners().corners;
    return std::any_of(corners.begin(), corners.end(), [&](const platform::scene::Vector2& corner) {
        return corner.x >= 0 && corner.x <= screen.x && corner.y >= 0 && corner.y <= screen.y;
    });
}

bool UIP_OnlineGameSlot::IsOnScreenVertically() const
{
    const auto* rect = GetObject()->GetComponent<platform::ui::RectTransform>();
    if (rect == nullptr)
        return false;
    const auto corners = rect->GetWorldCorners().corners;
    // Compares the vertical extent instead of single corners, so an entry reaching from -50 to
    // 1200 on a screen 1080 high still counts although no corner is inside. Horizontal position
    // plays no part, and no corner order is assumed.
    float lowest = corners[0].y;
    float highest = corners[0].y;
    for (const platform::scene::Vector2& corner : corners) {
        lowest = std::min(lowest, corner.y);
        highest = std::max(highest, corner.y);
    }
    return highest >= 0 && lowest <= platform::ui::Canvas::GetScreenSize().y;
}

std::string UIP_OnlineGameSlot::FormatPlayerTime(uint32_t hours, uint32_t minutes, uint32_t seconds)
{
    // The hours are not limited to a day: 23:59:59 stays a clock time, while 24 hours become "1d
    // 0h" and the minutes and seconds are dropped.
    if (hours >= 24)
        return fmt::format("{}d {}h", hours / 24, hours % 24);
    return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
}

std::string UIP_OnlineGameSlot::FormatExpiry(uint32_t t)
{
    // 86399 seconds give "23:59:59". From 86400 on the form changes: 90061 is 1 day and 25 % 24 =
    // 1 hour, so "1d 1h".
    if (t < 86400)
        return fmt::format("{:02}:{:02}:{:02}", t / 3600, t / 60 % 60, t % 60);
    return fmt::format("{}d {}h", t / 86400, t / 3600 % 24);
}

void UIP_OnlineGameSlot::Update()
{
    // Entries scrolled out of view skip the lookup and the text formatting, which would otherwise
    // run each frame for the whole list.
    if (m_bDisplayPlayerTimers && IsOnScreenVertically()) {
        for (const engine::records::GamePlayerTimer& timer : Network::GetGamePlayerTimers(m_GameID)) {
            if (timer.userID == m_localPlayerID) {
                ShowLabel(m_timer, true, FormatPlayerTime(timer.timerHours, timer.timerMinutes, timer.timerSeconds));
                break;
            }
        }
    }
    // The index is -1 unless FillOnline found a request without an opponent, so other entries stop
    // here.
    if (PlayerPanel* panel = Panel(m_matchmakingOpponentPanelIndex); panel != nullptr && IsOnScreenVertically()) {
        // A difference of 0 or less means no limit and reads "Any"; 150 reads "+/-150".
        const std::string spread = m_matchmakingRatingDifference <= 0
            ? std::string("Any")
            : fmt::format("+/-{}", m_matchmakingRatingDifference);
        shell::SetLabel(panel->m_playerText,
                        "Rating: " + spread + "\nExpires: " + FormatExpiry(m_matchmakingExpireTimeRemaining));
    }
}

double UIP_OnlineGameSlot::GameTime() const
{
    const platform::scene::World* world = GetWorld();
    // Without a world the time stands at 0, so the countdown measures no progress.
    return world != nullptr ? world->GetTime().GameTime() : 0.0;
}

// Counts the request's expiry down in game time, once per frame; a long frame never takes it below 0.
Routine UIP_OnlineGameSlot::CountDownExpiry()
{
    double accumulated = 0;
    double previous = GameTime();
    while (m_matchmakingExpireTimeRemaining != 0) {
        co_await EndOfFrame {};
        const double now = GameTime();
        // Time is summed as a fraction and the rest is worked out from the full expiry, so
        // rounding does not build up: with 10 seconds to run and 2.7 elapsed, 2 whole seconds
        // count and 8 remain.
        accumulated += now - previous;
        previous = now;
        const auto elapsed = static_cast<uint32_t>(std::floor(accumulated));
        // The comparison has to come before the subtraction, because 10 - 12 in unsigned
        // arithmetic would wrap to a huge remaining time.
        m_matchmakingExpireTimeRemaining = elapsed >= m_matchmakingExpireTime ? 0 : m_matchmakingExpireTime - elapsed;
    }
}

}
