/*
 * Runs one screen in two modes, chosen by Connected(): online it lists friends and shows their
 * network profiles, offline it lists the local profiles and their statistics. Clicking a slot
 * records the selection, in m_currentFriendDisplayedID online or m_selectedProfile offline, and
 * the remove, save and avatar actions work on that selection. Friend requests go out through
 * Network and open a wait box; the answer returns through NetworkEventCallback or the box and ends
 * in ProcessFriendRequestReply. Profile requests are matched to their answers by
 * m_requestedFriendId, where 0 means that none is awaited.
 */
#include "online/UI_FriendsList.h"

#include "engine/records/EUpdateFriendReply.h"
#include "online/FriendReplyMessage.h"
#include "online/ScreenParts.h"
#include "online/UIC_FriendsList.h"
#include "online/UIP_ProfilePopup.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "shell/Avatar_UI.h"
#include "shell/ProfileManager.h"
#include "shell/RegisterMenu.h"
#include "shell/ScreenManager.h"
#include "shell/UI_AvatarSelect.h"

#include <fmt/format.h>

namespace online {

using engine::records::EUpdateFriendReply;
using shell::ProfileManager;

namespace {

using SceneNameRefs = game::IScreenManager::SceneNameRefs;

std::string Quoted(const std::string& name)
{
    return "\"" + name + "\"";
}

// The wins labels show wins and losses as a pair, or the wins alone in the friend view.
void FillColumn(const UI_FriendsList::StatsColumn& column, uint32_t completed, uint32_t forfeits, uint32_t usWins,
                uint32_t usLosses, uint32_t ussrWins, uint32_t ussrLosses, bool bPairs = true)
{
    ScreenParts::SetText(column.GamesCompletedNumLabel, std::to_string(completed));
    ScreenParts::SetText(column.ForfeitsNumLabel, std::to_string(forfeits));
    // With 12 wins and 5 losses the pair form gives "12-5" and the other form "12". The loss
    // labels below are filled in both forms.
    ScreenParts::SetText(column.USWinsNumLabel,
                         bPairs ? fmt::format("{}-{}", usWins, usLosses) : std::to_string(usWins));
    ScreenParts::SetText(column.USSRWinsNumLabel,
                         bPairs ? fmt::format("{}-{}", ussrWins, ussrLosses) : std::to_string(ussrWins));
    ScreenParts::SetText(column.USLossesNumLabel, std::to_string(usLosses));
    ScreenParts::SetText(column.USSRLossesNumLabel, std::to_string(ussrLosses));
}

void FillOnlineColumn(const UI_FriendsList::StatsColumn& column,
                      const engine::records::NetworkPlayerGameTypeInfo& stats, bool bPairs)
{
    // The rating is set here and not in FillColumn because the offline profiles, which share
    // FillColumn, supply no rating.
    ScreenParts::SetText(column.RatingNumLabel, std::to_string(stats.userRating));
    FillColumn(column, stats.completedGames, stats.forfeits, stats.wins_us, stats.losses_us, stats.wins_ussr,
               stats.losses_ussr, bPairs);
}

void Enable(const platform::scene::Handle<platform::scene::SceneObject>& caption, bool bEnabled)
{
    ScreenParts::Show(caption, bEnabled);
}

void Enable(const platform::scene::Handle<platform::ui::Text>& label, bool bEnabled)
{
    // A text label has no active state of its own here, so the scene object that carries it is
    // switched.
    if (platform::ui::Text* alive = label.Get())
        alive->GetObject()->SetActive(bEnabled);
}

}

bool UI_FriendsList::Connected() const
{
    // A missing network counts as offline, so the screen falls back to the local profiles.
    const Network* network = Network::Instance();
    return network != nullptr && network->m_bLoggedInToServer;
}

int UI_FriendsList::GetListedCount() const
{
    const UIC_FriendsList* list = m_friendsList.Get();
    return list != nullptr ? static_cast<int>(list->GetSlots().size()) : 0;
}

void UI_FriendsList::Start()
{
    ScreenParts::Show(m_friendInfoDisplayRoot, false);
}

void UI_FriendsList::OnEnterMenu()
{
    if (!m_offlineProfileManager.Get())
        m_offlineProfileManager = ProfileManager::Find();
    ScreenParts::Show(m_nonGameFriend, false);
    ScreenParts::Show(m_confirmPopup, false);
    ScreenParts::Show(m_addFriendPopup, false);
    m_messagePopup.Hide();
    ShowLocalNameAndRating();
    m_messagePopup.Stop(*this);
    if (UIC_FriendsList* list = m_friendsList.Get())
        list->Initialize(
            Network::Instance(),
            [self = Handle<UI_FriendsList>(this)](UIP_FriendSlot& slot, UIP_FriendSlot::ClickEventType event) {
                if (UI_FriendsList* alive = self.Get())
                    alive->HandleClickOnSlot(slot, event);
            },
            this);
    // Shows the profile already held, so the screen is filled while the fresh copy requested next
    // is on its way.
    DisplayLocalPlayerProfile();
    RequestLocalPlayerProfile([self = Handle<UI_FriendsList>(this)] {
        if (UI_FriendsList* alive = self.Get())
            alive->HandleUpdatedLocalPlayerProfile();
    });
    // DisplayLocalPlayerProfile may just have switched this node on through DisplayTopUserInfo, so
    // hiding it has to come after that call.
    ScreenParts::Show(m_friendInfoDisplayRoot, false);
    // Read once, so that both object groups and the captions below agree on the mode.
    const bool bConnected = Connected();
    for (const auto& object : m_OfflineOnlyObjects)
        ScreenParts::Show(object, !bConnected);
    for (const auto& object : m_OnlineOnlyObjects)
        ScreenParts::Show(object, bConnected);
    if (bConnected) {
        ScreenParts::SetText(m_addFriendPopupText, "ADD FRIEND");
        ScreenParts::SetText(m_friendListTitleText, "FRIENDS LIST");
        ScreenParts::SetOutsideText(m_localPlayerNameText, m_localPlayerProfile.displayName);
        if (shell::Avatar_UI* avatar = m_localPlayerAvatar.Get())
            avatar->SetAvatar(m_localPlayerProfile.userAvatar0);
    } else {
        // -1 stands for the current profile; SetOfflineStats looks up its index.
        SetOfflineStats(-1);
        ScreenParts::SetText(m_addFriendPopupText, "CREATE PROFILE");
        ScreenParts::SetText(m_friendListTitleText, "PROFILES LIST");
    }
}

void UI_FriendsList::OnExitMenu(bool bUnderPopup)
{
    (void)bUnderPopup;
    m_messagePopup.Stop(*this);
    if (UIC_FriendsList* list = m_friendsList.Get())
        list->Destroy();
    ScreenParts::Show(m_friendInfoDisplayRoot, false);
}

void UI_FriendsList::ShowLocalNameAndRating()
{
    ScreenParts::SetOutsideText(m_localPlayerName, m_localPlayerProfile.displayName);
    ScreenParts::SetText(m_localPlayerRating, std::to_string(m_localPlayerProfile.userGameTypeStats_std.userRating));
}

void UI_FriendsList::HandleUpdatedLocalPlayerProfile()
{
    ShowLocalNameAndRating();
    // The fresh profile may arrive after the player has picked a friend. Redrawing then would
    // replace the friend's details and reset the selection, so only the name and rating are
    // renewed.
    if (m_currentFriendDisplayedID == 0 && m_requestedFriendId == 0)
        DisplayLocalPlayerProfile();
}

void UI_FriendsList::DisplayLocalPlayerProfile()
{
    ScreenParts::Show(m_rightSideProfile, true);
    ScreenParts::Show(m_rightSideProfilePopup, true);
    ScreenParts::Show(m_nonGameFriend, false);
    // Clearing the selection comes before the connection check, so it happens in both modes. With
    // the ID at 0 a removal has no target, and with the request at 0 a late friend profile is
    // ignored.
    m_currentFriendDisplayName.clear();
    m_currentFriendDisplayedID = 0;
    m_requestedFriendId = 0;
    if (!Connected())
        return;
    const engine::records::NetworkPlayerProfileInfo& own = m_localPlayerProfile;
    DisplayTopUserInfo(own.displayName, own.userGameTypeStats_std.userRating, "");
    ScreenParts::Show(m_friendInfoProfileSubRoot, true);
    ScreenParts::SetText(m_inProgressNumLabel, std::to_string(own.inProgressGames));
    // One's own profile has no record against oneself, so the friend captions and the two numbers
    // against the local player are hidden; DisplayFriendProfileInfo does the reverse.
    Enable(m_winsVSLocalTextLabel, true);
    Enable(m_lossesVSTextLocalLabel, true);
    Enable(m_winsVSTextLabel, false);
    Enable(m_lossesVSTextLabel, false);
    Enable(m_winsVSNumLabel, false);
    Enable(m_lossesVSNumLabel, false);
    FillOnlineColumn(m_std, own.userGameTypeStats_std, true);
    FillOnlineColumn(m_alt, own.userGameTypeStats_alt, true);
}

void UI_FriendsList::DisplayTopUserInfo(const std::string& name, uint16_t rating, const std::string& extra)
{
    ScreenParts::SetOutsideText(m_displayNameLabel, name);
    // A rating of 0 means there is none to show: both rating labels are hidden and the info root
    // is left as it is. A rating of 1500 shows the labels, writes "1500" and switches the root on.
    Enable(m_ratingTextLabel, rating != 0);
    Enable(m_ratingNumLabel, rating != 0);
    if (rating != 0) {
        ScreenParts::SetText(m_ratingNumLabel, std::to_string(rating));
        ScreenParts::Show(m_friendInfoDisplayRoot, true);
    }
    ScreenParts::SetText(m_WLDLabel, extra);
}

// The column ratings are the friend's too: without them the view would keep the ratings of
// whoever was shown before.
void UI_FriendsList::DisplayFriendProfileInfo(const engine::records::NetworkPlayerProfileInfo& profile)
{
    ScreenParts::Show(m_friendInfoProfileSubRoot, true);
    ScreenParts::SetText(m_inProgressNumLabel, std::to_string(profile.inProgressGames));
    Enable(m_winsVSLocalTextLabel, false);
    Enable(m_lossesVSTextLocalLabel, false);
    Enable(m_winsVSTextLabel, true);
    Enable(m_lossesVSTextLabel, true);
    Enable(m_winsVSNumLabel, true);
    Enable(m_lossesVSNumLabel, true);
    ScreenParts::SetText(m_winsVSNumLabel, std::to_string(profile.wins_vs));
    ScreenParts::SetText(m_lossesVSNumLabel, std::to_string(profile.losses_vs));
    FillOnlineColumn(m_std, profile.userGameTypeStats_std, false);
    FillOnlineColumn(m_alt, profile.userGameTypeStats_alt, false);
}

void UI_FriendsList::SetOfflineStats(int index)
{
    ProfileManager* profiles = m_offlineProfileManager.Get();
    if (!profiles)
        return;
    // Only -1 is translated. If there is no current profile, the index goes on unchanged and the
    // lookup below decides.
    if (index == -1 && profiles->GetCurrentProfile())
        index = profiles->GetIndex(*profiles->GetCurrentProfile());
    const ProfileManager::OfflineProfileEntry* profile = profiles->Get(index);
    // Leaving here keeps the former selection and labels, so m_selectedProfile changes only for an
    // index that has a profile.
    if (!profile)
        return;
    // SaveOfflineProfile, the deletion and the avatar screen all work on this index, so showing a
    // profile also selects it.
    m_selectedProfile = index;
    if (shell::Avatar_UI* avatar = m_localPlayerAvatar.Get())
        avatar->SetAvatar(static_cast<int32_t>(profile->avatarIndex_USSR));
    ScreenParts::SetOutsideText(m_localPlayerNameText, profile->name);
    FillColumn(m_std, profile->completed, profile->forfeits, profile->USA_wins, profile->USA_losses, profile->USSR_wins,
               profile->USSR_losses);
    FillColumn(m_alt, profile->completed_var, profile->forfeits_var, profile->USA_wins_var, profile->USA_losses_var,
               profile->USSR_wins_var, profile->USSR_losses_var);
    // These two labels belong to the online account and were filled by ShowLocalNameAndRating on
    // entry, so they are blanked offline.
    ScreenParts::SetText(m_localPlayerName, "");
    ScreenParts::SetText(m_localPlayerRating, "");
}

void UI_FriendsList::HandleClickOnSlot(UIP_FriendSlot& slot, UIP_FriendSlot::ClickEventType event)
{
    (void)event;
    // Offline a click only shows and selects the slot's profile; the friend selection below is not
    // touched.
    if (!Connected()) {
        ScreenParts::Show(m_nonGameFriend, false);
        const ProfileManager* profiles = m_offlineProfileManager.Get();
        if (profiles != nullptr && slot.GetOfflineProfile() != nullptr)
            SetOfflineStats(profiles->GetIndex(*slot.GetOfflineProfile()));
        return;
    }
    UIP_ProfilePopup* popup = m_ProfilePopup.Get();
    const engine::records::FriendInfo& info = slot.GetFriendInfo();
    // A rating other than 0 marks a friend with a game profile to load. One with 0 gets the notice
    // text instead, and no profile is requested.
    if (info.userRating != 0) {
        // The popup is activated before DisplayPlayerProfile is called on it further down.
        if (popup != nullptr)
            popup->GetObject()->SetActive(true);
        ScreenParts::Show(m_rightSideProfile, true);
        ScreenParts::Show(m_rightSideProfilePopup, true);
        ScreenParts::Show(m_nonGameFriend, false);
        if (popup != nullptr)
            popup->DisplayPlayerProfile(info.userID);
    } else {
        if (popup != nullptr) {
            // Resets the picture, which would otherwise still be that of the friend shown before.
            if (shell::Avatar_UI* avatar = popup->m_avatar.Get())
                avatar->SetAvatar(0);
            popup->GetObject()->SetActive(true);
        }
        ScreenParts::Show(m_rightSideProfile, false);
        ScreenParts::Show(m_rightSideProfilePopup, false);
        ScreenParts::Show(m_nonGameFriend, true);
        ScreenParts::SetOutsideText(m_nonGameFriendText, Quoted(info.displayName) + k_NonGameFriendText);
    }
    // Set for both kinds of friend, so AskToRemoveFriend and RemoveFriend also work on one without
    // a game profile.
    m_currentFriendDisplayName = info.displayName;
    m_currentFriendDisplayedID = info.userID;
}

void UI_FriendsList::RequestFriendProfile(const engine::records::FriendInfo& info)
{
    // The friend already on show is not requested again.
    if (info.userID == m_currentFriendDisplayedID)
        return;
    m_currentFriendDisplayName = info.displayName;
    m_currentFriendDisplayedID = info.userID;
    // Both an avatar and a rating are needed here. The name and rating from the list are shown at
    // once, and the statistics follow when NetworkEventCallback sees the answer for this ID.
    if (info.userAvatar0 != 0 && info.userRating != 0) {
        DisplayTopUserInfo(info.displayName, info.userRating, "");
        Network::RequestNetworkPlayerProfile(info.userID);
        m_requestedFriendId = info.userID;
    } else {
        DisplayTopUserInfo(info.displayName, 0, k_NoProfileText);
        ScreenParts::Show(m_friendInfoProfileSubRoot, false);
    }
}

void UI_FriendsList::SaveOfflineProfile()
{
    ProfileManager* profiles = m_offlineProfileManager.Get();
    const ProfileManager::OfflineProfileEntry* profile = profiles ? profiles->Get(m_selectedProfile) : nullptr;
    // Saving applies to local profiles only, so it does nothing while connected or when the
    // selected index has no profile.
    if (Connected() || !profile)
        return;
    platform::log::Message("Setting current Profile: {}", profile->name);
    profiles->SetCurrentProfile(*profile);
    profiles->Save();
}

void UI_FriendsList::AskToRemoveFriend()
{
    if (Connected()) {
        // 0 means the player's own profile is on show, so there is nobody to remove.
        if (m_currentFriendDisplayedID == 0)
            return;
        ScreenParts::SetText(m_confirmPopupTitleText, "DELETE THIS FRIEND?");
        ScreenParts::SetOutsideText(m_confirmPopupText,
                                    "Are you sure you want to remove " + Quoted(m_currentFriendDisplayName)
                                        + " as a friend?");
        ScreenParts::Show(m_confirmPopup, true);
        return;
    }
    ProfileManager* profiles = m_offlineProfileManager.Get();
    // At least one local profile has to remain: with two the question appears, with one the button
    // does nothing.
    if (!profiles || profiles->Count() < 2)
        return;
    ScreenParts::SetText(m_confirmPopupTitleText, "DELETE THIS PROFILE?");
    ScreenParts::SetOutsideText(m_confirmPopupText,
                                "Are you sure you want to delete the profile "
                                    + Quoted(profiles->GetName(m_selectedProfile)) + "?");
    ScreenParts::Show(m_confirmPopup, true);
}

void UI_FriendsList::RemoveFriend()
{
    ScreenParts::Show(m_confirmPopup, false);
    // The mode and selection are checked again because either may have changed while the question
    // was open.
    if (Connected()) {
        if (m_currentFriendDisplayedID == 0)
            return;
        // The friend stays listed and selected until the answer arrives; ProcessFriendRequestReply
        // then takes the entry out using the same ID.
        StartWait("Removing " + Quoted(m_currentFriendDisplayName) + " as a friend.");
        Network::RemoveFriendWithUserId(m_currentFriendDisplayedID);
        return;
    }
    ProfileManager* profiles = m_offlineProfileManager.Get();
    UIC_FriendsList* list = m_friendsList.Get();
    if (!profiles)
        return;
    profiles->Delete(m_selectedProfile);
    // The slots refer to offline profiles, so the list is rebuilt after the deletion before
    // another profile is selected.
    if (list != nullptr)
        list->RebuildOfflineList();
    // The deleted index may now be past the end or belong to another profile, so the selection
    // moves to the first one.
    SetOfflineStats(0);
}

void UI_FriendsList::OnConfirmPopupCancel()
{
    ScreenParts::Show(m_confirmPopup, false);
}

void UI_FriendsList::OnAddFriendPressed()
{
    // Cleared on opening rather than on closing, so the typed name can still be read after the
    // popup has been hidden.
    if (platform::ui::InputField* input = m_addFriendUserName.Get())
        input->SetText({});
    ScreenParts::Show(m_addFriendPopup, true);
}

std::string UI_FriendsList::AddInput() const
{
    const platform::ui::InputField* input = m_addFriendUserName.Get();
    return input != nullptr ? input->GetText() : std::string();
}

void UI_FriendsList::OnAddFriendPopupConfirm()
{
    ScreenParts::Show(m_addFriendPopup, false);
    const std::string name = AddInput();
    if (name.empty())
        return;
    if (Connected()) {
        // Kept because the answer may come much later, when the input field could hold other text;
        // the reply message and the slot lookup both use it.
        m_addedName = name;
        const int32_t code = Network::AddFriendFromUsername(name);
        // A code other than 0 is already the answer and is handled at once without a wait box.
        // With 0 the answer is still to come, so the wait starts.
        if (code != 0)
            ProcessFriendRequestReply(code);
        else
            StartWait("Adding " + Quoted(name) + " as a friend.");
        return;
    }
    ProfileManager* profiles = m_offlineProfileManager.Get();
    if (!profiles)
        return;
    // Creation fails when the name is taken; the list and the selection then stay as they are.
    if (!profiles->Create(name)) {
        m_messagePopup.Show("WARNING", "A profile with that name already exists.", true);
        return;
    }
    if (UIC_FriendsList* list = m_friendsList.Get())
        list->RebuildOfflineList();
    // Selects the last profile, where the new one is expected: with three profiles after the
    // creation that is index 2.
    SetOfflineStats(profiles->Count() - 1);
}

void UI_FriendsList::OnAddFriendPopupCancel()
{
    ScreenParts::Show(m_addFriendPopup, false);
}

void UI_FriendsList::OnMessagePopupClose()
{
    m_messagePopup.Hide();
}

void UI_FriendsList::StartWait(const std::string& text)
{
    // The text contains a player's name, so it is escaped to keep characters in the name from
    // being read as markup. The callback receives the code that ends the wait.
    m_messagePopup.Open(*this, RequestWaitDialog::k_WaitTitle, platform::ui::EscapeMarkup(text),
                        [this](int32_t code) { ProcessFriendRequestReply(code); });
}

void UI_FriendsList::NetworkEventCallback(EventType eventType, int32_t eventData)
{
    // The base handler sees each event first, before this screen reacts to it.
    UI_NetworkBase::NetworkEventCallback(eventType, eventData);
    switch (eventType) {
    case EventType::Event_FriendRequestReply:
        // The answer goes through the box instead of straight to ProcessFriendRequestReply, so the
        // box can keep to its minimum display time.
        m_messagePopup.Reply(eventData);
        break;
    case EventType::Event_UpdatedPlayerProfile:
        // Updates for other players, the local one included, arrive as the same event. If 42 was
        // requested, an update for 7 is passed over and one for 42 is shown, after which the
        // request counts as answered.
        if (m_requestedFriendId != 0 && static_cast<uint32_t>(eventData) == m_requestedFriendId) {
            DisplayFriendProfileInfo(Network::GetRemotePlayerProfileInfo(eventData));
            m_requestedFriendId = 0;
        }
        break;
    default:
        break;
    }
}

void UI_FriendsList::ProcessFriendRequestReply(int32_t code)
{
    // The name sent with the last request is preferred; the input field serves only when no name
    // has been sent yet.
    const std::optional<FriendReplyMessage> message
        = FriendReplyMessage::For(code, m_addedName.empty() ? AddInput() : m_addedName);
    if (!message)
        return;
    UIC_FriendsList* list = m_friendsList.Get();
    if (code == static_cast<int32_t>(EUpdateFriendReply::E_UPDATE_FRIEND_ADDED) && list != nullptr) {
        // The friend's profile is opened only if the list already has a slot under that name; the
        // success message appears either way.
        if (const UIP_FriendSlot* slot = list->GetFriendSlotByDisplayName(m_addedName))
            RequestFriendProfile(slot->GetFriendInfo());
    } else if (code == static_cast<int32_t>(EUpdateFriendReply::E_UPDATE_FRIEND_REMOVED)) {
        // Must run before DisplayLocalPlayerProfile, which sets the ID to 0 and would leave
        // nothing to identify the entry by.
        if (list != nullptr)
            list->Remove(m_currentFriendDisplayedID);
        DisplayLocalPlayerProfile();
    }
    m_messagePopup.Answered();
    m_messagePopup.Show(message->title, platform::ui::EscapeMarkup(message->text), true);
}

void UI_FriendsList::OnProfilePopupClose()
{
    ScreenParts::Show(m_rightSideProfile, true);
    ScreenParts::Show(m_rightSideProfilePopup, true);
    ScreenParts::Show(m_nonGameFriend, false);
    const UIP_ProfilePopup* popup = m_ProfilePopup.Get();
    // The popup can remove the friend by itself. If it closes on someone who is no longer a
    // friend, the entry is dropped here; otherwise the list and selection stay.
    if (popup != nullptr && !popup->GetIsFriend() && m_currentFriendDisplayedID != 0) {
        // As after a removal on this screen, the entry goes first because the redraw clears the
        // ID.
        if (UIC_FriendsList* list = m_friendsList.Get())
            list->Remove(m_currentFriendDisplayedID);
        DisplayLocalPlayerProfile();
    }
}

void UI_FriendsList::OnAvatarsPressed()
{
    ProfileManager* profiles = m_offlineProfileManager.Get();
    shell::ScreenManager* screens = shell::ScreenManager::Instance();
    shell::RegisterMenu* avatarScreen = screens ? screens->GetRegistered(SceneNameRefs::AvatarSelectScreen) : nullptr;
    auto* select = avatarScreen ? avatarScreen->GetObject()->GetComponent<shell::UI_AvatarSelect>() : nullptr;
    // The avatar screen is handed the profile selected in the list, which need not be the current
    // one. If the screen or its component is not there, nothing happens.
    if (profiles && select)
        select->SetProfile(profiles->Get(m_selectedProfile));
}

}
