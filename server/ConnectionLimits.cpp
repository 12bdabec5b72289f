/*
 * Keeps the total and the per-address counts in step, so each successful Admit needs exactly one
 * Release with the same address.
 */
#include "server/ConnectionLimits.h"

namespace server {

bool ConnectionLimits::Admit(const std::string& address)
{
    if (m_Open >= m_Total)
        return false;
    std::size_t& fromAddress = m_ByAddress[address];
    if (m_PerAddress != 0 && fromAddress >= m_PerAddress)
        return false;
    ++fromAddress;
    ++m_Open;
    return true;
}

void ConnectionLimits::Release(const std::string& address)
{
    const auto it = m_ByAddress.find(address);
    // Releasing an address with nothing counted changes nothing, which keeps the total from
    // wrapping below zero.
    if (it == m_ByAddress.end() || it->second == 0)
        return;
    --m_Open;
    if (--it->second == 0)
        m_ByAddress.erase(it);
}

}
