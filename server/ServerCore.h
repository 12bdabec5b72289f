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

    void Connect(uint64_t connection, std::string peer);
    void Receive(uint64_t connection, const nlohmann::json& body);
    void Disconnect(uint64_t connection);
    // Clocks and request expiry; called about once a second.
    void Tick();
    // Sends "error" with the reason, then closes.
    void Refuse(uint64_t connection, const std::string& reason);

private:
    using Handler = std::function<nlohmann::json(uint64_t connection, int32_t user, const nlohmann::json& body)>;

    struct Route
    {
        Handler m_Handler;
        bool m_bNeedsLogin { true };
    };

    void AddRoutes();
    nlohmann::json Hello(uint64_t connection, const nlohmann::json& body, bool& close);

    ConnectionRegistry m_Connections;
    ServerContext m_Context;
    AccountService m_Accounts;
    GameService m_Games;
    Matchmaker m_Matchmaker;
    SocialService m_Social;
    ChatService m_Chat;
    std::map<std::string, Route, std::less<>> m_Routes;
};

}
