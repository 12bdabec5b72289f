#pragma once

#include "kelvorlib/ai/EasyOpponent.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>

namespace kelvorlib::ai {

// The computer opponent of the medium and hard levels: a Monte Carlo search at the root. The
// easy level's judgement, taken on a sampled world, shortlists the most promising options; each
// playout then draws a world consistent with what the deciding side knows (HiddenCards), plays
// one shortlisted option and continues with the easy level's policy for both sides until a
// number of action rounds have passed, and scores the end with SearchEvaluator. UCB1 spreads the
// playouts over the shortlist; the most visited option is chosen. Threads search independently
// (root parallelism) and their counts are summed. The search stops at its time bound, on the
// clock its settings give, or its playout bound, whichever comes first; with one thread and a
// playout bound it is deterministic.
class HardOpponent
{
public:
    using Clock = std::chrono::steady_clock;

    struct Settings
    {
        int m_Threads { 1 };
        int m_ThinkMs { 2000 };
        // 0 for no bound but time.
        int m_MaxPlayouts { 0 };
        // Action rounds a playout looks ahead past the one the decision is in.
        int m_Horizon { 2 };
        // Options kept for the search.
        int m_Shortlist { 6 };
        uint64_t m_Seed { 1 };
        // The time the bound is measured on; every search thread reads it.
        std::function<Clock::time_point()> m_Now { &Clock::now };
    };

    // A choice for the engine's pending decision, which must exist and belong to a side. The
    // share of the time (or playouts) used so far goes to progress (0 to 1); a set stop ends
    // the search early with the best choice so far.
    static EasyOpponent::Choice Choose(const rules::Engine& engine, const Settings& settings,
                                       std::atomic<float>* progress = nullptr, const std::atomic<bool>* stop = nullptr);

    // The settings of a level: hard searches for the full bound, medium for a quarter of it
    // with a shorter look-ahead.
    static Settings ForLevel(bool hard, int threads, int thinkMs, uint64_t seed);
};

}
