/*
 * Requests a player's profile, fills the labels when the answer arrives, and adds or removes that
 * player as a friend. DisplayPlayerProfile stores the requested id and whether the player is
 * already a friend, and NetworkEventCallback passes on only the profile with that id. The friend
 * button opens a wait dialog; its answer comes back through ProcessFriendRequestReply, which
 * updates the friend state and the captions.
 */
#include "online/UIP_ProfilePopup.h"

#include "engine/records/EUpdateFriendReply.h"
#include "online/FriendReplyMessage.h"
#include "online/ScreenParts.h"
#include "platform/log/Log.h"
#include "shell/AutoType.h"
#include "shell/Avatar_UI.h"

#include <algorithm>

namespace online {

using engine::records::EUpdateFriendReply;

namespace {

std::string Pair(uint32_t first, uint32_t second)
{
    // Wins come first in the calls below: 12 wins and 5 losses read "12-5".
    return std::to_string(first) + "-" + std::to_string(second);
}

void ShowStats(const UIP_ProfilePopup::StatsLabels& labels, const engine::records::NetworkPlayerGameTypeInfo& stats)
{
    ScreenParts::SetText(labels.rating, std::to_string(stats.userRating));
    ScreenParts::SetText(labels.gamesCompleted, std::to_string(stats.completedGames));
    ScreenParts::SetText(labels.forfeits, std::to_string(stats.forfeits));
    ScreenParts::SetText(labels.usWins, Pair(stats.wins_us, stats.losses_us));
    ScreenParts::SetText(labels.ussrWins, Pair(stats.wins_ussr, stats.losses_ussr));
    ScreenParts::SetText(labels.usLosses, std::to_string(stats.losses_us));
    ScreenParts::SetText(labels.ussrLosses, std::to_string(stats.losses_ussr));
}

}

void UIP_ProfilePopup::DisplayPlayerProfile(uint32_t userID)
{
    const Network* network = Network::Instance();
    // Without a login no profile could be requested, so the popup closes itself.
    if (network == nullptr || !network->m_bLoggedInToServer) {
        GetObject()->SetActive(false);
        return;
    }
    m_messagePopup.Stop(*this);
    // Players cannot befriend themselves, so the button is hidden on the local user's own profile.
    ScreenParts::Show(m_addRemoveFriendButton, userID != m_localUserID);
    Network::RequestNetworkPlayerProfile(userID);
    m_requestedFriendId = userID;
    const std::vector<engine::records::FriendInfo> friends = Network::GetFriendsList();
    m_bDisplayingFriend
        = std::any_of(friends.begin(), friends.end(),
                      [userID](const engine::records::FriendInfo& info) { return info.userID == userID; });
}

void UIP_ProfilePopup::NetworkEventCallback(EventType eventType, int32_t eventData)
{
    UI_NetworkBase::NetworkEventCallback(eventType, eventData);
    switch (eventType) {
    case EventType::Event_FriendRequestReply:
        m_messagePopup.Reply(eventData);
        break;
    case EventType::Event_UpdatedPlayerProfile:
        // A late answer for a player viewed earlier is dropped here, so it cannot overwrite the
        // current one.
        if (static_cast<uint32_t>(eventData) == m_requestedFriendId)
            DisplayProfileInfo(Network::GetRemotePlayerProfileInfo(eventData));
        break;
    default:
        break;
    }
}

void UIP_ProfilePopup::ShowFriendState()
{
    if (shell::AutoTypeRich* caption = m_addRemoveFriendButtonText.Get())
        caption->SetMessage(m_bDisplayingFriend ? k_RemoveCaption : k_AddCaption);
    ScreenParts::SetText(m_confirmMessagePopup, m_bDisplayingFriend ? k_RemoveQuestion : k_AddQuestion);
}

void UIP_ProfilePopup::DisplayProfileInfo(const engine::records::NetworkPlayerProfileInfo& profile)
{
    ShowFriendState();
    if (shell::Avatar_UI* avatar = m_avatar.Get())
        avatar->SetAvatar(profile.userAvatar0);
    platform::log::Message("Displaying user: {}", profile.displayName);
    // Kept unescaped, because adding a friend sends this name to the network; texts built from it
    // are escaped when shown.
    m_displayName = profile.displayName;
    ScreenParts::SetOutsideText(m_displayNameLabel, profile.displayName);
    ScreenParts::SetText(m_ratingNumLabel, std::to_string(profile.userGameTypeStats_std.userRating));
    ScreenParts::SetText(m_winsVSNumLabel, Pair(profile.wins_vs, profile.losses_vs));
    ShowStats(m_std, profile.userGameTypeStats_std);
    ShowStats(m_alt, profile.userGameTypeStats_alt);
}

void UIP_ProfilePopup::StartWait(const std::string& text)
{
    m_messagePopup.Open(*this, RequestWaitDialog::k_WaitTitle, platform::ui::EscapeMarkup(text),
                        [this](int32_t code) { ProcessFriendRequestReply(code); });
}

void UIP_ProfilePopup::FriendButtonClicked()
{
    if (m_requestedFriendId == 0)
        return;
    const std::string quoted = "\"" + m_displayName + "\"";
    if (m_bDisplayingFriend) {
        // The dialog opens before the request goes out, so it is already waiting when the reply
        // comes.
        StartWait("Removing " + quoted + " as a friend.");
        Network::RemoveFriendWithUserId(m_requestedFriendId);
        return;
    }
    // Adding runs in the other order, because the call can fail at once. A nonzero code is handled
    // like a server reply and no wait dialog opens; 0 means that the answer is still to come.
    const int32_t code = Network::AddFriendFromUsername(m_displayName);
    if (code != 0) {
        ProcessFriendRequestReply(code);
        return;
    }
    StartWait("Adding " + quoted + " as a friend.");
}

void UIP_ProfilePopup::ProcessFriendRequestReply(int32_t code)
{
    const std::optional<FriendReplyMessage> message = FriendReplyMessage::For(code, m_displayName);
    // A code without a message changes nothing, so a wait in progress goes on.
    if (!message)
        return;
    // Only these two codes change the friendship; any other one shows its message and leaves the
    // button's caption alone.
    if (code == static_cast<int32_t>(EUpdateFriendReply::E_UPDATE_FRIEND_ADDED)
        || code == static_cast<int32_t>(EUpdateFriendReply::E_UPDATE_FRIEND_REMOVED)) {
        m_bDisplayingFriend = code == static_cast<int32_t>(EUpdateFriendReply::E_UPDATE_FRIEND_ADDED);
        ShowFriendState();
    }
    m_messagePopup.Answered();
    m_messagePopup.Show(message->title, platform::ui::EscapeMarkup(message->text), true);
}

void UIP_ProfilePopup::OnExit()
{
    // The reply callback captures this popup, so the wait must not go on after the screen is left.
    m_messagePopup.Stop(*this);
}

}
