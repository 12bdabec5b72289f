#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

namespace server {

// At most m_Limit events per key inside a sliding window; keys that fall quiet are forgotten so
// the table cannot grow without bound from many addresses.
class RateLimiter
{
public:
    RateLimiter(std::size_t limit, int64_t windowMs) : m_Limit(limit), m_WindowMs(windowMs) { }

    // Counts the event and answers whether it is within the limit.
    bool Allow(const std::string& key, int64_t nowMs);
    // For limits on failures only: whether the key is used up, counting `pending` events whose
    // outcome is not known yet as if they had failed, and counting one event.
    bool IsBlocked(const std::string& key, int64_t nowMs, std::size_t pending = 0);
    void Count(const std::string& key, int64_t nowMs);

private:
    void Forget(int64_t nowMs);

    std::size_t m_Limit { 0 };
    int64_t m_WindowMs { 0 };
    std::unordered_map<std::string, std::deque<int64_t>> m_Events;
    int64_t m_LastSweep { 0 };
};

}
