/*
 * Works out a player's new rating, deviation and volatility from one period's results and keeps no
 * state between calls. Update moves ratings onto an internal scale centred on 0, sums over the
 * opponents, gets the new volatility from NewVolatility and converts back at the end. The helpers
 * expect values on that internal scale.
 */
#include "server/Glicko2.h"

#include <cmath>
#include <numbers>

namespace server {

namespace {

constexpr double k_Scale = 173.7178;
constexpr double k_Epsilon = 0.000001;

// 1 for a deviation of 0 and smaller as it grows, so a result against an uncertain opponent counts
// for less.
double G(double phi)
{
    return 1.0 / std::sqrt(1.0 + 3.0 * phi * phi / (std::numbers::pi * std::numbers::pi));
}

double Expected(double mu, double muJ, double phiJ)
{
    return 1.0 / (1.0 + std::exp(-G(phiJ) * (mu - muJ)));
}

// The new volatility by the Illinois iteration of step 5.
double NewVolatility(double sigma, double phi, double v, double delta, double tau)
{
    const double a = std::log(sigma * sigma);
    const auto f = [&](double x) {
        const double ex = std::exp(x);
        const double d = phi * phi + v + ex;
        return ex * (delta * delta - phi * phi - v - ex) / (2.0 * d * d) - (x - a) / (tau * tau);
    };
    double lo = a;
    double hi = 0.0;
    if (delta * delta > phi * phi + v)
        hi = std::log(delta * delta - phi * phi - v);
    else {
        // Steps down from a by tau until f is no longer negative, so that the root lies between lo
        // and hi.
        double k = 1.0;
        while (f(a - k * tau) < 0.0)
            k += 1.0;
        hi = a - k * tau;
    }
    double fLo = f(lo);
    double fHi = f(hi);
    while (std::abs(hi - lo) > k_Epsilon) {
        const double c = lo + (lo - hi) * fLo / (fHi - fLo);
        const double fC = f(c);
        // A sign change between c and hi makes the old hi the other end. Otherwise lo stays and
        // its value is halved, which keeps the steps from stalling on one side.
        if (fC * fHi <= 0.0) {
            lo = hi;
            fLo = fHi;
        } else
            fLo /= 2.0;
        hi = c;
        fHi = fC;
    }
    // The search runs over the logarithm of sigma squared, so half of it gives sigma.
    return std::exp(lo / 2.0);
}

}

Glicko2::Rating Glicko2::Update(const Rating& player, std::span<const Result> results, double tau)
{
    const double mu = (player.m_Rating - 1500.0) / k_Scale;
    const double phi = player.m_Deviation / k_Scale;
    // Without results only the deviation grows, and 1 / vInverse below would divide by zero. A
    // deviation of 50 with volatility 0.06 becomes about 51.1.
    if (results.empty()) {
        const double grown = std::sqrt(phi * phi + player.m_Volatility * player.m_Volatility);
        return { player.m_Rating, grown * k_Scale, player.m_Volatility };
    }
    double vInverse = 0.0;
    double sum = 0.0;
    for (const Result& result : results) {
        const double muJ = (result.m_Opponent.m_Rating - 1500.0) / k_Scale;
        const double phiJ = result.m_Opponent.m_Deviation / k_Scale;
        const double e = Expected(mu, muJ, phiJ);
        vInverse += G(phiJ) * G(phiJ) * e * (1.0 - e);
        sum += G(phiJ) * (result.m_Score - e);
    }
    const double v = 1.0 / vInverse;
    const double delta = v * sum;
    const double sigma = NewVolatility(player.m_Volatility, phi, v, delta, tau);
    const double phiStar = std::sqrt(phi * phi + sigma * sigma);
    const double phiNew = 1.0 / std::sqrt(1.0 / (phiStar * phiStar) + 1.0 / v);
    const double muNew = mu + phiNew * phiNew * sum;
    return { muNew * k_Scale + 1500.0, phiNew * k_Scale, sigma };
}

}
