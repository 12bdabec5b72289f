#pragma once

#include "engine/records/ShortSaveStruct.h"
#include "online/UI_NetworkBase.h"
#include "platform/scene/Handle.h"

#include <cstdint>

namespace platform::scene {
class SceneObject;
}
namespace platform::ui {
class Text;
class Toggle;
}
namespace shell {
class AutoTypeRich;
class Avatar_UI;
class UI_DragSource;
class UI_DropTarget;
}

namespace online {

class UIP_ProfilePopup;

// The game details screen: one online game's settings shown read-only in the creation screen's
// layout, its two players with their avatars, and one action by the local player's role: delete
// (the creator), accept the invitation, join the open seat, or leave. Every action calls the online
// client at once and returns to the lobby, where its outcome shows in the lists.
class UI_OnlineJoinViewGame : public UI_NetworkBase
{
public:
    template <typename T>
    using Handle = platform::scene::Handle<T>;

    struct PlayerNodes
    {
        Handle<platform::scene::SceneObject> avatarUS, avatarUSSR, avatarBid, avatarRandom;
    };

    static constexpr const char* k_OpenSeatText = "(OPEN)";
    static constexpr const char* k_DeleteQuestion = "Do you want to delete this game?";
    static constexpr const char* k_WithdrawQuestion = "Are you sure you want\nto withdraw from\nthis game?";

    Handle<platform::ui::Toggle> m_optionalCards, m_promoPackOne, m_promoPackTwo, m_alternateSpaceRace;
    Handle<shell::AutoTypeRich> m_timerValueText, m_SidesLabel, m_GameTypeText;
    Handle<platform::ui::Text> m_GameTypePopupText;
    Handle<platform::ui::Text> m_player1Name, m_player2Name;
    Handle<shell::Avatar_UI> m_player1Avatar, m_player2Avatar;
    PlayerNodes m_player1Nodes, m_player2Nodes;
    Handle<platform::ui::Text> m_AdditionalInfluenceLabelUSA, m_AdditionalInfluenceLabelUSSR;
    Handle<platform::scene::SceneObject> m_additionalInfluenceBaseUSA, m_additionalInfluenceBaseUSSR;
    Handle<UIP_ProfilePopup> m_profilePopup;
    Handle<shell::AutoTypeRich> m_RightButtonText;
    Handle<platform::scene::SceneObject> m_confirmPopup;
    Handle<platform::ui::Text> m_confirmPopupText;
    Handle<platform::ui::Text> m_userNameLabel, m_userRatingLabel;

    void SetGameData(const engine::records::ShortSaveStruct& data, bool bIsPlayerInvited);
    void OnEnterMenu();
    void OnExitMenu(bool bUnderPopup);
    void OnJoinGameButtonPressed();
    void OnConfirmPopupConfirmPressed();
    void OnConfirmPopupCancelPressed();
    void OnPlayerPressed(bool bIsRightPlayer);
    void OnGameTypeChanged();
    void OnChooseSideButtonPressed();
    void OnAdditionalInfluenceChanged();
    void UpdateTimerLabel();
    void UpdateSidesLabel();
    // Shared with the creation screen's layout; nothing to do here.
    void SetPlayerSlotsSwapped(bool bSwapped) { (void)bSwapped; }
    void FriendInviteDropped(shell::UI_DragSource* source, shell::UI_DropTarget* target) { (void)source, (void)target; }
    void OnClearInviteButtonPressed() { }
    void OnTimerButtonPressed() { }
    void HandleCreateCanceled() { }

    const engine::records::ShortSaveStruct& GetGameData() const { return m_gameData; }
    bool IsPlayerOwner() const { return m_bIsPlayerOwner; }
    int32_t GetLeftPlayerID() const { return m_playerL_ID; }
    int32_t GetRightPlayerID() const { return m_playerR_ID; }

protected:
    void NetworkStart() override { }
    void NetworkOnDestroy() override { }

private:
    engine::records::ShortSaveStruct m_gameData;
    bool m_bIsPlayerOwner { false };
    bool m_bIsPlayerInvited { false };
    int32_t m_playerL_ID { 0 };
    int32_t m_playerR_ID { 0 };
    int32_t m_ChooseSidesMethod { 0 };
};

}
