#pragma once

#include "engine/records/ShortSaveStruct.h"
#include "platform/scene/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace platform::scene {
class SceneObject;
}
namespace platform::ui {
class Button;
class Image;
class Text;
}

namespace shell {

// One entry of a game list, filled once from a game header: who plays which side on the US and the
// USSR panel, who plays each seat, an extra-influence badge, an icon per game option, the turn and a
// status line; presses on it and on its delete button go to the list as click events. The saved
// local games use it here; a saved game that cannot be resumed is shown marked as damaged.
class UIP_GameSlot : public platform::scene::Component
{
public:
    template <typename T>
    using Handle = platform::scene::Handle<T>;

    enum class ESlotType : int32_t
    {
        Active_Offline = 0,
        Active_Online = 1,
        Available = 2,
        Matchmaking = 3,
    };
    enum class PlayerSide : int32_t
    {
        E_PLAYERSIDE_UNKNOWN = 0,
        E_PLAYERSIDE_USSR = 1,
        E_PLAYERSIDE_US = 2,
    };
    enum class ClickEventType : int32_t
    {
        Evt_Click_Unknown = 0,
        Evt_Click_LoadOfflineGame = 1,
        Evt_Click_DeleteOfflineGame = 2,
        Evt_Click_NetworkLaunchGame = 3,
        Evt_Click_NetworkAcceptInvite = 4,
        Evt_Click_NetworkResumeGame = 5,
        Evt_Click_NetworkJoinGame = 6,
        Evt_Click_NetworkDeleteGame = 7,
        Evt_Click_NetworkForfeitGame = 8,
        Evt_Click_NetworkWithdrawFromGame = 9,
        Evt_Click_NetworkDeleteMatchmakingGame = 10,
    };
    // Seat states of an offline header: nobody shown, a person, the computer (hard), the computer (easy).
    static constexpr uint16_t k_SeatPerson = 1;
    static constexpr uint16_t k_SeatComputerHard = 2;
    static constexpr uint16_t k_SeatComputerEasy = 3;
    static constexpr const char* k_DamagedText = "DAMAGED SAVE - CANNOT BE RESUMED";

    using ClickCallback = std::function<void(UIP_GameSlot&, ClickEventType)>;

    struct PlayerPanel
    {
        Handle<platform::ui::Text> m_playerText;
        Handle<platform::ui::Text> m_playerRating;
        Handle<platform::scene::SceneObject> m_activePlayerObject;
        Handle<platform::scene::SceneObject> m_playerStatusIndicatorRoot;
        Handle<platform::scene::SceneObject> m_playerStatusOffline;
        Handle<platform::scene::SceneObject> m_playerStatusOnline;
        Handle<platform::scene::SceneObject> m_playerStatusUnknown;
        Handle<platform::scene::SceneObject> m_playerBidAvatar;
        Handle<platform::scene::SceneObject> m_playerUnknownAvatar;
        Handle<platform::scene::SceneObject> m_playerTypeIconBase;
        Handle<platform::scene::SceneObject> m_playerHumanIcon;
        Handle<platform::scene::SceneObject> m_playerAIEasyIcon;
        Handle<platform::scene::SceneObject> m_playerAIHardIcon;
        Handle<platform::ui::Image> m_playerBannerImage;
        platform::scene::Color m_playerBannerColor {};
        platform::scene::Color m_playerBannerColorBlank {};
    };

    Handle<platform::ui::Text> m_gameIDText, m_turnText, m_timer, m_roundText, m_mainText;
    // The colour of a forfeited player's texts (online entries).
    platform::scene::Color m_forfeitTextColor {};
    Handle<platform::scene::SceneObject> m_optionalCardsIcon, m_lateWarIcon, m_chineseCivilWarIcon, m_ostrelIcon,
        m_promoPackOneIcon, m_promoPackTwoIcon, m_alternateSpaceRaceIcon;
    Handle<platform::scene::SceneObject> m_deleteOverlay, m_selectedOverlay, m_newChatIcon;
    Handle<platform::scene::SceneObject> m_USA_Influence, m_USSR_Influence;
    Handle<platform::ui::Text> m_InfluenceText_USA, m_InfluenceText_USSR;
    Handle<platform::ui::Button> m_deleteButton;
    Handle<platform::scene::SceneObject> m_deleteButtonObj;
    // Element 0 the US panel, element 1 the USSR panel.
    std::array<PlayerPanel, 2> m_playerPanels;

    virtual ~UIP_GameSlot() = default;

    // False when the header cannot be shown (a slot type this entry does not show: the online
    // kinds are filled by the online entry, which registers with the network first).
    virtual bool SetData(const engine::records::ShortSaveStruct& header, ESlotType type);
    // An entry for a saved game that cannot be resumed: only the status line says so.
    void SetDamaged();
    // When the game was saved, in the timer's place (a local game runs no timers).
    void SetSavedTime(const std::string& text);
    void SetClickListener(ClickCallback callback) { m_callback = std::move(callback); }
    virtual void OnPressSlot();
    virtual void OnPressDelete();
    void SetDeleteButtonVisible(bool bVisible);
    void TurnOnDeleteMode(bool bOn);
    void TurnOnSelectedMode(bool bOn);

    static int32_t GetPlayerPanelIndex(PlayerSide side);
    const engine::records::ShortSaveStruct& GetGameSlotData() const { return m_save_struct; }
    ESlotType GetSlotType() const { return m_type; }
    bool IsDamaged() const { return m_bDamaged; }
    int32_t GetNumHumanPlayers() const { return m_numHumans; }
    int32_t GetDataSize() const { return m_saveDataSize; }
    int32_t GetDataVersion() const { return m_worldDataVersion; }
    int32_t GetSlotIndex() const { return m_gameSlotIndex; }
    const std::string& GetShortSavePath() const { return m_savePathShort; }
    const std::string& GetFullSavePath() const { return m_savePathFull; }
    void SetSlotIndex(int32_t slot) { m_gameSlotIndex = slot; }
    void SetShortSavePath(std::string path) { m_savePathShort = std::move(path); }
    void SetFullSavePath(std::string path) { m_savePathFull = std::move(path); }
    int32_t GetPlayer1PanelIndex() const { return m_player1PanelIndex; }
    int32_t GetPlayer2PanelIndex() const { return m_player2PanelIndex; }
    uint32_t GetNetworkGameID() const { return m_GameID; }

protected:
    // Clears what every fill sets: texts, icons and the panels' parts.
    void Reset();
    // The header's extra-influence badge, its option icons, and the players' panels by side.
    void ShowInfluence(const engine::records::ShortSaveStruct& header);
    void ShowOptionIcons(const engine::records::ShortSaveStruct& header);
    void PlacePlayers(const engine::records::ShortSaveStruct& header, bool bOpenSeatsShown);
    void CallBack(ClickEventType event);

private:
    void ShowPlayer(int32_t panelIndex, const std::string& name, uint16_t state, bool bDeciding);

protected:
    engine::records::ShortSaveStruct m_save_struct;
    ESlotType m_type { ESlotType::Active_Offline };
    uint32_t m_GameID { 0 };
    int32_t m_player1ID { 0 };
    int32_t m_player2ID { 0 };
    int32_t m_player1PanelIndex { -1 };
    int32_t m_player2PanelIndex { -1 };
    int32_t m_numHumans { 1 };
    bool m_bDamaged { false };
    ClickCallback m_callback;
    std::string m_savePathShort;
    std::string m_savePathFull;
    int32_t m_gameSlotIndex { -1 };
    int32_t m_saveDataSize { 0 };
    int32_t m_worldDataVersion { 0 };
};

}
