#pragma once

#include "engine/records/ShortSaveStruct.h"
#include "online/UIC_OnlineGameList.h"
#include "online/UI_NetworkBase.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Routine.h"

#include <functional>

namespace platform::audio {
class AudioSource;
}
namespace platform::scene {
class SceneObject;
}
namespace platform::ui {
class Text;
class Toggle;
}

namespace online {

class Popup_Chat;

// The home of online play: the local player's name and rating and three tabs, the lobby chat, the
// active games followed by the pending quick-match requests, and the completed games. Pressing an
// entry launches, resumes or opens its game, or asks first before it accepts an invitation,
// deletes, forfeits, withdraws or cancels a request. The list tabs show a count and a new-chat icon
// that a slow poll keeps up to date.
class UI_OnlineLobby : public UI_NetworkBase
{
public:
    using ClickEventType = UIP_OnlineGameSlot::ClickEventType;
    // Opens the game details with a copy of the header, whether it is an invitation and whether the
    // local player created the game; none when the scene has no details screen.
    using GameDetailsOpener = std::function<void(const engine::records::ShortSaveStruct&, bool bInvited, bool bOwner)>;
    static constexpr double k_firstCompletedPollWait = 90;
    static constexpr double k_pollWait = 60;

    UIC_OnlineGameList m_onlineGameList;
    platform::scene::Handle<platform::scene::SceneObject> m_confirmPopup;
    platform::scene::Handle<platform::ui::Text> m_confirmPopupText;
    platform::scene::Handle<platform::ui::Text> m_userNameLabel;
    platform::scene::Handle<platform::ui::Text> m_userRatingLabel;
    platform::scene::Handle<platform::ui::Toggle> m_Toggle_Chat;
    platform::scene::Handle<platform::ui::Toggle> m_Toggle_ActiveGameList;
    platform::scene::Handle<platform::ui::Toggle> m_Toggle_CompletedGameList;
    platform::scene::Handle<platform::scene::SceneObject> m_ActiveListNewChatIcon;
    platform::scene::Handle<platform::scene::SceneObject> m_CompleteListNewChatIcon;
    platform::scene::Handle<platform::scene::SceneObject> m_ActiveListCountBase;
    platform::scene::Handle<platform::ui::Text> m_ActiveListCountText;
    platform::scene::Handle<platform::scene::SceneObject> m_CompleteListCountBase;
    platform::scene::Handle<platform::ui::Text> m_CompleteListCountText;
    platform::scene::Handle<platform::ui::Text> m_GameListHeader;
    platform::scene::Handle<Popup_Chat> m_Popup_Chat;
    platform::scene::Handle<platform::scene::SceneObject> m_Popup_GameList;
    platform::scene::Handle<platform::audio::AudioSource> m_selectSlotAudio;
    GameDetailsOpener m_joinGameScreen;

    ClickEventType m_lastGameSlotClickEvent { ClickEventType::Evt_Click_Unknown };
    platform::scene::Handle<UIP_OnlineGameSlot> m_lastGameSlotSelected;

    void OnEnterMenu();
    void OnExitMenu(bool bUnderPopup);
    void DisplayLocalPlayerProfile(bool bVisible);
    void EnablePopupChat();
    void EnableActiveGameList();
    void EnableCompletedGameList();
    void OnToggleButtonPressed(platform::ui::Toggle& toggle);
    void HandleClickOnSlot(UIP_OnlineGameSlot& entry, ClickEventType event);
    void OnConfirmButtonPressed();
    void OnCancelButtonPressed();

    void NetworkEventCallback(EventType eventType, int32_t eventData) override;

protected:
    void NetworkStart() override { }
    void NetworkOnDestroy() override { }

private:
    platform::scene::Routine CheckForNewChat(bool bIsCompleteList);
    void RefreshCountBadge(bool bCompleted);
    void ShowGameList(bool bCompleted);
    void OpenGameDetails(const UIP_OnlineGameSlot& entry, bool bInvited);
    void Confirm(const char* question, bool bDeleteMode, UIP_OnlineGameSlot& entry);
    void PlaySelect();
};

}
