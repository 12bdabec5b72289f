#pragma once

#include <cstdint>

namespace server {

// The requests one connection may have handled: a bucket that holds a burst and refills at a
// steady rate, so a client pipelining costly requests gets its share of the event loop and no
// more. Times are milliseconds on any steady clock.
class RequestBudget
{
public:
    static constexpr double k_PerSecond = 20.0;
    static constexpr double k_Burst = 40.0;

    explicit RequestBudget(int64_t now, double perSecond = k_PerSecond, double burst = k_Burst);

    // Takes one request from the bucket; false (taking nothing) when it is empty.
    bool Take(int64_t now);
    // Milliseconds until Take can succeed; 0 when it can now.
    int64_t WaitMs(int64_t now);

private:
    void Refill(int64_t now);

    double m_PerMs { 0.0 };
    double m_Burst { 0.0 };
    double m_Tokens { 0.0 };
    int64_t m_Since { 0 };
};

}
