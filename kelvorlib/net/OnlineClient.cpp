#include "kelvorlib/net/OnlineClient.h"

#include "kelvorlib/net/TlsLink.h"

#include "engine/records/ECreateGameError.h"
#include "engine/records/ECreateMatchmakingError.h"
#include "engine/records/EJoinGameError.h"
#include "engine/records/EServerError.h"
#include "engine/records/EUpdateFriendReply.h"
#include "protocol/MessageSchema.h"
#include "protocol/MessageTypes.h"
#include "protocol/RecordText.h"

#include "platform/log/Log.h"

#include <openssl/crypto.h>

#include <algorithm>

namespace kelvorlib::net {

namespace msg = protocol::msg;
using engine::records::ECreateGameError;
using engine::records::ECreateMatchmakingError;
using engine::records::EJoinGameError;
using engine::records::EServerError;
using engine::records::EUpdateFriendReply;
using engine::records::FriendInfo;
using engine::records::ShortSaveStruct;

namespace {

constexpr int32_t k_MaxFriends = 2048;
// How often the opponent's presence is asked for while a game is monitored; each view brings it too.
constexpr auto k_StatusRefresh = std::chrono::seconds(15);
using protocol::k_MaxExtraInfluence;
using protocol::k_MaxGameSeconds;

int32_t Code(const nlohmann::json& reply)
{
    return reply.value("code", 0);
}

template <typename T>
std::vector<T> Records(const nlohmann::json& reply, const char* field)
{
    const auto it = reply.find(field);
    if (it == reply.end())
        return {};
    return protocol::DecodeRecords<T>(it->get<std::string>());
}

// The game settings of a create or match request; nothing when a value is outside what the
// server accepts, since an out-of-range field would make the server drop the connection.
std::optional<nlohmann::json> GameSettings(uint32_t seconds, const engine::records::GameParameters& parameters)
{
    const auto flags = static_cast<int64_t>(parameters.additionalCardFlags);
    const auto scenario = static_cast<int64_t>(parameters.scenario);
    const auto sides = static_cast<int64_t>(parameters.chooseSidesMethod);
    const int64_t influence = parameters.additionalInfluence;
    if (seconds < 1 || seconds > k_MaxGameSeconds || flags < 0 || flags > 15 || scenario < 0 || scenario > 3 ||
        sides < 0 || sides > 3 || influence < -k_MaxExtraInfluence || influence > k_MaxExtraInfluence)
        return std::nullopt;
    return nlohmann::json { { "seconds", seconds }, { "flags", flags }, { "scenario", scenario },
                            { "sides", sides }, { "influence", influence } };
}

// The longest prefix of text that the front end counted as length16 16-bit units.
std::string_view CutUtf16Units(std::string_view text, uint32_t length16)
{
    std::size_t at = 0;
    uint32_t units = 0;
    while (at < text.size())
    {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t bytes = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        const uint32_t cost = bytes == 4 ? 2 : 1;
        if (units + cost > length16 || at + bytes > text.size())
            break;
        units += cost;
        at += bytes;
    }
    return text.substr(0, at);
}

void WipeField(nlohmann::json& body, const char* field)
{
    auto& text = body[field].get_ref<std::string&>();
    OPENSSL_cleanse(text.data(), text.size());
}

}

OnlineClient::OnlineClient(NetSettings settings) : m_Settings(std::move(settings))
{
}

OnlineClient::~OnlineClient()
{
    Drop();
    m_Retired.clear();
}

void OnlineClient::SetLoginPassword(std::string_view email, std::string_view password)
{
    m_Email = email;
    m_Password.Assign(password);
    m_Username.clear();
    m_bCreateAccount = false;
}

void OnlineClient::SetCreateAccount(std::string_view email, std::string_view password, std::string_view username)
{
    m_Email = email;
    m_Password.Assign(password);
    m_Username = username;
    m_bCreateAccount = true;
}

void OnlineClient::Connect()
{
    if (m_State != EState::Offline)
        return;
    // Without a server nothing is attempted, so nothing is lost: the connecting screen times out.
    if (!m_Settings.HasServer())
    {
        platform::log::Warning("KelvorLib: no online server is set (KELVOR_SERVER)");
        return;
    }
    m_Link = std::make_unique<TlsLink>(m_Settings);
    m_Link->OnOpen = [this] { OnOpen(); };
    m_Link->OnBody = [this](const nlohmann::json& body) { OnBody(body); };
    m_Link->OnClose = [this](const std::string& reason) { OnLinkClosed(reason); };
    if (!m_Link->Start())
    {
        platform::log::Error("KelvorLib: cannot read the trust file {}", m_Settings.m_TrustFile);
        m_Link.reset();
        Push(EventType::Event_ConnectionLost);
        return;
    }
    m_State = EState::Connecting;
    m_LastSent = Clock::now();
    if (!m_bCreateAccount)
        Push(EventType::Event_LoginInitiated);
}

void OnlineClient::Disconnect()
{
    Drop();
    m_Password.Clear();
}

void OnlineClient::Drop()
{
    if (m_Link)
    {
        m_Link->Close();
        m_Retired.push_back(std::move(m_Link));
    }
    m_Pending.clear();
    m_State = EState::Offline;
    m_bRefreshingAvailable = false;
    m_bFetchingLists = false;
    m_bListsDirty = false;
    m_bCreatePending = false;
    m_bJoinPending = false;
    m_bMatchPending = false;
    // The server forgets what a dropped connection monitored.
    m_Monitored = 0;
    ++m_FriendsGeneration;
    for (uint32_t channel : m_Chat.Channels())
        m_Chat.Track(channel).m_bFetching = false;
}

int32_t OnlineClient::Update(std::span<std::byte> buffer, int32_t maxEvents)
{
    m_Retired.clear();
    if (m_Link)
        m_Link->Poll();
    if (m_Link)
    {
        const auto now = Clock::now();
        if (now - m_Link->LastHeard() > m_Settings.m_IdleTimeout)
        {
            m_Link->Close();
            OnLinkClosed("the server went silent");
        }
        else if (m_Link->IsOpen() && now - m_LastSent >= m_Settings.m_HeartbeatInterval)
            Request(msg::k_Heartbeat, nlohmann::json::object());
        if (m_Monitored != 0 && m_MonitoredOpponent != 0 && now - m_StatusAsked >= k_StatusRefresh)
        {
            m_StatusAsked = now;
            RequestOnlineStatus(std::span(&m_MonitoredOpponent, 1));
        }
    }
    return m_Events.Drain(buffer, maxEvents);
}

bool OnlineClient::Request(std::string_view type, nlohmann::json body, ReplyHandler onReply)
{
    if (!m_Link || m_Link->IsClosed())
        return false;
    const int64_t id = ++m_NextRequest;
    body["type"] = type;
    body["id"] = id;
    m_Pending[id] = std::move(onReply);
    m_Link->Send(body);
    m_LastSent = Clock::now();
    if (body.contains("password"))
        WipeField(body, "password");
    return true;
}

bool OnlineClient::LoggedInRequest(std::string_view type, nlohmann::json body, ReplyHandler onReply)
{
    return m_State == EState::LoggedIn && Request(type, std::move(body), std::move(onReply));
}

void OnlineClient::OnOpen()
{
    Request(msg::k_Hello, { { "version", protocol::k_ProtocolVersion } }, [this](const nlohmann::json& reply) { OnHello(reply); });
}

void OnlineClient::OnBody(const nlohmann::json& body)
{
    if (const auto error = protocol::MessageSchema::Instance().Validate(body, protocol::EDirection::ToClient))
    {
        m_Link->Close();
        OnLinkClosed("invalid message from the server (" + *error + ")");
        return;
    }
    const auto re = body.find("re");
    if (re == body.end())
        return OnPush(body);
    const auto pending = m_Pending.find(re->get<int64_t>());
    if (pending == m_Pending.end())
        return;
    ReplyHandler handler = std::move(pending->second);
    m_Pending.erase(pending);
    if (handler)
        handler(body);
}

void OnlineClient::OnLinkClosed(const std::string& reason)
{
    platform::log::Warning("KelvorLib: online connection lost: {}", reason);
    const bool wasActive = m_State != EState::Offline;
    Drop();
    if (wasActive)
        Push(EventType::Event_ConnectionLost);
}

void OnlineClient::OnHello(const nlohmann::json& reply)
{
    if (const int32_t code = Code(reply); code != 0)
    {
        Push(m_bCreateAccount ? EventType::Event_CreateAccountReply : EventType::Event_LoginError, code);
        m_Password.Clear();
        Drop();
        return;
    }
    Authenticate();
}

void OnlineClient::Authenticate()
{
    m_State = EState::Authenticating;
    if (m_bCreateAccount)
    {
        Request(msg::k_CreateAccount, { { "email", m_Email }, { "password", m_Password.View() }, { "username", m_Username } },
                [this](const nlohmann::json& reply) {
                    m_Password.Clear();
                    m_bCreateAccount = false;
                    Push(EventType::Event_CreateAccountReply, Code(reply));
                    Drop();
                });
        return;
    }
    if (!m_Token.Empty() && (m_Email.empty() || m_Email == m_TokenEmail))
    {
        Request(msg::k_ResumeSession, { { "token", m_Token.View() } },
                [this](const nlohmann::json& reply) { OnLogin(reply, true); });
        return;
    }
    if (m_Email.empty() || m_Password.Empty())
    {
        Push(EventType::Event_LoginError, static_cast<int32_t>(EServerError::E_NETWORK_ACCOUNT_ERROR));
        Drop();
        return;
    }
    Request(msg::k_Login, { { "email", m_Email }, { "password", m_Password.View() } },
            [this](const nlohmann::json& reply) { OnLogin(reply, false); });
}

void OnlineClient::OnLogin(const nlohmann::json& reply, bool resumed)
{
    const int32_t code = Code(reply);
    if (code != 0)
    {
        if (resumed)
        {
            m_Token.Clear();
            if (!m_Password.Empty() && !m_Email.empty())
                return Authenticate();
        }
        m_Password.Clear();
        Push(EventType::Event_LoginError, code);
        Drop();
        return;
    }
    m_Password.Clear();
    if (const auto token = reply.find("token"); token != reply.end())
    {
        m_Token.Assign(token->get_ref<const std::string&>());
        if (!resumed)
            m_TokenEmail = m_Email;
    }
    const auto user = reply["user_id"].get<int32_t>();
    if (user != m_UserId)
    {
        m_Active.clear();
        m_Completed.clear();
        m_Timers.clear();
        m_Available.clear();
        m_MatchRequests.clear();
        m_Results.clear();
        m_NextGame.clear();
        m_Waiting = 0;
        m_Friends.clear();
        m_Status.clear();
        m_Profiles.clear();
        m_Chat.Clear();
    }
    m_UserId = user;
    m_Name = reply.value("name", std::string());
    m_State = EState::LoggedIn;
    Push(EventType::Event_LoginComplete, m_UserId);
    AfterLogin();
}

void OnlineClient::AfterLogin()
{
    FetchGameLists();
    FetchMatchList();
    FetchFriends(0);
    LoggedInRequest(msg::k_GetNotifications, nlohmann::json::object(), [this](const nlohmann::json& reply) {
        for (std::size_t i = 0; i < m_Notifications.size(); ++i)
        {
            m_Notifications[i].available = reply["available"][i].get<int32_t>();
            m_Notifications[i].enabled = reply["enabled"][i].get<int32_t>();
        }
    });
    if (!m_DeviceId.empty())
        LoggedInRequest(msg::k_DeviceId, { { "device", std::string(reinterpret_cast<const char*>(m_DeviceId.data()), m_DeviceId.size()) } });
    TrackChat(0);
    for (uint32_t channel : m_Chat.Channels())
        FetchChat(channel);
}

void OnlineClient::OnPush(const nlohmann::json& body)
{
    const auto& type = body["type"].get_ref<const std::string&>();
    if (type == msg::k_GameUpdate)
        OnSeatViewBody(body, false);
    else if (type == msg::k_GameListChanged)
        FetchGameLists();
    else if (type == msg::k_GameDeleted)
    {
        Push(EventType::Event_DeletedActiveGame);
        FetchGameLists();
    }
    else if (type == msg::k_MatchListChanged)
        FetchMatchList();
    else if (type == msg::k_FriendsChanged)
        FetchFriends(0);
    else if (type == msg::k_ChatNew)
    {
        const auto channel = body["channel"].get<uint32_t>();
        if (m_Chat.IsTracked(channel))
        {
            auto& held = m_Chat.Track(channel);
            held.m_ServerLast = std::max(held.m_ServerLast, body["last"].get<uint32_t>());
            FetchChat(channel);
        }
    }
    else if (type == msg::k_Error)
        platform::log::Warning("KelvorLib: the server refused a request: {}", body["reason"].get<std::string>());
}

// Lists

void OnlineClient::FetchGameLists()
{
    if (m_bFetchingLists)
    {
        m_bListsDirty = true;
        return;
    }
    m_bFetchingLists = LoggedInRequest(msg::k_GameLists, nlohmann::json::object(), [this](const nlohmann::json& reply) {
        m_bFetchingLists = false;
        m_Active = Records<ShortSaveStruct>(reply, "active");
        m_Completed = Records<ShortSaveStruct>(reply, "completed");
        const auto timers = Records<engine::records::GamePlayerTimer>(reply, "timers");
        m_Timers.clear();
        for (std::size_t i = 0; i < m_Active.size() && 2 * i + 1 < timers.size(); ++i)
            m_Timers[static_cast<uint32_t>(m_Active[i].gameID)] = { timers[2 * i], timers[2 * i + 1] };
        // A finished game's result is asked for again at the next read.
        m_Results.clear();
        m_NextGame.try_emplace({ ~0u, ~0u }, 0);
        for (const auto& [flags, game] : m_NextGame)
        {
            const auto key = flags;
            LoggedInRequest(msg::k_NextGame, { { "scenario_flags", key.first }, { "card_flags", key.second } },
                            [this, key](const nlohmann::json& next) {
                                m_NextGame[key] = next["game_id"].get<uint32_t>();
                                m_Waiting = next["waiting"].get<int32_t>();
                            });
        }
        Push(EventType::Event_UpdatedGameList);
        if (m_bListsDirty)
        {
            m_bListsDirty = false;
            FetchGameLists();
        }
    });
}

void OnlineClient::FetchMatchList()
{
    LoggedInRequest(msg::k_MatchList, nlohmann::json::object(), [this](const nlohmann::json& reply) {
        m_MatchRequests = Records<ShortSaveStruct>(reply, "requests");
        Push(EventType::Event_UpdatedMatchmakingList);
    });
}

int32_t OnlineClient::StartingSeconds(uint32_t gameId) const
{
    for (const auto* list : { &m_Active, &m_Completed })
        for (const ShortSaveStruct& game : *list)
            if (static_cast<uint32_t>(game.gameID) == gameId)
                return static_cast<int32_t>(game.updateTime);
    return 0;
}

std::vector<engine::records::GamePlayerTimer> OnlineClient::PlayerTimers(uint32_t gameId) const
{
    const auto it = m_Timers.find(gameId);
    return it == m_Timers.end() ? std::vector<engine::records::GamePlayerTimer> {} : it->second;
}

bool OnlineClient::GameResult(uint32_t gameId, engine::records::NetworkGameResultData& result)
{
    const auto it = m_Results.find(gameId);
    if (it != m_Results.end())
    {
        if (it->second)
            result = *it->second;
        return it->second.has_value();
    }
    if (gameId == 0 || gameId > static_cast<uint32_t>(INT32_MAX))
        return false;
    if (LoggedInRequest(msg::k_GameResult, { { "game_id", gameId } }, [this, gameId](const nlohmann::json& reply) {
            const auto records = Records<engine::records::NetworkGameResultData>(reply, "result");
            if (Code(reply) != 0 || records.empty())
                return;
            m_Results[gameId] = records.front();
            Push(EventType::Event_UpdatedGameList);
        }))
        m_Results[gameId] = std::nullopt;
    return false;
}

void OnlineClient::RefreshAvailableGames()
{
    m_bRefreshingAvailable = LoggedInRequest(msg::k_OpenGames, nlohmann::json::object(), [this](const nlohmann::json& reply) {
        m_bRefreshingAvailable = false;
        m_Available = Records<ShortSaveStruct>(reply, "games");
        Push(EventType::Event_AvailableGamesRefreshed);
    });
}

void OnlineClient::JoinGame(int32_t gameId)
{
    if (m_bJoinPending)
        return Push(EventType::Event_JoinGameReply, static_cast<int32_t>(EJoinGameError::NETMSG_JOIN_GAME_PENDING));
    if (m_State != EState::LoggedIn)
        return Push(EventType::Event_JoinGameReply, static_cast<int32_t>(EJoinGameError::NETMSG_JOIN_GAME_DISCONNECTED));
    if (gameId <= 0)
        return Push(EventType::Event_JoinGameReply, static_cast<int32_t>(EJoinGameError::NETMSG_JOIN_GAME_MISSING));
    m_bJoinPending = LoggedInRequest(msg::k_JoinGame, { { "game_id", gameId } }, [this](const nlohmann::json& reply) {
        m_bJoinPending = false;
        Push(EventType::Event_JoinGameReply, Code(reply));
        FetchGameLists();
    });
}

bool OnlineClient::CreateGame(uint32_t invitedUser, uint32_t seconds, const engine::records::GameParameters& parameters)
{
    if (m_bCreatePending)
    {
        Push(EventType::Event_CreateGameReply, static_cast<int32_t>(ECreateGameError::NETMSG_CREATE_GAME_PENDING));
        return false;
    }
    auto body = GameSettings(seconds, parameters);
    if (m_State != EState::LoggedIn || !body || invitedUser > static_cast<uint32_t>(INT32_MAX))
    {
        Push(EventType::Event_CreateGameReply, static_cast<int32_t>(ECreateGameError::NETMSG_CREATE_GAME_FAILED));
        return false;
    }
    (*body)["max_players"] = 2;
    (*body)["invite"] = invitedUser;
    m_bCreatePending = LoggedInRequest(msg::k_CreateGame, std::move(*body), [this](const nlohmann::json& reply) {
        m_bCreatePending = false;
        Push(EventType::Event_CreateGameReply, Code(reply));
        FetchGameLists();
    });
    return m_bCreatePending;
}

bool OnlineClient::GameAction(std::string_view type, uint32_t gameId)
{
    if (gameId == 0 || gameId > static_cast<uint32_t>(INT32_MAX))
        return false;
    const std::string name(type);
    return LoggedInRequest(type, { { "game_id", gameId } }, [this, name](const nlohmann::json& reply) {
        if (Code(reply) != 0)
            platform::log::Warning("KelvorLib: {} refused with code {}", name, Code(reply));
        FetchGameLists();
    });
}

bool OnlineClient::ForfeitGame(uint32_t gameId, bool lastPlayer)
{
    if (gameId == 0 || gameId > static_cast<uint32_t>(INT32_MAX))
        return false;
    return LoggedInRequest(msg::k_ForfeitGame, { { "game_id", gameId }, { "last_player", lastPlayer } },
                           [this](const nlohmann::json&) { FetchGameLists(); });
}

void OnlineClient::ClearMonitor()
{
    m_Monitored = 0;
    LoggedInRequest(msg::k_ClearMonitor, nlohmann::json::object());
}

void OnlineClient::MonitorGame(uint32_t gameId)
{
    if (gameId == 0 || gameId > static_cast<uint32_t>(INT32_MAX))
        return;
    LoggedInRequest(msg::k_MonitorGame, { { "game_id", gameId } }, [this, gameId](const nlohmann::json& reply) {
        if (Code(reply) == 0)
            m_Monitored = gameId;
    });
}

bool OnlineClient::ResumeGame(uint32_t gameId)
{
    if (gameId == 0 || gameId > static_cast<uint32_t>(INT32_MAX))
        return false;
    return LoggedInRequest(msg::k_ResumeGame, { { "game_id", gameId } }, [this, gameId](const nlohmann::json& reply) {
        if (Code(reply) != 0)
            return platform::log::Warning("KelvorLib: game {} cannot be resumed (code {})", gameId, Code(reply));
        m_Monitored = gameId;
        OnSeatViewBody(reply, true);
    });
}

bool OnlineClient::SendMove(uint32_t gameId, int32_t position, uint32_t data)
{
    if (gameId == 0 || gameId > static_cast<uint32_t>(INT32_MAX) || position < 0 || position >= protocol::k_MaxOptions)
        return false;
    return LoggedInRequest(msg::k_Move, { { "game_id", gameId }, { "position", position }, { "data", data } },
                           [this, gameId](const nlohmann::json& reply) {
                               if (Code(reply) == 0)
                                   return;
                               platform::log::Warning("KelvorLib: move in game {} refused with code {}", gameId, Code(reply));
                               if (OnMoveRefused)
                                   OnMoveRefused(gameId);
                               ResumeGame(gameId);
                           });
}

void OnlineClient::Await(const std::function<bool()>& done, std::chrono::milliseconds wait)
{
    const auto deadline = Clock::now() + wait;
    while (m_Link && !m_Link->IsClosed() && !done() && Clock::now() < deadline)
        m_Link->PollFor(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
}

void OnlineClient::OnSeatViewBody(const nlohmann::json& body, bool whole)
{
    const protocol::SeatViewMessage view = protocol::SeatViewMessage::FromJson(body);
    const auto gameId = static_cast<uint32_t>(view.m_GameId);
    if (view.m_Timers.size() == 2)
        m_Timers[gameId] = view.m_Timers;
    if (view.m_Opponent > 0)
    {
        const auto opponent = static_cast<uint32_t>(view.m_Opponent);
        const auto status = static_cast<engine::records::PlayerOnlineStatus>(view.m_OpponentStatus);
        const auto known = m_Status.find(opponent);
        m_Status[opponent] = status;
        if (known == m_Status.end() || known->second != status)
            Push(EventType::Event_UpdatedOnlineStatus, view.m_Opponent);
        if (gameId == m_Monitored)
            m_MonitoredOpponent = opponent;
    }
    if (OnSeatView)
        OnSeatView(view, whole);
}

bool OnlineClient::HasLocalMoves(uint32_t gameId) const
{
    for (const ShortSaveStruct& game : m_Active)
        if (static_cast<uint32_t>(game.gameID) == gameId)
            return (game.player1ID == m_UserId && (game.decisionPlayerFlags & 1) != 0) ||
                   (game.player2ID == m_UserId && (game.decisionPlayerFlags & 2) != 0);
    return false;
}

uint32_t OnlineClient::NextActiveGame(uint32_t scenarioFlags, uint32_t cardFlags)
{
    const std::pair key { scenarioFlags, cardFlags };
    if (const auto it = m_NextGame.find(key); it != m_NextGame.end())
        return it->second;
    m_NextGame[key] = 0;
    LoggedInRequest(msg::k_NextGame, { { "scenario_flags", scenarioFlags }, { "card_flags", cardFlags } },
                    [this, key](const nlohmann::json& next) {
                        m_NextGame[key] = next["game_id"].get<uint32_t>();
                        m_Waiting = next["waiting"].get<int32_t>();
                    });
    return 0;
}

// Matchmaking

bool OnlineClient::RequestMatchmaking(uint32_t seconds, uint32_t spread, uint32_t wait,
                                      const engine::records::GameParameters& parameters)
{
    if (m_bMatchPending)
    {
        Push(EventType::Event_MatchmakingReply, static_cast<int32_t>(ECreateMatchmakingError::NETMSG_MATCHMAKING_PENDING));
        return false;
    }
    auto body = GameSettings(seconds, parameters);
    if (m_State != EState::LoggedIn || !body)
    {
        Push(EventType::Event_MatchmakingReply, static_cast<int32_t>(ECreateMatchmakingError::NETMSG_MATCHMAKING_FAILED));
        return false;
    }
    (*body)["spread"] = std::min<int64_t>(spread, protocol::k_MaxRatingSpread);
    (*body)["wait"] = std::clamp<int64_t>(wait, protocol::k_MinMatchWaitSeconds, protocol::k_MaxMatchWaitSeconds);
    m_bMatchPending = LoggedInRequest(msg::k_RequestMatch, std::move(*body), [this](const nlohmann::json& reply) {
        m_bMatchPending = false;
        Push(EventType::Event_MatchmakingReply, Code(reply));
        FetchMatchList();
        FetchGameLists();
    });
    return m_bMatchPending;
}

bool OnlineClient::DeleteMatchRequest(uint32_t requestId)
{
    if (requestId == 0 || requestId > static_cast<uint32_t>(INT32_MAX))
        return false;
    return LoggedInRequest(msg::k_DeleteMatch, { { "request_id", requestId } },
                           [this](const nlohmann::json&) { FetchMatchList(); });
}

// Friends and profiles

void OnlineClient::FetchFriends(int64_t first)
{
    if (first == 0)
    {
        ++m_FriendsGeneration;
        m_FriendsIncoming.clear();
    }
    const uint32_t generation = m_FriendsGeneration;
    LoggedInRequest(msg::k_Friends, { { "first", first } }, [this, generation](const nlohmann::json& reply) {
        if (generation != m_FriendsGeneration)
            return;
        const auto page = Records<FriendInfo>(reply, "entries");
        m_FriendsIncoming.insert(m_FriendsIncoming.end(), page.begin(), page.end());
        const auto next = reply["first"].get<int64_t>() + static_cast<int64_t>(page.size());
        if (!page.empty() && next < reply["total"].get<int64_t>() &&
            m_FriendsIncoming.size() < static_cast<std::size_t>(k_MaxFriends))
            return FetchFriends(next);
        if (m_FriendsIncoming.size() > static_cast<std::size_t>(k_MaxFriends))
            m_FriendsIncoming.resize(k_MaxFriends);
        m_Friends = std::move(m_FriendsIncoming);
        m_FriendsIncoming.clear();
        Push(EventType::Event_UpdatedFriendsList);
    });
}

int32_t OnlineClient::AddFriend(std::string_view userName)
{
    if (m_State != EState::LoggedIn)
        return static_cast<int32_t>(EUpdateFriendReply::E_UPDATE_FRIEND_FAILED);
    if (userName.empty() || userName.size() > static_cast<std::size_t>(protocol::k_MaxUserNameBytes))
        return static_cast<int32_t>(EUpdateFriendReply::E_UPDATE_FRIEND_NOT_FOUND);
    if (std::any_of(m_Friends.begin(), m_Friends.end(), [&](const FriendInfo& f) { return f.displayName == userName; }))
        return static_cast<int32_t>(EUpdateFriendReply::E_UPDATE_FRIEND_DUPLICATE);
    RequestFriend(msg::k_AddFriend, { { "username", userName } });
    return 0;
}

bool OnlineClient::RequestFriend(std::string_view type, nlohmann::json body)
{
    return LoggedInRequest(type, std::move(body), [this](const nlohmann::json& reply) {
        Push(EventType::Event_FriendRequestReply, Code(reply));
        if (Code(reply) == static_cast<int32_t>(EUpdateFriendReply::E_UPDATE_FRIEND_ADDED))
            FetchFriends(0);
    });
}

bool OnlineClient::AddFriendById(uint32_t userId)
{
    if (userId == 0 || userId > static_cast<uint32_t>(INT32_MAX) || !RequestFriend(msg::k_AddFriendById, { { "user_id", userId } }))
    {
        Push(EventType::Event_FriendRequestReply, static_cast<int32_t>(EUpdateFriendReply::E_UPDATE_FRIEND_FAILED));
        return false;
    }
    return true;
}

void OnlineClient::AddFriendByEmail(std::string_view email)
{
    if (email.empty() || email.size() > static_cast<std::size_t>(protocol::k_MaxEmailBytes))
        return Push(EventType::Event_FriendRequestReply, static_cast<int32_t>(EUpdateFriendReply::E_UPDATE_FRIEND_NOT_FOUND));
    if (!RequestFriend(msg::k_AddFriendByEmail, { { "email", email } }))
        Push(EventType::Event_FriendRequestReply, static_cast<int32_t>(EUpdateFriendReply::E_UPDATE_FRIEND_FAILED));
}

bool OnlineClient::RemoveFriend(uint32_t userId)
{
    if (userId == 0 || userId > static_cast<uint32_t>(INT32_MAX) ||
        !LoggedInRequest(msg::k_RemoveFriend, { { "user_id", userId } }, [this](const nlohmann::json& reply) {
            Push(EventType::Event_FriendRequestReply, Code(reply));
            if (Code(reply) == static_cast<int32_t>(EUpdateFriendReply::E_UPDATE_FRIEND_REMOVED))
                FetchFriends(0);
        }))
    {
        Push(EventType::Event_FriendRequestReply, static_cast<int32_t>(EUpdateFriendReply::E_UPDATE_FRIEND_FAILED));
        return false;
    }
    return true;
}

engine::records::PlayerOnlineStatus OnlineClient::OnlineStatus(uint32_t userId) const
{
    const auto it = m_Status.find(userId);
    return it == m_Status.end() ? engine::records::PlayerOnlineStatus::STATUS_UNKNOWN : it->second;
}

void OnlineClient::RequestOnlineStatus(std::span<const uint32_t> users)
{
    std::vector<uint32_t> ids;
    for (uint32_t id : users)
        if (id != 0 && id <= static_cast<uint32_t>(INT32_MAX) && ids.size() < static_cast<std::size_t>(protocol::k_MaxStatusUsers))
            ids.push_back(id);
    if (ids.empty())
        return;
    LoggedInRequest(msg::k_OnlineStatus, { { "user_ids", ids } }, [this](const nlohmann::json& reply) {
        const auto& answered = reply["user_ids"];
        const auto& statuses = reply["statuses"];
        for (std::size_t i = 0; i < answered.size() && i < statuses.size(); ++i)
        {
            const auto id = answered[i].get<uint32_t>();
            m_Status[id] = static_cast<engine::records::PlayerOnlineStatus>(statuses[i].get<int32_t>());
            Push(EventType::Event_UpdatedOnlineStatus, static_cast<int32_t>(id));
        }
    });
}

void OnlineClient::RequestProfile(uint32_t userId)
{
    if (userId == 0 || userId > static_cast<uint32_t>(INT32_MAX))
        return;
    LoggedInRequest(msg::k_Profile, { { "user_id", userId } }, [this, userId](const nlohmann::json& reply) {
        const auto profile = Records<engine::records::NetworkPlayerProfileInfo>(reply, "profile");
        if (Code(reply) != 0 || profile.empty())
            return platform::log::Warning("KelvorLib: no profile for user {} (code {})", userId, Code(reply));
        m_Profiles[userId] = profile.front();
        Push(EventType::Event_UpdatedPlayerProfile, static_cast<int32_t>(userId));
    });
}

engine::records::NetworkPlayerProfileInfo OnlineClient::Profile(uint32_t userId) const
{
    const auto it = m_Profiles.find(userId);
    return it == m_Profiles.end() ? engine::records::NetworkPlayerProfileInfo {} : it->second;
}

uint32_t OnlineClient::LocalAvatar() const
{
    return Profile(LocalId()).userAvatar0;
}

uint32_t OnlineClient::LocalRating() const
{
    return Profile(LocalId()).userGameTypeStats_std.userRating;
}

void OnlineClient::SendLocalAvatars(uint32_t avatar0, uint32_t avatar1)
{
    const auto a0 = static_cast<uint16_t>(std::min<uint32_t>(avatar0, 65535));
    const auto a1 = static_cast<uint16_t>(std::min<uint32_t>(avatar1, 65535));
    if (!LoggedInRequest(msg::k_SetAvatars, { { "avatar0", a0 }, { "avatar1", a1 } }))
        return;
    if (const auto it = m_Profiles.find(LocalId()); it != m_Profiles.end())
    {
        it->second.userAvatar0 = a0;
        it->second.userAvatar1 = a1;
    }
}

// Chat

void OnlineClient::TrackChat(uint32_t channel)
{
    if (m_Chat.IsTracked(channel))
        return;
    m_Chat.Track(channel);
    FetchChat(channel);
}

void OnlineClient::FetchChat(uint32_t channel)
{
    ChatCache::Channel& held = m_Chat.Track(channel);
    const auto first = m_Chat.NextFetch(channel);
    if (held.m_bFetching || !first)
        return;
    held.m_bFetching = LoggedInRequest(
        msg::k_ChatFetch, { { "channel", channel }, { "first", *first }, { "max", protocol::k_MaxChatFetch } },
        [this, channel](const nlohmann::json& reply) {
            ChatCache::Channel& answered = m_Chat.Track(channel);
            answered.m_bFetching = false;
            if (Code(reply) != 0)
                return platform::log::Warning("KelvorLib: chat channel {} refused with code {}", channel, Code(reply));
            const auto entries = Records<ChatCache::Entry>(reply, "entries");
            m_Chat.Store(channel, entries, reply["last"].get<uint32_t>());
            answered.m_Position = std::max(answered.m_Position, reply["position"].get<uint32_t>());
            if (!entries.empty())
                FetchChat(channel);
        });
}

uint32_t OnlineClient::ChatCount(uint32_t channel)
{
    TrackChat(channel);
    return m_Chat.Track(channel).m_Held;
}

std::vector<ChatCache::Entry> OnlineClient::ChatList(uint32_t channel, uint32_t firstIndex, uint32_t maxCount)
{
    TrackChat(channel);
    return m_Chat.List(channel, firstIndex, maxCount);
}

void OnlineClient::SubmitChat(uint32_t channel, uint32_t length16, std::string_view text)
{
    const std::string_view cut = engine::records::CutUtf8(CutUtf16Units(text, length16), static_cast<std::size_t>(protocol::k_MaxChatInputBytes));
    if (cut.empty() || channel > static_cast<uint32_t>(INT32_MAX))
        return;
    TrackChat(channel);
    LoggedInRequest(msg::k_ChatSend, { { "channel", channel }, { "text", cut } }, [this, channel](const nlohmann::json& reply) {
        if (Code(reply) != 0)
            return platform::log::Warning("KelvorLib: chat message refused with code {}", Code(reply));
        auto& held = m_Chat.Track(channel);
        held.m_ServerLast = std::max(held.m_ServerLast, reply["index"].get<uint32_t>());
        FetchChat(channel);
    });
}

void OnlineClient::SubmitChatPosition(uint32_t channel, uint32_t index)
{
    if (channel > static_cast<uint32_t>(INT32_MAX))
        return;
    m_Chat.Track(channel).m_Position = index;
    LoggedInRequest(msg::k_ChatPosition, { { "channel", channel }, { "index", index } });
}

uint32_t OnlineClient::ChatPosition(uint32_t channel) const
{
    const ChatCache::Channel* held = m_Chat.Find(channel);
    return held == nullptr ? 0 : held->m_Position;
}

uint32_t OnlineClient::LastChatIndex(uint32_t channel)
{
    TrackChat(channel);
    return m_Chat.Track(channel).m_ServerLast;
}

// Notifications and newsletter

engine::records::GameData::NotificationData OnlineClient::Notification(int32_t index) const
{
    if (index < 0 || index >= static_cast<int32_t>(m_Notifications.size()))
        return {};
    return m_Notifications[static_cast<std::size_t>(index)];
}

bool OnlineClient::SetNotification(int32_t index, bool enabled)
{
    if (index < 0 || index >= static_cast<int32_t>(m_Notifications.size()) ||
        !LoggedInRequest(msg::k_SetNotification, { { "index", index }, { "enabled", enabled } }))
        return false;
    m_Notifications[static_cast<std::size_t>(index)].enabled = enabled ? 1 : 0;
    return true;
}

bool OnlineClient::SetDeviceId(std::span<const std::byte> id)
{
    if (id.empty() || id.size() > static_cast<std::size_t>(protocol::k_MaxDeviceIdBytes))
        return false;
    m_DeviceId.assign(id.begin(), id.end());
    LoggedInRequest(msg::k_DeviceId, { { "device", std::string(reinterpret_cast<const char*>(id.data()), id.size()) } });
    return true;
}

void OnlineClient::ConnectNewsletter(std::string_view email, uint32_t flags)
{
    if (email.empty() || email.size() > static_cast<std::size_t>(protocol::k_MaxEmailBytes) ||
        !LoggedInRequest(msg::k_Newsletter, { { "email", email }, { "flags", flags } }))
        platform::log::Warning("KelvorLib: newsletter sign-up needs a login and an e-mail address");
}

}
