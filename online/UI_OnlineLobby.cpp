/*
 * Runs the lobby, where three toggles choose between the chat and one of two game lists, and
 * clicks on entries become server requests. Without a connection, entry stops early and tries to
 * reconnect. HandleClickOnSlot acts at once, opens the details or asks through the popup, and it
 * stores the event and the entry. OnConfirmButtonPressed reads that stored pair to send the
 * request the player agreed to. Two polling loops, one per list, update the unread chat icons
 * until OnExitMenu stops them.
 */
#include "online/UI_OnlineLobby.h"

#include "engine/KelvorLib.h"
#include "online/Popup_Chat.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Markup.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/SceneReferences.h"
#include "shell/ScreenManager.h"

namespace online {

using engine::KelvorLib;
using engine::records::ShortSaveStruct;
using platform::scene::Routine;
using platform::scene::WaitSeconds;

void UI_OnlineLobby::OnEnterMenu()
{
    Network* network = Network::Instance();
    // Returning here leaves the game list uninitialised and the chat loops unstarted, so all of
    // the setup below depends on a live connection.
    if (network == nullptr || !network->m_bConnectedToServer) {
        TryNetworkReconnect();
        return;
    }
    // The callback holds a handle to the lobby, so an entry clicked after the lobby is gone does
    // nothing.
    m_onlineGameList.Initialize(
        network,
        [self = platform::scene::Handle<UI_OnlineLobby>(this)](UIP_OnlineGameSlot& entry, ClickEventType event) {
            if (UI_OnlineLobby* lobby = self.Get())
                lobby->HandleClickOnSlot(entry, event);
        },
        *this);
    Network::ClearMonitorGame();
    // The stored profile may not yet belong to the signed-in user. In that case the labels are
    // hidden, and the profile is requested instead.
    DisplayLocalPlayerProfile(m_localPlayerProfile.userID == m_localUserID);
    // The toggles keep their state between visits, so the panel that matches the lit one is opened
    // again. If several were on, chat would win, then the active list.
    if (const platform::ui::Toggle* chat = m_Toggle_Chat.Get(); chat != nullptr && chat->IsOn())
        EnablePopupChat();
    else if (const platform::ui::Toggle* active = m_Toggle_ActiveGameList.Get(); active != nullptr && active->IsOn())
        EnableActiveGameList();
    else if (const platform::ui::Toggle* completed = m_Toggle_CompletedGameList.Get();
             completed != nullptr && completed->IsOn())
        EnableCompletedGameList();
    RefreshCountBadge(false);
    RefreshCountBadge(true);
    StartRoutine(CheckForNewChat(true));
    StartRoutine(CheckForNewChat(false));
}

void UI_OnlineLobby::OnExitMenu(bool bUnderPopup)
{
    (void)bUnderPopup;
    // The chat loops have no end of their own, so without this they would keep running and a
    // second pair would join them on the next entry.
    StopAllRoutines();
    m_onlineGameList.Destroy();
}

void UI_OnlineLobby::RefreshCountBadge(bool bCompleted)
{
    const std::size_t count = (bCompleted ? Network::GetCompletedGameList() : Network::GetActiveGameList()).size();
    // A count of 0 hides the badge. The text is still set, so it is never out of date when the
    // badge comes back.
    shell::ShowObject(bCompleted ? m_CompleteListCountBase : m_ActiveListCountBase, count != 0);
    shell::SetLabel(bCompleted ? m_CompleteListCountText : m_ActiveListCountText, std::to_string(count));
}

void UI_OnlineLobby::DisplayLocalPlayerProfile(bool bVisible)
{
    // Both labels are switched off while the profile is missing, so no old or empty values show.
    for (const auto* label : { &m_userNameLabel, &m_userRatingLabel })
        if (platform::ui::Text* text = label->Get())
            text->SetEnabled(bVisible);
    if (!bVisible) {
        // The answer arrives as Event_UpdatedPlayerProfile, and NetworkEventCallback then calls
        // this method again with true.
        RequestLocalPlayerProfile();
        return;
    }
    // The name is the player's own choice: it shows as typed, never as markup.
    shell::SetLabel(m_userNameLabel, platform::ui::EscapeMarkup(m_localPlayerProfile.displayName));
    shell::SetLabel(m_userRatingLabel, std::to_string(m_localPlayerProfile.userGameTypeStats_std.userRating));
    if (Popup_Chat* chat = m_Popup_Chat.Get())
        chat->SetLocalUsername(m_localPlayerProfile.displayName);
}

void UI_OnlineLobby::NetworkEventCallback(EventType eventType, int32_t eventData)
{
    UI_NetworkBase::NetworkEventCallback(eventType, eventData);
    // For this event the data is a user ID. Updates of other players' profiles pass through here
    // too and must not make the labels visible.
    if (eventType == EventType::Event_UpdatedPlayerProfile && static_cast<uint32_t>(eventData) == m_localUserID)
        DisplayLocalPlayerProfile(true);
}

void UI_OnlineLobby::EnablePopupChat()
{
    // The list panel and the chat take each other's place, so each of the two paths hides the
    // other one first.
    shell::ShowObject(m_Popup_GameList, false);
    m_onlineGameList.EnableGameList(false, false);
    if (Popup_Chat* chat = m_Popup_Chat.Get()) {
        chat->UpdateDisplay(0);
        chat->GetObject()->SetActive(true);
    }
}

void UI_OnlineLobby::EnableActiveGameList()
{
    ShowGameList(false);
}

void UI_OnlineLobby::EnableCompletedGameList()
{
    ShowGameList(true);
}

void UI_OnlineLobby::ShowGameList(bool bCompleted)
{
    if (Popup_Chat* chat = m_Popup_Chat.Get())
        chat->GetObject()->SetActive(false);
    shell::ShowObject(m_Popup_GameList, true);
    m_onlineGameList.EnableGameList(true, bCompleted);
    shell::SetLabel(m_GameListHeader, bCompleted ? "COMPLETED GAME LIST" : "GAME LIST");
}

void UI_OnlineLobby::OnToggleButtonPressed(platform::ui::Toggle& toggle)
{
    // A toggle that was just switched off can report here as well. Acting on it would bring back
    // the panel the player is leaving.
    if (!toggle.IsOn())
        return;
    if (&toggle == m_Toggle_Chat.Get())
        EnablePopupChat();
    else if (&toggle == m_Toggle_ActiveGameList.Get())
        EnableActiveGameList();
    else if (&toggle == m_Toggle_CompletedGameList.Get())
        EnableCompletedGameList();
}

// One walk over a list's games per minute: the first game with unread chat lights the tab's icon.
Routine UI_OnlineLobby::CheckForNewChat(bool bIsCompleteList)
{
    bool bFirst = true;
    for (;;) {
        bool bNewChat = false;
        // The wait lies outside this loop, so no iterator into the game list is held while the
        // routine is suspended and the list can change.
        for (const ShortSaveStruct& game :
             bIsCompleteList ? Network::GetCompletedGameList() : Network::GetActiveGameList()) {
            const auto channel = static_cast<uint32_t>(game.gameID);
            // Chat is unread when the position reached is below the last message's index: 3
            // against 5 lights the icon, 5 against 5 does not. The channel number is the game's
            // ID.
            if (KelvorLib::NetworkGetChatPosition(channel) < KelvorLib::NetworkGetLastChatMessageIndex(channel)) {
                bNewChat = true;
                break;
            }
        }
        // Set on every pass, so the icon also goes out once the messages have been read.
        shell::ShowObject(bIsCompleteList ? m_CompleteListNewChatIcon : m_ActiveListNewChatIcon, bNewChat);
        // OnEnterMenu starts both loops together. A separate first wait for the completed list
        // lets their later passes fall at different times.
        co_await WaitSeconds { bFirst && bIsCompleteList ? k_firstCompletedPollWait : k_pollWait };
        bFirst = false;
    }
}

void UI_OnlineLobby::PlaySelect()
{
    if (platform::audio::AudioSource* audio = m_selectSlotAudio.Get())
        audio->Play();
}

void UI_OnlineLobby::Confirm(const char* question, bool bDeleteMode, UIP_OnlineGameSlot& entry)
{
    shell::SetLabel(m_confirmPopupText, question);
    shell::ShowObject(m_confirmPopup, true);
    // Marks the entry while the question is open. OnCancelButtonPressed takes the mark off again.
    if (bDeleteMode)
        entry.TurnOnDeleteMode(true);
}

void UI_OnlineLobby::OpenGameDetails(const UIP_OnlineGameSlot& entry, bool bInvited)
{
    const ShortSaveStruct& header = entry.GetGameSlotData();
    // The sign test keeps a negative ID from turning into a large unsigned one in the comparison.
    const bool bOwner = header.player1ID >= 0 && static_cast<uint32_t>(header.player1ID) == m_localPlayerProfile.userID;
    // Must come before the push, so that the details screen already has its game when it is
    // entered.
    m_joinGameScreen(header, bInvited, bOwner);
    if (shell::ScreenManager* screens = shell::ScreenManager::Instance())
        screens->PushScene(shell::ScreenManager::SceneNameRefs::ViewAndJoinGame, "OnlineLobby_GameDetails");
}

void UI_OnlineLobby::HandleClickOnSlot(UIP_OnlineGameSlot& entry, ClickEventType event)
{
    const uint32_t game = entry.GetNetworkGameID();
    if (event != ClickEventType::Evt_Click_NetworkResumeGame)
        PlaySelect();
    switch (event) {
    case ClickEventType::Evt_Click_NetworkLaunchGame:
        KelvorLib::NetworkLaunchGame(game);
        break;
    case ClickEventType::Evt_Click_NetworkAcceptInvite:
        // With a details screen the invitation is accepted there. Otherwise the popup asks,
        // without delete mode, because accepting does not remove the entry.
        if (m_joinGameScreen)
            OpenGameDetails(entry, true);
        else
            Confirm("Do you want to accept the game invite?", false, entry);
        break;
    case ClickEventType::Evt_Click_NetworkResumeGame:
        // The game to resume is named before the game screen loads.
        KelvorLib::NetworkResumeGame(static_cast<int32_t>(game));
        if (shell::ScreenManager* screens = shell::ScreenManager::Instance())
            screens->LoadIntoGameScreen();
        break;
    case ClickEventType::Evt_Click_NetworkDeleteGame:
        Confirm("Do you want to delete this game?", true, entry);
        break;
    case ClickEventType::Evt_Click_NetworkForfeitGame:
        Confirm("Are you sure you want to forfeit this game?", true, entry);
        break;
    case ClickEventType::Evt_Click_NetworkWithdrawFromGame:
        Confirm("Are you sure you want\nto withdraw from\nthis game?", true, entry);
        break;
    case ClickEventType::Evt_Click_NetworkDeleteMatchmakingGame:
        Confirm("Are you sure you want to delete this Quick Match request?", true, entry);
        break;
    default:
        // Any other click opens the details. Without a details screen it is just recorded below.
        if (m_joinGameScreen)
            OpenGameDetails(entry, false);
        break;
    }
    RefreshCountBadge(false);
    // The popup carries no data of its own, so this pair is how OnConfirmButtonPressed learns what
    // was asked and about which game. A later click overwrites it.
    m_lastGameSlotClickEvent = event;
    m_lastGameSlotSelected = &entry;
}

void UI_OnlineLobby::OnConfirmButtonPressed()
{
    shell::ShowObject(m_confirmPopup, false);
    UIP_OnlineGameSlot* entry = m_lastGameSlotSelected.Get();
    // The entry may have been destroyed while the popup was open. Nothing is sent then.
    if (entry == nullptr)
        return;
    const uint32_t game = entry->GetNetworkGameID();
    bool bRemove = false;
    switch (m_lastGameSlotClickEvent) {
    case ClickEventType::Evt_Click_NetworkLaunchGame:
        KelvorLib::NetworkLaunchGame(game);
        break;
    case ClickEventType::Evt_Click_NetworkAcceptInvite:
        KelvorLib::NetworkAcceptGameInvite(game);
        break;
    case ClickEventType::Evt_Click_NetworkResumeGame:
        KelvorLib::NetworkResumeGame(static_cast<int32_t>(game));
        if (shell::ScreenManager* screens = shell::ScreenManager::Instance())
            screens->LoadIntoGameScreen();
        break;
    case ClickEventType::Evt_Click_NetworkDeleteGame:
        KelvorLib::NetworkDeleteGame(game);
        // Deleting, forfeiting and withdrawing take the entry off the list at once, without
        // waiting for the server's reply. An accepted invitation stays listed.
        bRemove = true;
        break;
    case ClickEventType::Evt_Click_NetworkForfeitGame:
        KelvorLib::NetworkForfeitGame(game, 0);
        bRemove = true;
        break;
    case ClickEventType::Evt_Click_NetworkWithdrawFromGame:
        KelvorLib::NetworkWithdrawFromGame(game);
        bRemove = true;
        break;
    case ClickEventType::Evt_Click_NetworkDeleteMatchmakingGame:
        KelvorLib::NetworkDeleteMatchmakingGame(game);
        bRemove = true;
        break;
    default:
        break;
    }
    // Removal waits until after the switch, so one call serves all four cases, and it comes before
    // the badge is counted again.
    if (bRemove)
        m_onlineGameList.RemoveGameSlotFromList(*entry);
    RefreshCountBadge(false);
}

void UI_OnlineLobby::OnCancelButtonPressed()
{
    shell::ShowObject(m_confirmPopup, false);
    // Harmless for an invitation, whose entry was never put into delete mode by the question.
    if (UIP_OnlineGameSlot* entry = m_lastGameSlotSelected.Get())
        entry->TurnOnDeleteMode(false);
}

}
