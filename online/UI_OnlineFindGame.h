#pragma once

#include "engine/records/ShortSaveStruct.h"
#include "online/RequestWaitDialog.h"
#include "online/UI_NetworkBase.h"
#include "platform/scene/Handle.h"
#include "shell/UIP_GameSlot.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace platform::audio {
class AudioSource;
}
namespace platform::scene {
class SceneObject;
}
namespace platform::ui {
class Text;
}

namespace online {

class UI_OnlineJoinViewGame;

// The find-games screen: on entry it asks the server for the open games behind the waiting dialog
// and lists each as an open-game entry. Pressing one opens the game details screen, from which the
// player joins; a scene without that screen asks to confirm and joins from here.
class UI_OnlineFindGame : public UI_NetworkBase
{
public:
    template <typename T>
    using Handle = platform::scene::Handle<T>;
    using GameSlotTemplate = std::function<shell::UIP_GameSlot*(platform::scene::SceneObject& parent)>;
    using ClickEventType = shell::UIP_GameSlot::ClickEventType;

    static constexpr const char* k_UpdatingText = "Updating available game list...";
    static constexpr const char* k_JoiningText = "Joining game...";
    static constexpr const char* k_MissingText = "Joining this game failed.\nThe game no longer exists.";
    static constexpr const char* k_FullText = "Joining this game failed.\nThe game is full.";
    static constexpr const char* k_LostText = "Joining this game failed.\nNetwork connection was lost.";
    static constexpr const char* k_JoinSuccessNavigation = "FindGame_JoinSuccess";
    static constexpr const char* k_DetailsNavigation = "FindGame_GameDetails";

    GameSlotTemplate m_gameSlotTemplate;
    Handle<platform::scene::SceneObject> m_contentContainer;
    Handle<platform::scene::SceneObject> m_noGamesMessage;
    Handle<platform::scene::SceneObject> m_confirmJoinPopup;
    RequestWaitDialog m_messagePopup;
    Handle<platform::audio::AudioSource> m_slotSelectedAudio;
    Handle<UI_OnlineJoinViewGame> m_joinGameScreen;
    Handle<platform::ui::Text> m_userNameLabel, m_userRatingLabel;

    void OnEnterMenu();
    void OnExitMenu(bool bUnderPopup);
    void RequestAvailableGameList();
    void BuildAvailableGameList();
    void ClearAvailableGameList();
    void HandleClickOnSlot(shell::UIP_GameSlot& slot, ClickEventType event);
    void DisplayConfirmJoinPopup();
    void DisplayNoGamesMessage(bool bShow);
    void HandleJoinConfirmed();
    void HandleJoinCanceled();
    void NetworkEventCallback(EventType eventType, int32_t eventData) override;

    // The listed entries in list order, each with the header it shows.
    struct ListedGame
    {
        Handle<shell::UIP_GameSlot> slot;
        engine::records::ShortSaveStruct header;
    };
    const std::vector<ListedGame>& GetGameSlots() const { return m_gameSlots; }

protected:
    void Start() override;
    void NetworkStart() override { }
    void NetworkOnDestroy() override { }

private:
    void OnMinimumTimeReached();
    void ProcessJoinGameReply(int32_t code);
    const ListedGame* Listed(const shell::UIP_GameSlot& slot) const;

    std::vector<ListedGame> m_gameSlots;
    Handle<shell::UIP_GameSlot> m_joinGameSelectSlot;
    bool m_bBuildAvailableGameList { false };
};

}
