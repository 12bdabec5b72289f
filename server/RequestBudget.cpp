/*
 * Counts tokens lazily: both the taking and the waiting call first add what the elapsed time has
 * earned, so no timer is needed.
 */
#include "server/RequestBudget.h"

#include <algorithm>
#include <cmath>

namespace server {

RequestBudget::RequestBudget(int64_t now, double perSecond, double burst)
    : m_PerMs(perSecond / 1000.0), m_Burst(burst), m_Tokens(burst), m_Since(now)
{ }

void RequestBudget::Refill(int64_t now)
{
    if (now > m_Since)
        m_Tokens = std::min(m_Burst, m_Tokens + static_cast<double>(now - m_Since) * m_PerMs);
    m_Since = std::max(m_Since, now);
}

bool RequestBudget::Take(int64_t now)
{
    Refill(now);
    if (m_Tokens < 1.0)
        return false;
    m_Tokens -= 1.0;
    return true;
}

int64_t RequestBudget::WaitMs(int64_t now)
{
    Refill(now);
    if (m_Tokens >= 1.0)
        return 0;
    // Rounded up to whole milliseconds: at 20 per second, a level of 0.5 needs 0.5 / 0.02 = 25.
    return static_cast<int64_t>(std::ceil((1.0 - m_Tokens) / m_PerMs));
}

}
