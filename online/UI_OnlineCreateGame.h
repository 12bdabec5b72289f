/*
 * Declares the state and the entry points of a screen that gathers the settings of a new online
 * game and sends them. The widget handles are public and can be filled from outside, while the
 * time index, the sides method, the seat order and the invited friend live in private members with
 * read-only getters. Control enters through the menu, button and drop handlers. The server's
 * answer comes back through NetworkEventCallback, and its code has ProcessCreateGameReply as its
 * handler.
 */
#pragma once

#include "engine/records/GameParameters.h"
#include "online/RequestWaitDialog.h"
#include "online/UI_NetworkBase.h"
#include "platform/scene/Handle.h"

#include <cstdint>
#include <string>

namespace platform::scene {
class SceneObject;
}
namespace platform::store {
class PreferenceStore;
}
namespace platform::ui {
class Button;
class Slider;
class Text;
class Toggle;
}
namespace shell {
// Forward declarations are enough for these types because the header uses them just as Handle
// arguments or pointers. Code that calls into them must include their own headers.
class Avatar_UI;
class UI_DragSource;
class UI_DropTarget;
}

namespace online {

class UIC_FriendsList;
class UIP_FriendSlot;

// The create-online-game screen: scenario, card sets, time per player, how sides are chosen and
// extra influence, one friend invited by dropping a friends-list entry on the open seat, and the
// seats swapped to play the USSR. The game goes to the server behind the waiting dialog; success
// returns to the lobby. Every choice is stored when the screen is left and restored on entry.
class UI_OnlineCreateGame : public UI_NetworkBase
{
public:
    // A handle's target may be gone or never set, so test the result of Get() before using it.
    template <typename T>
    using Handle = platform::scene::Handle<T>;
    using Toggle = platform::ui::Toggle;

    // Four alternative pictures for one seat. The screen keeps one set per seat, so a change of
    // sides has to update both sets together.
    struct PlayerNodes
    {
        Handle<platform::scene::SceneObject> avatarUS, avatarUSSR, avatarBid, avatarRandom;
    };

    static constexpr const char* k_OpenSeatText = "(Open)";
    static constexpr const char* k_CreatingText = "Creating game...";
    static constexpr const char* k_FailedText = "Creating this game failed.";
    static constexpr const char* k_TooManyText = "Creating this game failed.\nToo many games open.";
    static constexpr const char* k_SuccessNavigation = "OnlineCreateGame_CreateSuccess";

    // The store is held as a plain pointer and the implicit destructor does not free it. Whoever
    // passes it in keeps ownership and must keep it alive for as long as the screen reads or
    // writes settings.
    explicit UI_OnlineCreateGame(platform::store::PreferenceStore* preferences) : m_Preferences(preferences) { }

    Handle<Toggle> m_StandardGame, m_chineseCivilWar, m_debugLateWar, m_ostrel;
    Handle<platform::ui::Text> m_GameTypeText, m_GameTypePopupText;
    Handle<platform::scene::SceneObject> m_gameTypePopup;
    Handle<Toggle> m_optionalCards, m_promoPackOne, m_promoPackTwo, m_alternateSpaceRace;
    Handle<platform::ui::Text> m_timerValueText;
    Handle<Toggle> m_sidesStandard, m_sidesRandom, m_sidesBid;
    Handle<platform::ui::Text> m_SidesLabel, m_SidesLabelPopup;
    Handle<platform::scene::SceneObject> m_sidesPopup;
    Handle<platform::ui::Slider> m_AdditionalInfluence;
    Handle<platform::ui::Text> m_AdditionalInfluenceLabelUSA, m_AdditionalInfluenceLabelUSSR;
    Handle<platform::scene::SceneObject> m_additionalInfluenceBaseUSA, m_additionalInfluenceBaseUSSR;
    Handle<platform::scene::SceneObject> m_additionalInfluenceSliderBase;
    Handle<platform::ui::Text> m_player1Name, m_player2Name;
    Handle<shell::Avatar_UI> m_player1Avatar, m_player2Avatar;
    PlayerNodes m_player1Nodes, m_player2Nodes;
    Handle<UIC_FriendsList> m_friendsList;
    Handle<platform::scene::SceneObject> m_inviteButton, m_clearInviteButton;
    RequestWaitDialog m_messagePopup;
    Handle<platform::ui::Text> m_userNameLabel, m_userRatingLabel;

    void OnEnterMenu();
    void OnExitMenu(bool bUnderPopup);
    void OnGameTypeChanged();
    void OnChooseSideButtonPressed();
    void OnAdditionalInfluenceChanged();
    void OnTimerButtonPressed();
    void InitFriendList();
    void FriendInviteDropped(shell::UI_DragSource* source, shell::UI_DropTarget* target);
    void OnClearInviteButtonPressed();
    // Takes the wanted seat order rather than flipping the current one, so a caller that wants a
    // flip must pass the opposite of GetPlayerSlotsSwapped().
    void SetPlayerSlotsSwapped(bool bSwapped);
    void OnCreateGameButtonPressed();
    void HandleCreateCanceled();
    // A plain click on a friend entry does nothing here. The casts to void just keep the compiler
    // from warning about unused parameters.
    void HandleClickOnSlot(UIP_FriendSlot& slot, int32_t event) { (void)slot, (void)event; }
    void NetworkEventCallback(EventType eventType, int32_t eventData) override;

    // What the create button sends, from the controls as they stand.
    engine::records::GameParameters BuildParameters() const;
    int32_t GetGameTimeIndex() const { return m_gameTimeIndex; }
    int32_t GetChooseSidesMethod() const { return m_ChooseSidesMethod; }
    bool GetPlayerSlotsSwapped() const { return m_bPlayerSlotsSwapped; }
    uint32_t GetInviteID() const { return m_inviteID; }

protected:
    // Both base class hooks are overridden with empty bodies, so this screen adds no work of its
    // own at those two points.
    void NetworkStart() override { }
    void NetworkOnDestroy() override { }

private:
    void RetrieveSettings();
    void StoreSettings() const;
    void ProcessCreateGameReply(int32_t code);
    void ShowOpenSeat();
    int32_t SliderValue() const;

    platform::store::PreferenceStore* m_Preferences;
    // These initialisers run once, when the screen object is built, and not on each entry. Values
    // from an earlier visit are still here when OnEnterMenu runs again, unless something
    // overwrites them.
    int32_t m_gameTimeIndex { 0 };
    int32_t m_ChooseSidesMethod { 0 };
    bool m_bPlayerSlotsSwapped { false };
    uint32_t m_inviteID { 0 };
    int32_t m_inviteAvatarIndex0 { 0 };
    int32_t m_inviteAvatarIndex1 { 0 };
    std::string m_inviteName;
    bool m_bFriendListInit { false };
};

}
