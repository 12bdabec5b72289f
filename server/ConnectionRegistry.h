#pragma once

#include "server/DurabilityGate.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace server {

// Who is connected and as whom. Sending goes through here so a push reaches every connection of
// a user (a player may be logged in on two devices) and nothing is sent to a closed connection.
// With a gate set, sends and closes leave in order once the writes before them are durable.
class ConnectionRegistry
{
public:
    struct Connection
    {
        std::string m_Peer;
        bool m_bGreeted { false };
        int32_t m_User { 0 };
        // Set through Monitor(), which keeps the index by game.
        int32_t m_MonitoredGame { 0 };
    };

    // Set by the transport: deliver a body, close a connection.
    std::function<void(uint64_t, const nlohmann::json&)> OnSend;
    std::function<void(uint64_t)> OnClose;

    void SetGate(DurabilityGate* gate) { m_Gate = gate; }

    void Add(uint64_t id, std::string peer);
    void Remove(uint64_t id);
    Connection* Find(uint64_t id);
    void SetUser(uint64_t id, int32_t user);
    // The game the connection watches from now on; 0 for none.
    void Monitor(uint64_t id, int32_t game);

    void Send(uint64_t id, const nlohmann::json& body);
    void SendToUser(int32_t user, const nlohmann::json& body);
    // To every connection that watches the game, with a body made for its user.
    void SendToMonitors(int32_t game, const std::function<void(uint64_t, int32_t)>& send);
    // Every connection watching the game stops, as when the game is gone.
    void StopMonitoring(int32_t game);
    void SendToAllUsers(const nlohmann::json& body);
    void Close(uint64_t id);
    bool IsOnline(int32_t user) const;

private:
    void Deliver(std::function<void()> action);

    DurabilityGate* m_Gate { nullptr };
    std::map<uint64_t, Connection> m_Connections;
    std::map<int32_t, std::set<uint64_t>> m_ByUser;
    // Who watches each game, so a move's push does not look through every connection.
    std::map<int32_t, std::set<uint64_t>> m_ByGame;
};

}
