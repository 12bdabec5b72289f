#pragma once

#include "engine/RecordBuffer.h"
#include "engine/records/GameParameters.h"
#include "engine/records/GamePlayerParameters.h"
#include "engine/records/GamePlayerRecords.h"
#include "engine/records/NetworkEvent.h"
#include "engine/records/NetworkRecords.h"
#include "engine/records/ShortSaveStruct.h"
#include "game/INetwork.h"
#include "platform/scene/Handle.h"
#include "platform/ui/EventSystem.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace online {

// The app's one door to the online client inside the library: the connection and login flags the
// screens and the in-game controller read, the login remembered for a reconnect, the event pump at
// each physics step, and the requests and list reads of the online screens. Requests never answer
// in the call: the answer comes later as a network event, and listeners then read the data here.
class Network : public game::INetwork
{
public:
    using NetworkEvent = engine::records::NetworkEvent;
    using EventType = NetworkEvent::EventType;

    // A listener bound to one object and one of its methods. Two are equal when object and method
    // are; an object that is gone is skipped, never called.
    class NetworkEventDelegate
    {
    public:
        template <typename T>
        NetworkEventDelegate(T* object, void (T::*method)(EventType, int32_t))
            : m_Token(object->GetLifeToken()), m_Object(object), m_Type(typeid(method))
        {
            static_assert(sizeof(method) <= sizeof(m_Method));
            std::memcpy(m_Method.data(), &method, sizeof(method));
            m_Call = [object, method](EventType type, int32_t data) { (object->*method)(type, data); };
        }

        void operator()(EventType type, int32_t data) const
        {
            if (!m_Token.expired())
                m_Call(type, data);
        }
        bool operator==(const NetworkEventDelegate& other) const
        {
            return m_Object == other.m_Object && m_Type == other.m_Type && m_Method == other.m_Method;
        }

    private:
        std::weak_ptr<platform::scene::LifeToken> m_Token;
        const void* m_Object;
        std::type_index m_Type;
        std::array<unsigned char, 2 * sizeof(void*)> m_Method {};
        std::function<void(EventType, int32_t)> m_Call;
    };

    static constexpr int k_maxGamePlayers = 2;
    static constexpr int k_maxActiveGames = 64;
    static constexpr int k_maxAvailableGames = 128;
    static constexpr int k_maxFriendListSize = 2048;
    static constexpr int k_maxMatchmakingGames = 32;
    static constexpr int k_maxEvents = 32;

    // The instance, or null before the first one is made (and after it is gone).
    static Network* Instance();

    // The e-mail of the last login or account creation handed over, and its password, kept in
    // memory only for a reconnect; both "" when forgotten.
    static std::string m_loginName;
    static std::string m_loginPassword;

    bool m_bLoggedInToServer { false };
    bool m_bServerConnectionLost { false };
    bool m_bServerDisconnected { false };
    bool m_bCreateAccount { false };
    bool m_bNewAvailableGames { false };
    bool m_bRequestRefreshAvailableGames { false };

    // The guarded operations log their own line and do nothing without an instance.
    static void Create();
    static void Destroy();
    static void SetLogin(const std::string& user, const std::string& password);
    static void RetryLogin();
    static void Login(const std::string& user, const std::string& password);
    static void SetCreateAccount(const std::string& email, const std::string& password, const std::string& username);
    static void CreateAccount(const std::string& email, const std::string& password, const std::string& username);
    static void Connect();
    // The instance for a guarded operation named `operation`, or null after logging that none exists.
    static Network* Guard(std::string_view operation);
    // Forgets the remembered login; guarded callers go through Guard("Disconnect").
    void Disconnect() override;
    // Drops the connection and keeps the login for the next connecting screen.
    void PrepareForReconnect() override;

    static bool IsCreateAccount();

    static void RefreshAvailableGames();
    static bool NewAvailableGames();
    static std::vector<engine::records::ShortSaveStruct> GetActiveGameList();
    static std::vector<engine::records::ShortSaveStruct> GetCompletedGameList();
    static std::vector<engine::records::ShortSaveStruct> GetMatchmakingList();
    static std::vector<engine::records::ShortSaveStruct> GetAvailableGameList();
    static std::vector<engine::records::GamePlayerTimer> GetGamePlayerTimers(uint32_t gameID);
    static std::vector<engine::records::FriendInfo> GetFriendsList();

    static void CreateGame(uint32_t maxPlayerCount, std::span<const uint32_t> inviteIDs, uint32_t startPlayerTimer,
                           const engine::records::GameParameters& parameters);
    static void RequestMatchmaking(uint32_t startPlayerTimer, uint32_t maxRatingRange, uint32_t maxWaitTime,
                                   const engine::records::GameParameters& parameters);
    static void SendPlayerParameters(const engine::records::GamePlayerParameters& parameters);
    static int32_t GetUserOnlineStatus(uint32_t userID);
    static void RequestUsersOnlineStatus(const uint32_t* userIDs, int32_t count);
    static void SetMonitorGame(uint32_t gameID);
    static void ClearMonitorGame();
    static int32_t AddFriendFromUsername(const std::string& username);
    static bool RemoveFriendWithUserId(uint32_t userID);
    static void RequestNetworkPlayerProfile(uint32_t userID);
    static uint32_t NetworkGetLocalID();
    static engine::records::NetworkPlayerProfileInfo GetRemotePlayerProfileInfo(int32_t userID);
    static engine::records::NetworkPlayerProfileInfo GetLocalPlayerProfileInfo();
    static void SendLocalAvatarIndex(uint32_t ussrAvatar, uint32_t usaAvatar);

    void AddNetworkEventHandler(NetworkEventDelegate listener);
    // Removes the equal listener registered last; nothing when there is none.
    void RemoveNetworkEventHandler(const NetworkEventDelegate& listener);
    void ClearNetworkEventHandlerList();
    // Hands the pair to the listeners as the pump does, without the facade's own action.
    void RaiseNetworkEvent(EventType type, int32_t data);

    // One physics step's drain of the client's events (the frame loop calls it at FixedUpdate).
    void PumpEvents();
    // The app went to the background or quits: the badge shows the games waiting for the player.
    void UpdateApplicationIconBadge();

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void HandleOwnAction(EventType type);
    void FollowEventSystem();
    void OnRegistrationId(std::string_view provider, std::string_view registrationId);
    static void Remember(const std::string& name, const std::string& password);
    static void Forget();

    std::vector<NetworkEventDelegate> m_NetworkEventListeners;
    // Made once; the client writes at most k_maxEvents records into it per step.
    engine::RecordBuffer m_networkEvents { NetworkEvent::k_Size * k_maxEvents };
    // The scene's event system whose background and quit reports the badge follows.
    platform::scene::Handle<platform::ui::EventSystem> m_Events;
    int m_SceneListener { 0 };
    bool m_bSurvivor { false };
};

}
