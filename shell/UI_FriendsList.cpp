/*
 * Keeps a list of buttons and a statistics panel in step with the offline profiles. Clicks,
 * additions and deletions lead to SetOfflineStats, which sets m_selectedProfile, the index that
 * saving, deleting and avatar editing then use. Since the buttons remember positions in the
 * profile list, a change to that list is followed by RebuildOfflineList before a new selection.
 * Popups only ask or inform: the work is done in their confirm handlers, and without a profile
 * manager it is skipped.
 */
#include "shell/UI_FriendsList.h"

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "shell/Avatar_UI.h"
#include "shell/ProfileManager.h"
#include "shell/RegisterMenu.h"
#include "shell/SceneReferences.h"
#include "shell/ScreenManager.h"
#include "shell/UI_AvatarSelect.h"

#include <fmt/format.h>

namespace shell {

namespace {

using SceneNameRefs = game::IScreenManager::SceneNameRefs;

void FillColumn(const UI_FriendsList::StatsColumn& column, uint32_t completed, uint32_t forfeits, uint32_t usWins,
                uint32_t usLosses, uint32_t ussrWins, uint32_t ussrLosses)
{
    SetLabel(column.GamesCompletedNumLabel, std::to_string(completed));
    SetLabel(column.ForfeitsNumLabel, std::to_string(forfeits));
    // The win labels show a record such as "3-2", wins before losses, while the loss labels repeat
    // the losses alone.
    SetLabel(column.USWinsNumLabel, fmt::format("{}-{}", usWins, usLosses));
    SetLabel(column.USSRWinsNumLabel, fmt::format("{}-{}", ussrWins, ussrLosses));
    SetLabel(column.USLossesNumLabel, std::to_string(usLosses));
    SetLabel(column.USSRLossesNumLabel, std::to_string(ussrLosses));
}

}

void UI_FriendsList::OnEnterMenu()
{
    if (!m_offlineProfileManager.Get())
        m_offlineProfileManager = ProfileManager::Find();
    ShowObject(m_confirmPopup, false);
    ShowObject(m_messagePopup, false);
    ShowObject(m_addFriendPopup, false);
    SetLabel(m_addFriendPopupText, "CREATE PROFILE");
    SetLabel(m_friendListTitleText, "PROFILES LIST");
    RebuildOfflineList();
    // Here -1 stands for the current profile, so entering the screen drops an earlier selection if
    // there is a current one.
    SetOfflineStats(-1);
}

void UI_FriendsList::OnExitMenu(bool bUnderPopup)
{
    (void)bUnderPopup;
    ClearList();
}

void UI_FriendsList::ClearList()
{
    for (const auto& handle : m_entries)
        if (platform::ui::Button* entry = handle.Get())
            entry->GetObject()->Destroy();
    m_entries.clear();
}

void UI_FriendsList::RebuildOfflineList()
{
    ClearList();
    ProfileManager* profiles = m_offlineProfileManager.Get();
    platform::scene::SceneObject* container = m_contentContainer.Get();
    if (!profiles || !container || !m_slotTemplate)
        return;
    for (int index = 0; index < profiles->Count(); ++index) {
        platform::ui::Button* entry = m_slotTemplate(*container);
        // A template that yields nothing ends the filling; the entries made so far stay listed and
        // clickable.
        if (!entry)
            return;
        entry->GetObject()->SetName(fmt::format("Profile{}", index + 1));
        if (auto* label = entry->GetObject()->GetComponentInChildren<platform::ui::Text>(true))
            label->SetText(profiles->GetName(index));
        // The handler holds a handle to the screen, so a click after the screen is gone does
        // nothing. The index is a copy and can go stale once profiles are added or removed, hence
        // the full rebuild after both.
        entry->OnClick.Add([self = Handle<UI_FriendsList>(this), index] {
            if (UI_FriendsList* alive = self.Get())
                alive->HandleClickOnSlot(index);
        });
        m_entries.emplace_back(entry);
    }
}

void UI_FriendsList::HandleClickOnSlot(int index)
{
    SetOfflineStats(index);
}

void UI_FriendsList::SetOfflineStats(int index)
{
    ProfileManager* profiles = m_offlineProfileManager.Get();
    if (!profiles)
        return;
    if (index == -1 && profiles->GetCurrentProfile())
        index = profiles->GetIndex(*profiles->GetCurrentProfile());
    const ProfileManager::OfflineProfileEntry* profile = profiles->Get(index);
    // When no entry is found, the method leaves before touching m_selectedProfile, so the
    // selection and the labels stay as they were.
    if (!profile)
        return;
    m_selectedProfile = index;
    if (Avatar_UI* avatar = m_localPlayerAvatar.Get())
        avatar->SetAvatar(static_cast<int32_t>(profile->avatarIndex_USSR));
    SetLabel(m_localPlayerNameText, profile->name);
    FillColumn(m_std, profile->completed, profile->forfeits, profile->USA_wins, profile->USA_losses, profile->USSR_wins,
               profile->USSR_losses);
    FillColumn(m_alt, profile->completed_var, profile->forfeits_var, profile->USA_wins_var, profile->USA_losses_var,
               profile->USSR_wins_var, profile->USSR_losses_var);
}

void UI_FriendsList::SaveOfflineProfile()
{
    ProfileManager* profiles = m_offlineProfileManager.Get();
    const ProfileManager::OfflineProfileEntry* profile = profiles ? profiles->Get(m_selectedProfile) : nullptr;
    if (!profile)
        return;
    platform::log::Message("Setting current Profile: {}", profile->name);
    // Selecting a slot only shows a profile; this is the step that makes it current and saves that
    // choice.
    profiles->SetCurrentProfile(*profile);
    profiles->Save();
}

void UI_FriendsList::AskToRemoveFriend()
{
    ProfileManager* profiles = m_offlineProfileManager.Get();
    // The question isn't asked with fewer than two profiles, which keeps the last one from being
    // deleted through this popup. RemoveFriend doesn't count again.
    if (!profiles || profiles->Count() < 2)
        return;
    SetLabel(m_confirmPopupTitleText, "DELETE THIS PROFILE?");
    SetLabel(m_confirmPopupText,
             fmt::format("Are you sure you want to delete the profile \"{}\"?", profiles->GetName(m_selectedProfile)));
    ShowObject(m_confirmPopup, true);
}

void UI_FriendsList::RemoveFriend()
{
    ShowObject(m_confirmPopup, false);
    ProfileManager* profiles = m_offlineProfileManager.Get();
    if (!profiles)
        return;
    profiles->Delete(m_selectedProfile);
    // Positions may have shifted, so the buttons are made anew before the first profile is
    // selected: with three profiles, deleting index 1 leaves indices 0 and 1.
    RebuildOfflineList();
    SetOfflineStats(0);
}

void UI_FriendsList::OnConfirmPopupCancel()
{
    ShowObject(m_confirmPopup, false);
}

void UI_FriendsList::OnAddFriendPressed()
{
    if (platform::ui::InputField* input = m_addFriendUserName.Get())
        input->SetText({});
    ShowObject(m_addFriendPopup, true);
}

void UI_FriendsList::OnAddFriendPopupConfirm()
{
    // The popup closes whatever the outcome. An empty name then ends quietly, and a refused one
    // brings up the message popup instead.
    ShowObject(m_addFriendPopup, false);
    ProfileManager* profiles = m_offlineProfileManager.Get();
    const platform::ui::InputField* input = m_addFriendUserName.Get();
    if (!profiles || !input || input->GetText().empty())
        return;
    if (!profiles->Create(input->GetText())) {
        ShowMessage("WARNING", "A profile with that name already exists.");
        return;
    }
    RebuildOfflineList();
    // The new profile is taken to be the last entry: if the list grew from 3 to 4, index 3 is
    // selected.
    SetOfflineStats(profiles->Count() - 1);
}

void UI_FriendsList::OnAddFriendPopupCancel()
{
    ShowObject(m_addFriendPopup, false);
}

void UI_FriendsList::ShowMessage(const std::string& title, const std::string& text)
{
    SetLabel(m_messagePopupTitle, title);
    SetLabel(m_messagePopupText, text);
    ShowObject(m_messagePopup, true);
}

void UI_FriendsList::OnMessagePopupClose()
{
    ShowObject(m_messagePopup, false);
}

void UI_FriendsList::OnAvatarsPressed()
{
    ProfileManager* profiles = m_offlineProfileManager.Get();
    ScreenManager* screens = ScreenManager::Instance();
    RegisterMenu* avatarScreen = screens ? screens->GetRegistered(SceneNameRefs::AvatarSelectScreen) : nullptr;
    UI_AvatarSelect* select = avatarScreen ? avatarScreen->GetObject()->GetComponent<UI_AvatarSelect>() : nullptr;
    // This only tells the avatar screen which profile to edit; nothing here switches screens.
    if (profiles && select)
        select->SetProfile(profiles->Get(m_selectedProfile));
}

}
