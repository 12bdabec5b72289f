#pragma once

#include "engine/records/GameData.h"
#include "engine/records/GameParameters.h"
#include "engine/records/GamePlayerRecords.h"
#include "engine/records/NetworkRecords.h"
#include "engine/records/PlayerOnlineStatus.h"
#include "engine/records/ShortSaveStruct.h"
#include "kelvorlib/net/ChatCache.h"
#include "kelvorlib/net/NetSettings.h"
#include "kelvorlib/net/NetworkEventQueue.h"
#include "kelvorlib/net/SecretText.h"
#include "protocol/SeatViewMessage.h"

#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kelvorlib::net {

// Kept out of this header: asio's statics would otherwise join libKelvorLib.so's export table.
class TlsLink;

// The library's online client behind the online entry points. Every request goes out at once and
// returns; the answers arrive while Update polls the link and become the network events and the
// cached lists, profiles, chat and settings that the list calls copy out. After a login only the
// session token is kept: the password is wiped as soon as the login is answered, and a reconnect
// for the same e-mail resumes the session by token. Everything runs on the caller's thread.
class OnlineClient
{
public:
    using EventType = NetworkEventQueue::EventType;
    using Clock = std::chrono::steady_clock;

    explicit OnlineClient(NetSettings settings);
    ~OnlineClient();

    // Connection and account.
    void SetLoginPassword(std::string_view email, std::string_view password);
    void SetCreateAccount(std::string_view email, std::string_view password, std::string_view username);
    void Connect();
    void Disconnect();
    // Polls the link, keeps the heartbeat and hands out at most maxEvents events.
    int32_t Update(std::span<std::byte> buffer, int32_t maxEvents);
    bool IsConnected() const { return m_State == EState::LoggedIn; }
    bool IsCreatingAccount() const { return m_bCreateAccount; }
    uint32_t LocalId() const { return static_cast<uint32_t>(m_UserId); }
    const std::string& LocalName() const { return m_Name; }
    uint32_t LocalAvatar() const;
    uint32_t LocalRating() const;
    void SendLocalAvatars(uint32_t avatar0, uint32_t avatar1);

    // Games and lists.
    const std::vector<engine::records::ShortSaveStruct>& ActiveGames() const { return m_Active; }
    const std::vector<engine::records::ShortSaveStruct>& CompletedGames() const { return m_Completed; }
    const std::vector<engine::records::ShortSaveStruct>& AvailableGames() const { return m_Available; }
    const std::vector<engine::records::ShortSaveStruct>& MatchRequests() const { return m_MatchRequests; }
    int32_t StartingSeconds(uint32_t gameId) const;
    std::vector<engine::records::GamePlayerTimer> PlayerTimers(uint32_t gameId) const;
    // False until the result has arrived; asks for it on the first call.
    bool GameResult(uint32_t gameId, engine::records::NetworkGameResultData& result);
    void RefreshAvailableGames();
    bool IsRefreshingAvailableGames() const { return m_bRefreshingAvailable; }
    void JoinGame(int32_t gameId);
    bool CreateGame(uint32_t invitedUser, uint32_t seconds, const engine::records::GameParameters& parameters);
    // A request of one game id whose answer only refreshes the lists.
    bool GameAction(std::string_view type, uint32_t gameId);
    bool ForfeitGame(uint32_t gameId, bool lastPlayer);
    void ClearMonitor();
    // Monitoring a game brings its game_update pushes to OnSeatView.
    void MonitorGame(uint32_t gameId);
    // Asks for the seat's whole view; it comes to OnSeatView (whole), and its updates follow.
    bool ResumeGame(uint32_t gameId);
    // The seat's choice in the monitored game; a refusal reaches OnMoveRefused, then a fresh view.
    bool SendMove(uint32_t gameId, int32_t position, uint32_t data);
    // Polls the link until done() holds or the wait is over; for the one call that must answer
    // with the server's reply before it returns.
    void Await(const std::function<bool()>& done, std::chrono::milliseconds wait);
    std::function<void(const protocol::SeatViewMessage& view, bool whole)> OnSeatView;
    std::function<void(uint32_t gameId)> OnMoveRefused;
    int32_t WaitingCount() const { return m_Waiting; }
    // Whether the active game waits for the local user's decision.
    bool HasLocalMoves(uint32_t gameId) const;
    uint32_t NextActiveGame(uint32_t scenarioFlags, uint32_t cardFlags);

    // Matchmaking.
    bool RequestMatchmaking(uint32_t seconds, uint32_t spread, uint32_t wait, const engine::records::GameParameters& parameters);
    bool DeleteMatchRequest(uint32_t requestId);

    // Friends and profiles.
    const std::vector<engine::records::FriendInfo>& Friends() const { return m_Friends; }
    int32_t AddFriend(std::string_view userName);
    bool AddFriendById(uint32_t userId);
    void AddFriendByEmail(std::string_view email);
    bool RemoveFriend(uint32_t userId);
    engine::records::PlayerOnlineStatus OnlineStatus(uint32_t userId) const;
    void RequestOnlineStatus(std::span<const uint32_t> users);
    void RequestProfile(uint32_t userId);
    engine::records::NetworkPlayerProfileInfo Profile(uint32_t userId) const;

    // Chat.
    uint32_t ChatCount(uint32_t channel);
    std::vector<ChatCache::Entry> ChatList(uint32_t channel, uint32_t firstIndex, uint32_t maxCount);
    // length16 counts 16-bit text units, as the front end's strings do.
    void SubmitChat(uint32_t channel, uint32_t length16, std::string_view text);
    void SubmitChatPosition(uint32_t channel, uint32_t index);
    uint32_t ChatPosition(uint32_t channel) const;
    uint32_t LastChatIndex(uint32_t channel);

    // Notifications and newsletter.
    engine::records::GameData::NotificationData Notification(int32_t index) const;
    bool SetNotification(int32_t index, bool enabled);
    bool SetDeviceId(std::span<const std::byte> id);
    void ConnectNewsletter(std::string_view email, uint32_t flags);

private:
    enum class EState
    {
        Offline,
        // Transport and version handshake.
        Connecting,
        // Login, session resume or account creation sent.
        Authenticating,
        LoggedIn,
    };

    using ReplyHandler = std::function<void(const nlohmann::json& reply)>;

    bool Request(std::string_view type, nlohmann::json body, ReplyHandler onReply = {});
    // Like Request, but only once logged in.
    bool LoggedInRequest(std::string_view type, nlohmann::json body, ReplyHandler onReply = {});
    void OnOpen();
    void OnBody(const nlohmann::json& body);
    void OnPush(const nlohmann::json& body);
    void OnLinkClosed(const std::string& reason);
    void OnHello(const nlohmann::json& reply);
    void Authenticate();
    void OnLogin(const nlohmann::json& reply, bool resumed);
    void AfterLogin();
    void Drop();
    void Push(EventType type, int32_t data = 0) { m_Events.Push(type, data); }

    void FetchGameLists();
    void FetchMatchList();
    void FetchFriends(int64_t first);
    void FetchChat(uint32_t channel);
    void TrackChat(uint32_t channel);
    void OnSeatViewBody(const nlohmann::json& body, bool whole);
    // Sends a friend request whose answer comes as Event_FriendRequestReply.
    bool RequestFriend(std::string_view type, nlohmann::json body);

    NetSettings m_Settings;
    std::unique_ptr<TlsLink> m_Link;
    // Links closed from inside their own poll; freed at the next Update, outside it.
    std::vector<std::unique_ptr<TlsLink>> m_Retired;
    EState m_State { EState::Offline };
    NetworkEventQueue m_Events;
    std::map<int64_t, ReplyHandler> m_Pending;
    int64_t m_NextRequest { 0 };
    Clock::time_point m_LastSent { Clock::now() };

    std::string m_Email;
    SecretText m_Password;
    std::string m_Username;
    bool m_bCreateAccount { false };
    SecretText m_Token;
    std::string m_TokenEmail;

    int32_t m_UserId { 0 };
    std::string m_Name;

    std::vector<engine::records::ShortSaveStruct> m_Active;
    std::vector<engine::records::ShortSaveStruct> m_Completed;
    std::map<uint32_t, std::vector<engine::records::GamePlayerTimer>> m_Timers;
    std::vector<engine::records::ShortSaveStruct> m_Available;
    std::vector<engine::records::ShortSaveStruct> m_MatchRequests;
    std::map<uint32_t, std::optional<engine::records::NetworkGameResultData>> m_Results;
    bool m_bRefreshingAvailable { false };
    bool m_bFetchingLists { false };
    bool m_bListsDirty { false };
    bool m_bCreatePending { false };
    bool m_bJoinPending { false };
    bool m_bMatchPending { false };
    int32_t m_Waiting { 0 };
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> m_NextGame;
    // The game whose updates come in, and its opponent, whose presence is asked for now and then.
    uint32_t m_Monitored { 0 };
    uint32_t m_MonitoredOpponent { 0 };
    Clock::time_point m_StatusAsked { Clock::now() };

    std::vector<engine::records::FriendInfo> m_Friends;
    std::vector<engine::records::FriendInfo> m_FriendsIncoming;
    // Bumped at each restart of the paged fetch, so pages of an older fetch are dropped.
    uint32_t m_FriendsGeneration { 0 };
    std::map<uint32_t, engine::records::PlayerOnlineStatus> m_Status;
    std::map<uint32_t, engine::records::NetworkPlayerProfileInfo> m_Profiles;

    ChatCache m_Chat;

    std::array<engine::records::GameData::NotificationData, 3> m_Notifications {};
    std::vector<std::byte> m_DeviceId;
};

}
