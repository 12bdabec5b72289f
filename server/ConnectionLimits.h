#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

namespace server {

// Caps on the connections open at once, overall and per peer address, so no one host can take
// every descriptor and the server keeps some for its database and its log. A per-address cap of
// 0 means none (load tests on loopback, where every client shares one address).
class ConnectionLimits
{
public:
    ConnectionLimits(std::size_t total, std::size_t perAddress) : m_Total(total), m_PerAddress(perAddress) { }

    // Counts the connection in when both caps allow it.
    bool Admit(const std::string& address);
    void Release(const std::string& address);
    std::size_t Open() const { return m_Open; }

private:
    std::size_t m_Total { 0 };
    std::size_t m_PerAddress { 0 };
    std::size_t m_Open { 0 };
    std::unordered_map<std::string, std::size_t> m_ByAddress;
};

}
