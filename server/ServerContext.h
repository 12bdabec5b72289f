#pragma once

#include "server/ConnectionRegistry.h"
#include "server/Credentials.h"
#include "server/Outbox.h"
#include "server/Storage.h"
#include "server/WorkerPool.h"

#include <cstdint>
#include <functional>
#include <string>

namespace server {

// The settings of one server run.
struct ServerConfig
{
    Credentials::Cost m_PasswordCost { Credentials::Interactive() };
    // The public address of the reset page ("https://host:port/reset_password.php"); the other
    // account pages (activation, newsletter confirmation) sit next to it.
    std::string m_ResetUrl { "https://localhost:4433/reset_password.php" };
    int64_t m_SessionLifetimeMs { 30LL * 24 * 3600 * 1000 };
    int64_t m_ActivationLifetimeMs { 48LL * 3600 * 1000 };
    int64_t m_ResetLifetimeMs { 3600LL * 1000 };
    // The per-address limits on logins, creations and reset mails; off only for load tests on
    // loopback, where every client shares one address.
    bool m_bAddressLimits { true };
};

// What every service of one server shares. Single-threaded: the transport calls in from its one
// event loop, so none of it needs a lock; slow work goes to the workers and comes back to the loop.
struct ServerContext
{
    Storage& m_Storage;
    Outbox& m_Outbox;
    ConnectionRegistry& m_Connections;
    ServerConfig m_Config;
    // Milliseconds since the epoch; tests move it by hand.
    std::function<int64_t()> m_Now;
    WorkerPool* m_Workers { nullptr };
};

}
