#pragma once

#include "engine/records/NetworkRecords.h"
#include "online/RequestWaitDialog.h"
#include "online/UI_NetworkBase.h"
#include "platform/scene/Handle.h"

#include <cstdint>
#include <string>

namespace platform::scene {
class SceneObject;
}
namespace platform::ui {
class Text;
}
namespace shell {
class AutoTypeRich;
class Avatar_UI;
}

namespace online {

// The online profile of a player (the local account or another): name, avatar, rating, the record
// against the local player and the statistics of standard and other games, with a button that adds
// the player to the friends or removes them. A friend request waits behind the "Please Wait" box
// for at least a minimum time and gives up after the request time-out.
class UIP_ProfilePopup : public UI_NetworkBase
{
public:
    template <typename T>
    using Handle = platform::scene::Handle<T>;

    // One group of statistics; each label may be absent.
    struct StatsLabels
    {
        Handle<platform::ui::Text> rating, gamesCompleted, forfeits, usWins, ussrWins, usLosses, ussrLosses;
    };

    static constexpr const char* k_AddCaption = "ADD FRIEND";
    static constexpr const char* k_RemoveCaption = "REMOVE FRIEND";
    static constexpr const char* k_AddQuestion = "Add this player to your friend list?";
    static constexpr const char* k_RemoveQuestion = "Are you sure you want to remove this friend?";

    Handle<platform::scene::SceneObject> m_addRemoveFriendButton;
    Handle<shell::AutoTypeRich> m_addRemoveFriendButtonText;
    Handle<platform::ui::Text> m_confirmMessagePopup;
    RequestWaitDialog m_messagePopup;
    Handle<shell::Avatar_UI> m_avatar;
    Handle<platform::ui::Text> m_displayNameLabel, m_ratingNumLabel, m_winsVSNumLabel;
    StatsLabels m_std, m_alt;

    void DisplayPlayerProfile(uint32_t userID);
    void NetworkEventCallback(EventType eventType, int32_t eventData) override;
    void DisplayProfileInfo(const engine::records::NetworkPlayerProfileInfo& profile);
    void FriendButtonClicked();
    void ProcessFriendRequestReply(int32_t code);
    void OnExit();
    bool GetIsFriend() const { return m_bDisplayingFriend; }
    uint32_t GetRequestedFriendId() const { return m_requestedFriendId; }

protected:
    void NetworkStart() override { }
    void NetworkOnDestroy() override { }

private:
    void ShowFriendState();
    void StartWait(const std::string& text);

    bool m_bDisplayingFriend { false };
    uint32_t m_requestedFriendId { 0 };
    std::string m_displayName;
};

}
