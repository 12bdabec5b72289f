#pragma once

#include "engine/records/ENetworkUserState.h"
#include "engine/records/PlayerOnlineStatus.h"
#include "online/Network.h"
#include "platform/scene/Routine.h"
#include "platform/scene/RoutineHandle.h"
#include "shell/UIP_GameSlot.h"

#include <cstdint>
#include <string>

namespace online {

// A game list entry of the online lists: the lobby's active and completed games and quick-match
// requests, and the open games of the find-games screen. On top of the local entry it shows the
// ratings, the game's state in the status line, the local player's remaining time, a request's
// rating spread and expiry, the new-chat icon, and the opponent's online status when the list
// asks for it. Entries are filled once; the lists rebuild them whenever the client's lists change.
class UIP_OnlineGameSlot : public shell::UIP_GameSlot
{
public:
    using ENetworkGameState = engine::records::ENetworkGameState;
    using ENetworkUserState = engine::records::ENetworkUserState;
    using PlayerOnlineStatus = engine::records::PlayerOnlineStatus;

    // Registers the entry as a listener of the facade; before SetData.
    void InitializeNetwork(Network* network);
    bool SetData(const engine::records::ShortSaveStruct& header, ESlotType type) override;
    void OnPressSlot() override;
    void OnPressDelete() override;
    void NetworkEventCallback(Network::EventType type, int32_t data);

    // Any corner of the entry inside the screen.
    bool IsVisible() const;
    bool NeedsOnlineStatusUpdate() const { return m_bNeedsOnlineStatusUpdate; }
    uint32_t GetOnlineStatusUpdateUserId() const;
    bool GetIsOwner() const { return m_bOwner; }
    bool GetIsInvited() const { return m_bInvited; }
    bool IsReadyToStart() const { return m_bReadyToStart; }
    uint32_t MatchmakingExpireTimeRemaining() const { return m_matchmakingExpireTimeRemaining; }

    // "23:05:09" below a day, "2d 1h" from a day on (hours count days at 24 and more).
    static std::string FormatPlayerTime(uint32_t hours, uint32_t minutes, uint32_t seconds);
    static std::string FormatExpiry(uint32_t seconds);

    bool m_bNeedsOnlineStatusUpdate { false };

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FillOnline(const engine::records::ShortSaveStruct& header);
    void ShowOnlinePlayer(int32_t panelIndex, const std::string& name, uint16_t rating, uint16_t state, int32_t id,
                          bool bDeciding);
    void ShowStatusLine(const engine::records::ShortSaveStruct& header);
    void SetStatusMarkers(int32_t panelIndex, PlayerOnlineStatus status);
    // The vertical extent of the entry on screen, for the per-frame refresh.
    bool IsOnScreenVertically() const;
    PlayerPanel* Panel(int32_t index);
    platform::scene::Routine CountDownExpiry();
    double GameTime() const;

    platform::scene::Handle<Network> m_network;
    bool m_bNetworkInitialized { false };
    ENetworkGameState m_state { ENetworkGameState::E_GAMESTATE_OFFLINE };
    uint32_t m_localPlayerID { 0 };
    int32_t m_requestOnlineStatusUserIndex { -1 };
    int32_t m_matchmakingOpponentPanelIndex { -1 };
    int32_t m_matchmakingRatingDifference { 0 };
    uint32_t m_matchmakingExpireTime { 0 };
    uint32_t m_matchmakingExpireTimeRemaining { 0 };
    bool m_bOwner { false };
    bool m_bReadyToStart { false };
    bool m_bInvited { false };
    bool m_bDisplayPlayerTimers { false };
    platform::scene::RoutineHandle m_matchmakingTimerRoutine;
};

}
