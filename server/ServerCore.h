#pragma once

#include "server/AccountService.h"
#include "server/ChatService.h"
#include "server/ConnectionRegistry.h"
#include "server/GameService.h"
#include "server/Matchmaker.h"
#include "server/ServerContext.h"
#include "server/SocialService.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>

namespace server {

// The server without its transport: connections come and go by id, bodies arrive decoded, and
// replies and pushes leave through the registry's callbacks. Every body passes the protocol's
// schema here before a service sees it; a body that fails, or a request out of order (nothing
// before "hello", nothing but account requests before a login) gets "error" and closes that
// connection alone.
class ServerCore
{
public:
    ServerCore(Storage& storage, Outbox& outbox, GameHostFactory& factory, ServerConfig config,
               std::function<int64_t()> now);

    ConnectionRegistry& Connections() { return m_Connections; }
    AccountService& Accounts() { return m_Accounts; }
    // Slow work (password hashing) goes to these; until set it runs in place.
    void UseWorkers(WorkerPool& workers) { m_Context.m_Workers = &workers; }

    void Connect(uint64_t connection, std::string peer);
    void Receive(uint64_t connection, const nlohmann::json& body);
    void Disconnect(uint64_t connection);
    // Clocks and request expiry; called about once a second.
    void Tick();
    // Sends "error" with the reason, then closes.
    void Refuse(uint64_t connection, const std::string& reason);

private:
    using Handler = std::function<nlohmann::json(uint64_t connection, int32_t user, const nlohmann::json& body)>;
    // A request answered later, through the answer it is handed.
    using DeferredHandler
        = std::function<void(uint64_t connection, const nlohmann::json& body, AccountService::Answer answer)>;

    struct Route
    {
        Handler m_Handler;
        bool m_bNeedsLogin { true };
        DeferredHandler m_Deferred {};
    };

    void AddRoutes();
    nlohmann::json Hello(uint64_t connection, const nlohmann::json& body, bool& close);
    // Makes the reply and sends it; a failure refuses the connection instead.
    void Answer(uint64_t connection, const std::string& type, const nlohmann::json& id,
                const std::function<nlohmann::json()>& make);
    // Runs work; a failure is logged and refuses the connection.
    void Guarded(uint64_t connection, const std::string& type, const std::function<void()>& work);

    ConnectionRegistry m_Connections;
    WorkerPool m_InPlace { 0, {} };
    ServerContext m_Context;
    AccountService m_Accounts;
    GameService m_Games;
    Matchmaker m_Matchmaker;
    SocialService m_Social;
    ChatService m_Chat;
    std::map<std::string, Route, std::less<>> m_Routes;
};

}
