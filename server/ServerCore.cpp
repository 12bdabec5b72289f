/*
 * Takes decoded message bodies by connection id and sees each through to a reply or a refusal.
 * Receive is the gate: it checks the schema, answers the greeting itself, and then demands a
 * completed greeting, a known type and, where the route asks for it, a login, in that order. What
 * passes runs through a table filled at construction, either on the spot or with a callback that
 * may answer later. Both ways end in Answer, which adds the reply's type and the request's id. An
 * exception there is logged and costs that connection; one in the periodic tick is only logged.
 */
#include "server/ServerCore.h"

#include "protocol/MessageSchema.h"
#include "protocol/MessageTypes.h"

#include "platform/log/Log.h"

namespace server {

using namespace protocol::msg;

// Members are built in the order the header declares them, and that order matters: m_Context takes
// a reference to m_Connections and the address of m_InPlace, and the services after it take
// m_Context and, in places, one another.
ServerCore::ServerCore(Storage& storage, Outbox& outbox, GameHostFactory& factory, ServerConfig config,
                       std::function<int64_t()> now)
    : m_Context { storage, outbox, m_Connections, std::move(config), std::move(now), &m_InPlace }
    , m_Accounts(m_Context)
    , m_Games(m_Context, factory)
    , m_Matchmaker(m_Context, m_Games)
    , m_Social(m_Context, m_Games, m_Accounts)
    , m_Chat(m_Context)
{
    AddRoutes();
}

// Three helpers fill the table: open routes run without a login, user routes need one and drop the
// connection id, and hashing routes answer through a callback. Assignment by key means that a type
// entered twice keeps the last handler.
void ServerCore::AddRoutes()
{
    const auto open = [this](std::string_view type, Handler handler) {
        m_Routes[std::string(type)] = { std::move(handler), false };
    };
    const auto user
        = [this](std::string_view type, std::function<nlohmann::json(int32_t, const nlohmann::json&)> handler) {
              m_Routes[std::string(type)]
                  = { [handler](uint64_t, int32_t u, const nlohmann::json& b) { return handler(u, b); }, true };
          };
    open(k_Heartbeat, [](uint64_t, int32_t, const nlohmann::json&) { return nlohmann::json::object(); });
    // Answered once the password hash has been worked out aside.
    const auto hashing = [this](std::string_view type, auto call) {
        // The plain handler stays empty and the deferred one is set; Receive chooses by the
        // latter. The member pointer lets Login and CreateAccount share this wrapper, as both can
        // be called with the same arguments.
        m_Routes[std::string(type)]
            = { {}, false, [this, call](uint64_t c, const nlohmann::json& b, AccountService::Answer a) {
                   (m_Accounts.*call)(c, b, std::move(a));
               } };
    };
    hashing(k_Login, &AccountService::Login);
    open(k_ResumeSession,
         [this](uint64_t c, int32_t, const nlohmann::json& b) { return m_Accounts.ResumeSession(c, b); });
    hashing(k_CreateAccount, &AccountService::CreateAccount);
    open(k_Activate, [this](uint64_t, int32_t, const nlohmann::json& b) {
        return nlohmann::json { { "code", static_cast<int32_t>(m_Accounts.Activate(b["token"].get<std::string>())) } };
    });
    open(k_RequestReset, [this](uint64_t c, int32_t, const nlohmann::json& b) {
        // The reply is code 0 whatever RequestReset makes of the address, unless it throws, so it
        // does not tell whether an account exists. If the registry no longer has the connection,
        // an empty peer is passed.
        const auto* link = m_Connections.Find(c);
        m_Accounts.RequestReset(link ? link->m_Peer : std::string(), b["email"].get<std::string>(),
                                b["lang"].get<std::string>());
        return nlohmann::json { { "code", 0 } };
    });
    open(k_ResetPassword, [this](uint64_t, int32_t, const nlohmann::json& b) {
        std::string password = b["password"].get<std::string>();
        return nlohmann::json {
            { "code", static_cast<int32_t>(m_Accounts.ResetPassword(b["token"].get<std::string>(), password)) }
        };
    });
    user(k_SetAvatars, [this](int32_t u, const nlohmann::json& b) { return m_Accounts.SetAvatars(u, b); });

    user(k_CreateGame, [this](int32_t u, const nlohmann::json& b) { return m_Games.CreateGame(u, b); });
    user(k_OpenGames, [this](int32_t u, const nlohmann::json&) { return m_Games.OpenGames(u); });
    user(k_JoinGame, [this](int32_t u, const nlohmann::json& b) { return m_Games.JoinGame(u, b); });
    user(k_AcceptInvite, [this](int32_t u, const nlohmann::json& b) { return m_Games.AcceptInvite(u, b); });
    user(k_WithdrawGame, [this](int32_t u, const nlohmann::json& b) { return m_Games.WithdrawGame(u, b); });
    user(k_DeleteGame, [this](int32_t u, const nlohmann::json& b) { return m_Games.DeleteGame(u, b); });
    user(k_LaunchGame, [this](int32_t u, const nlohmann::json& b) { return m_Games.LaunchGame(u, b); });
    user(k_ForfeitGame, [this](int32_t u, const nlohmann::json& b) { return m_Games.ForfeitGame(u, b); });
    user(k_FinishGame, [this](int32_t u, const nlohmann::json& b) { return m_Games.FinishGame(u, b); });
    user(k_RematchGame, [this](int32_t u, const nlohmann::json& b) { return m_Games.RematchGame(u, b); });
    user(k_GameLists, [this](int32_t u, const nlohmann::json&) { return m_Games.GameLists(u); });
    user(k_NextGame, [this](int32_t u, const nlohmann::json& b) { return m_Games.NextGame(u, b); });
    user(k_GameTimers, [this](int32_t u, const nlohmann::json& b) { return m_Games.GameTimers(u, b); });
    user(k_GameResult, [this](int32_t u, const nlohmann::json& b) { return m_Games.GameResult(u, b); });
    user(k_Move, [this](int32_t u, const nlohmann::json& b) { return m_Games.Move(u, b); });
    // Entered by hand, like the next two, because they need the connection id that the user helper
    // drops.
    m_Routes[std::string(k_ResumeGame)]
        = { [this](uint64_t c, int32_t u, const nlohmann::json& b) { return m_Games.ResumeGame(c, u, b); }, true };
    m_Routes[std::string(k_MonitorGame)]
        = { [this](uint64_t c, int32_t u, const nlohmann::json& b) { return m_Games.MonitorGame(c, u, b); }, true };
    m_Routes[std::string(k_ClearMonitor)] = { [this](uint64_t c, int32_t, const nlohmann::json&) {
                                                 m_Connections.Monitor(c, 0);
                                                 return nlohmann::json { { "code", 0 } };
                                             },
                                              true };

    user(k_RequestMatch, [this](int32_t u, const nlohmann::json& b) { return m_Matchmaker.RequestMatch(u, b); });
    user(k_MatchList, [this](int32_t u, const nlohmann::json&) { return m_Matchmaker.MatchList(u); });
    user(k_DeleteMatch, [this](int32_t u, const nlohmann::json& b) { return m_Matchmaker.DeleteMatch(u, b); });

    for (std::string_view type : { k_AddFriend, k_AddFriendById, k_AddFriendByEmail })
        user(type, [this](int32_t u, const nlohmann::json& b) { return m_Social.AddFriend(u, b); });
    user(k_RemoveFriend, [this](int32_t u, const nlohmann::json& b) { return m_Social.RemoveFriend(u, b); });
    user(k_Friends, [this](int32_t u, const nlohmann::json& b) { return m_Social.Friends(u, b); });
    user(k_Profile, [this](int32_t u, const nlohmann::json& b) { return m_Social.Profile(u, b); });
    user(k_OnlineStatus, [this](int32_t u, const nlohmann::json& b) { return m_Social.OnlineStatus(u, b); });
    user(k_GetNotifications, [this](int32_t u, const nlohmann::json&) { return m_Social.Notifications(u); });
    user(k_SetNotification, [this](int32_t u, const nlohmann::json& b) { return m_Social.SetNotification(u, b); });
    user(k_DeviceId, [this](int32_t u, const nlohmann::json& b) { return m_Social.DeviceId(u, b); });
    user(k_Newsletter, [this](int32_t u, const nlohmann::json& b) { return m_Social.Newsletter(u, b); });

    user(k_ChatSend, [this](int32_t u, const nlohmann::json& b) { return m_Chat.Send(u, b); });
    user(k_ChatFetch, [this](int32_t u, const nlohmann::json& b) { return m_Chat.Fetch(u, b); });
    user(k_ChatPosition, [this](int32_t u, const nlohmann::json& b) { return m_Chat.SetPosition(u, b); });
}

void ServerCore::Connect(uint64_t connection, std::string peer)
{
    m_Connections.Add(connection, std::move(peer));
}

void ServerCore::Disconnect(uint64_t connection)
{
    m_Connections.Remove(connection);
}

// Send comes before Close so that the reason can still go out, and Remove comes last because both
// work by the registered id. A link pointer fetched before this call must not be used after it.
void ServerCore::Refuse(uint64_t connection, const std::string& reason)
{
    m_Connections.Send(connection, { { "type", k_Error }, { "reason", reason } });
    m_Connections.Close(connection);
    m_Connections.Remove(connection);
}

// A wrong version gets a regular reply carrying this server's version rather than an error, so the
// client learns which one is spoken here. Closing is left to the caller, which has to send the
// reply first.
nlohmann::json ServerCore::Hello(uint64_t connection, const nlohmann::json& body, bool& close)
{
    const bool current = body["version"].get<int64_t>() == protocol::k_ProtocolVersion;
    close = !current;
    if (auto* link = m_Connections.Find(connection))
        link->m_bGreeted = current;
    const auto code = current ? engine::records::EServerError::E_NO_ERROR
                              : engine::records::EServerError::E_NETWORK_VERSION_MISMATCH;
    return { { "code", static_cast<int32_t>(code) }, { "version", protocol::k_ProtocolVersion } };
}

void ServerCore::Receive(uint64_t connection, const nlohmann::json& body)
{
    ConnectionRegistry::Connection* link = m_Connections.Find(connection);
    if (!link)
        return;
    // Comes before any read of the body: on a const json, operator[] with an absent key is
    // undefined behaviour, so the reads of type and id below, and those in the handlers, lean on
    // this check.
    if (auto error = protocol::MessageSchema::Instance().Validate(body, protocol::EDirection::ToServer)) {
        Refuse(connection, *error);
        return;
    }
    const std::string& type = body["type"].get_ref<const std::string&>();
    if (type == k_Hello) {
        bool close = false;
        const nlohmann::json reply = Hello(connection, body, close);
        Answer(connection, type, body["id"], [&] { return reply; });
        if (close) {
            m_Connections.Close(connection);
            m_Connections.Remove(connection);
        }
        return;
    }
    if (!link->m_bGreeted) {
        Refuse(connection, "hello first");
        return;
    }
    const auto found = m_Routes.find(type);
    if (found == m_Routes.end()) {
        Refuse(connection, "unknown type");
        return;
    }
    const Route& route = found->second;
    if (route.m_bNeedsLogin && link->m_User == 0) {
        Refuse(connection, "login first");
        return;
    }
    if (!route.m_Deferred) {
        // Copied before the handler runs, since a handler may change who is logged in on the link.
        const int32_t user = link->m_User;
        Answer(connection, type, body["id"], [&] { return route.m_Handler(connection, user, body); });
        return;
    }
    Guarded(connection, type, [&] {
        // The answer may be called after Receive has returned and the body is gone, so the
        // callback holds copies; type is a reference into the body, but capturing it by value
        // copies the string.
        route.m_Deferred(connection, body,
                         [this, connection, type, id = body["id"]](const std::function<nlohmann::json()>& make) {
                             Answer(connection, type, id, make);
                         });
    });
}

void ServerCore::Answer(uint64_t connection, const std::string& type, const nlohmann::json& id,
                        const std::function<nlohmann::json()>& make)
{
    Guarded(connection, type, [&] {
        nlohmann::json reply = make();
        // These two overwrite fields of the same name set by the service. The reply has to be an
        // object, or null, which becomes one: nlohmann throws on a string key into an array.
        reply["type"] = protocol::MessageSchema::ReplyType(type);
        reply["re"] = id;
        m_Connections.Send(connection, reply);
    });
}

void ServerCore::Guarded(uint64_t connection, const std::string& type, const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& error) {
        platform::log::Error("server: " + type + " failed: " + error.what());
        // The client gets only this general reason; the details stay in the log.
        Refuse(connection, "internal error");
    }
}

// No connection stands behind a tick, so there is none to refuse on failure. If the games throw,
// the matchmaker waits for the next call.
void ServerCore::Tick()
{
    try {
        m_Games.Tick();
        m_Matchmaker.Tick();
    } catch (const std::exception& error) {
        platform::log::Error(std::string("server: tick failed: ") + error.what());
    }
}

}
