/*
 * Holds the connections by id, with two indexes over them, by user and by watched game, that are
 * written only in SetUser and Monitor. Sends look up their receivers there and pass through
 * Deliver, which runs them at once or hands them to the gate.
 */
#include "server/ConnectionRegistry.h"

namespace server {

void ConnectionRegistry::Add(uint64_t id, std::string peer)
{
    m_Connections[id] = Connection { std::move(peer) };
}

void ConnectionRegistry::Remove(uint64_t id)
{
    const auto it = m_Connections.find(id);
    if (it == m_Connections.end())
        return;
    // Must come before the erase: it takes the id out of both indexes and needs the entry to find
    // them.
    SetUser(id, 0);
    m_Connections.erase(it);
}

ConnectionRegistry::Connection* ConnectionRegistry::Find(uint64_t id)
{
    const auto it = m_Connections.find(id);
    return it == m_Connections.end() ? nullptr : &it->second;
}

void ConnectionRegistry::SetUser(uint64_t id, int32_t user)
{
    Connection* connection = Find(id);
    if (!connection)
        return;
    if (connection->m_User != 0) {
        auto& ids = m_ByUser[connection->m_User];
        ids.erase(id);
        // Empty sets are dropped because IsOnline only asks whether the user has an entry.
        if (ids.empty())
            m_ByUser.erase(connection->m_User);
    }
    connection->m_User = user;
    // What a connection watches belongs to its login, so any change of user, even to the same one,
    // ends it.
    Monitor(id, 0);
    if (user != 0)
        m_ByUser[user].insert(id);
}

void ConnectionRegistry::Monitor(uint64_t id, int32_t game)
{
    Connection* connection = Find(id);
    if (!connection)
        return;
    if (connection->m_MonitoredGame != 0) {
        auto& ids = m_ByGame[connection->m_MonitoredGame];
        ids.erase(id);
        if (ids.empty())
            m_ByGame.erase(connection->m_MonitoredGame);
    }
    connection->m_MonitoredGame = game;
    if (game != 0)
        m_ByGame[game].insert(id);
}

void ConnectionRegistry::Deliver(std::function<void()> action)
{
    if (m_Gate)
        m_Gate->Run(std::move(action));
    else
        action();
}

void ConnectionRegistry::Send(uint64_t id, const nlohmann::json& body)
{
    // The body is captured by value, since the gate may run the action after this call has
    // returned.
    if (Find(id) && OnSend)
        Deliver([this, id, body] { OnSend(id, body); });
}

void ConnectionRegistry::SendToUser(int32_t user, const nlohmann::json& body)
{
    const auto it = m_ByUser.find(user);
    if (it == m_ByUser.end())
        return;
    // Loops over a copy, because OnSend may run within Send and change the user's set.
    for (uint64_t id : std::set<uint64_t>(it->second))
        Send(id, body);
}

void ConnectionRegistry::SendToMonitors(int32_t game, const std::function<void(uint64_t, int32_t)>& send)
{
    const auto it = m_ByGame.find(game);
    if (it == m_ByGame.end())
        return;
    // Collected before the first send, so the callback may change who is watching. Connections
    // without a user are left out.
    std::vector<std::pair<uint64_t, int32_t>> watchers;
    for (uint64_t id : it->second)
        if (const Connection* connection = Find(id); connection && connection->m_User != 0)
            watchers.emplace_back(id, connection->m_User);
    for (const auto& [id, user] : watchers)
        send(id, user);
}

void ConnectionRegistry::StopMonitoring(int32_t game)
{
    const auto it = m_ByGame.find(game);
    if (it == m_ByGame.end())
        return;
    // The copy is needed: Monitor removes each id from this very set and finally erases the set
    // itself.
    for (uint64_t id : std::set<uint64_t>(it->second))
        Monitor(id, 0);
}

void ConnectionRegistry::SendToAllUsers(const nlohmann::json& body)
{
    // Gathered from the index by user, so connections that have not logged in get nothing.
    std::set<uint64_t> ids;
    for (const auto& [user, userIds] : m_ByUser)
        ids.insert(userIds.begin(), userIds.end());
    for (uint64_t id : ids)
        Send(id, body);
}

void ConnectionRegistry::Close(uint64_t id)
{
    if (Find(id) && OnClose)
        Deliver([this, id] { OnClose(id); });
}

bool ConnectionRegistry::IsOnline(int32_t user) const
{
    return m_ByUser.contains(user);
}

}
