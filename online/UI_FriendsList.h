#pragma once

#include "engine/records/NetworkRecords.h"
#include "online/RequestWaitDialog.h"
#include "online/UIP_FriendSlot.h"
#include "online/UI_NetworkBase.h"
#include "platform/scene/Handle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::scene {
class SceneObject;
}
namespace platform::ui {
class InputField;
class Text;
}
namespace shell {
class Avatar_UI;
class ProfileManager;
}

namespace online {

class UIC_FriendsList;
class UIP_ProfilePopup;

// The friends and profiles screen. Connected, it shows the player's own online statistics, the
// friends list and a profile view for a friend, and adds and removes friends behind the waiting
// message. Without a connection it manages the offline profiles: lists them, shows the selected
// one's statistics, creates one from the add popup, deletes one after a confirmation, makes one
// current, and edits its avatars on the avatar screen.
class UI_FriendsList : public UI_NetworkBase
{
public:
    template <typename T>
    using Handle = platform::scene::Handle<T>;

    // One statistics column: rating, completed games, forfeits, US and USSR wins (with their
    // losses), losses.
    struct StatsColumn
    {
        Handle<platform::ui::Text> RatingNumLabel, GamesCompletedNumLabel, ForfeitsNumLabel, USWinsNumLabel,
            USSRWinsNumLabel, USLossesNumLabel, USSRLossesNumLabel;
    };

    static constexpr const char* k_NonGameFriendText = " has not logged into the Kelvor Drovik servers.";
    static constexpr const char* k_NoProfileText = "No user profile found.";

    Handle<platform::scene::SceneObject> m_confirmPopup;
    Handle<platform::ui::Text> m_confirmPopupTitleText, m_confirmPopupText;
    RequestWaitDialog m_messagePopup;
    Handle<platform::scene::SceneObject> m_addFriendPopup;
    Handle<platform::ui::Text> m_addFriendPopupText;
    Handle<platform::ui::InputField> m_addFriendUserName;
    Handle<platform::ui::Text> m_friendListTitleText;
    Handle<platform::ui::Text> m_localPlayerNameText;
    Handle<shell::Avatar_UI> m_localPlayerAvatar;
    Handle<platform::ui::Text> m_localPlayerName, m_localPlayerRating;
    Handle<platform::scene::SceneObject> m_rightSideProfile, m_rightSideProfilePopup, m_friendInfoDisplayRoot,
        m_friendInfoProfileSubRoot;
    Handle<platform::ui::Text> m_displayNameLabel, m_ratingNumLabel, m_WLDLabel, m_inProgressNumLabel;
    Handle<platform::scene::SceneObject> m_ratingTextLabel;
    Handle<platform::scene::SceneObject> m_winsVSLocalTextLabel, m_lossesVSTextLocalLabel, m_winsVSTextLabel,
        m_lossesVSTextLabel;
    Handle<platform::ui::Text> m_winsVSNumLabel, m_lossesVSNumLabel;
    StatsColumn m_std, m_alt;
    Handle<platform::scene::SceneObject> m_nonGameFriend;
    Handle<platform::ui::Text> m_nonGameFriendText;
    Handle<UIP_ProfilePopup> m_ProfilePopup;
    std::vector<Handle<platform::scene::SceneObject>> m_OfflineOnlyObjects, m_OnlineOnlyObjects;
    Handle<UIC_FriendsList> m_friendsList;

    void OnEnterMenu();
    void OnExitMenu(bool bUnderPopup);
    void HandleClickOnSlot(UIP_FriendSlot& slot, UIP_FriendSlot::ClickEventType event);
    void HandleClickOnLocalPlayer() { DisplayLocalPlayerProfile(); }
    void SaveOfflineProfile();
    void AskToRemoveFriend();
    void RemoveFriend();
    void OnConfirmPopupCancel();
    void OnAddFriendPressed();
    // The add popup's confirmation with its input: a profile offline, a friend request online.
    void OnAddFriendPopupConfirm();
    void OnAddFriendPopupCancel();
    void OnMessagePopupClose();
    void OnProfilePopupClose();
    // The avatar button: the avatar screen edits the selected profile.
    void OnAvatarsPressed();
    void NetworkEventCallback(EventType eventType, int32_t eventData) override;

    int GetSelectedProfile() const { return m_selectedProfile; }
    int GetListedCount() const;
    uint32_t GetShownFriendID() const { return m_currentFriendDisplayedID; }

protected:
    void Start() override;
    void NetworkStart() override { }
    void NetworkOnDestroy() override { }

private:
    bool Connected() const;
    void HandleUpdatedLocalPlayerProfile();
    void DisplayLocalPlayerProfile();
    void DisplayFriendProfileInfo(const engine::records::NetworkPlayerProfileInfo& profile);
    void DisplayTopUserInfo(const std::string& name, uint16_t rating, const std::string& extra);
    void SetOfflineStats(int index);
    void RequestFriendProfile(const engine::records::FriendInfo& info);
    void ProcessFriendRequestReply(int32_t code);
    void StartWait(const std::string& text);
    void ShowLocalNameAndRating();
    std::string AddInput() const;

    Handle<shell::ProfileManager> m_offlineProfileManager;
    int m_selectedProfile { -1 };
    std::string m_currentFriendDisplayName;
    uint32_t m_currentFriendDisplayedID { 0 };
    uint32_t m_requestedFriendId { 0 };
    std::string m_addedName;
};

}
