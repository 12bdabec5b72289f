/*
 * Keeps the times of each key's recent events, oldest first, and blocks a key once those inside
 * the window reach the limit.
 */
#include "server/RateLimiter.h"

namespace server {

bool RateLimiter::Allow(const std::string& key, int64_t nowMs)
{
    if (IsBlocked(key, nowMs))
        return false;
    Count(key, nowMs);
    return true;
}

bool RateLimiter::IsBlocked(const std::string& key, int64_t nowMs, std::size_t pending)
{
    if (nowMs - m_LastSweep > m_WindowMs)
        Forget(nowMs);
    const auto it = m_Events.find(key);
    // Looking up an unknown key adds no entry; only Count does.
    if (it == m_Events.end())
        return pending >= m_Limit;
    std::deque<int64_t>& events = it->second;
    // With a window of 1000, an event at 5000 no longer counts at 6000.
    while (!events.empty() && events.front() <= nowMs - m_WindowMs)
        events.pop_front();
    return events.size() + pending >= m_Limit;
}

void RateLimiter::Count(const std::string& key, int64_t nowMs)
{
    m_Events[key].push_back(nowMs);
}

void RateLimiter::Forget(int64_t nowMs)
{
    m_LastSweep = nowMs;
    std::erase_if(m_Events,
                  [&](const auto& entry) { return entry.second.empty() || entry.second.back() <= nowMs - m_WindowMs; });
}

}
