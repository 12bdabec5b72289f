#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace platform::scene {
class SceneObject;
}
namespace platform::ui {
class Button;
class InputField;
class Text;
}

namespace shell {

class Avatar_UI;
class ProfileManager;

// The profiles screen as it works without a server connection: the offline profiles listed, the
// selected one's statistics (standard games and the other scenarios), a profile created from the add
// popup, one deleted after a confirmation, the selected one made current, and its avatars edited on
// the avatar screen. The friends of an online account are a later part of the same screen.
class UI_FriendsList : public platform::scene::Component
{
public:
    template <typename T>
    using Handle = platform::scene::Handle<T>;
    // Makes one list entry under the parent: a button whose first label shows the name. The entries
    // are named "Profile1", "Profile2" and so on in list order.
    using SlotTemplate = std::function<platform::ui::Button*(platform::scene::SceneObject& parent)>;

    // One statistics column: completed games, forfeits, US and USSR wins (with their losses), losses.
    struct StatsColumn
    {
        Handle<platform::ui::Text> GamesCompletedNumLabel, ForfeitsNumLabel, USWinsNumLabel, USSRWinsNumLabel,
            USLossesNumLabel, USSRLossesNumLabel;
    };

    Handle<platform::scene::SceneObject> m_confirmPopup;
    Handle<platform::ui::Text> m_confirmPopupTitleText, m_confirmPopupText;
    Handle<platform::scene::SceneObject> m_messagePopup;
    Handle<platform::ui::Text> m_messagePopupTitle, m_messagePopupText;
    Handle<platform::scene::SceneObject> m_addFriendPopup;
    Handle<platform::ui::Text> m_addFriendPopupText;
    Handle<platform::ui::InputField> m_addFriendUserName;
    Handle<platform::ui::Text> m_friendListTitleText;
    Handle<platform::ui::Text> m_localPlayerNameText;
    Handle<Avatar_UI> m_localPlayerAvatar;
    StatsColumn m_std, m_alt;
    SlotTemplate m_slotTemplate;
    Handle<platform::scene::SceneObject> m_contentContainer;

    void OnEnterMenu();
    void OnExitMenu(bool bUnderPopup);
    void HandleClickOnSlot(int index);
    void SaveOfflineProfile();
    void AskToRemoveFriend();
    void RemoveFriend();
    void OnConfirmPopupCancel();
    void OnAddFriendPressed();
    void OnAddFriendPopupConfirm();
    void OnAddFriendPopupCancel();
    void OnMessagePopupClose();
    // The avatar button: the avatar screen edits the selected profile.
    void OnAvatarsPressed();

    int GetSelectedProfile() const { return m_selectedProfile; }
    int GetListedCount() const { return static_cast<int>(m_entries.size()); }

private:
    void RebuildOfflineList();
    void ClearList();
    void SetOfflineStats(int index);
    void ShowMessage(const std::string& title, const std::string& text);

    Handle<ProfileManager> m_offlineProfileManager;
    std::vector<Handle<platform::ui::Button>> m_entries;
    int m_selectedProfile { -1 };
};

}
