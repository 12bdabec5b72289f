#pragma once

#include <span>

namespace server {

// Glicko-2 (Glickman): a rating with its deviation and volatility, updated once per rating period
// from that period's results. The server settles each game as a period of one game for each
// player, so ratings move at every end, forfeits included.
class Glicko2
{
public:
    struct Rating
    {
        double m_Rating { 1500.0 };
        double m_Deviation { 350.0 };
        double m_Volatility { 0.06 };
    };

    struct Result
    {
        Rating m_Opponent;
        // 1 win, 0.5 draw, 0 loss.
        double m_Score { 0.0 };
    };

    static constexpr double k_Tau = 0.5;

    static Rating Update(const Rating& player, std::span<const Result> results, double tau = k_Tau);
};

}
