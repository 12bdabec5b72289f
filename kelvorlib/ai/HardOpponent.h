#pragma once

#include "kelvorlib/ai/EasyOpponent.h"
#include "kelvorlib/ai/ThinkingBudget.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace kelvorlib::ai {

// The computer opponent of the medium and hard levels: a Monte Carlo search at the root. The
// easy level's judgement, taken on a sampled world, shortlists the most promising options; each
// playout then draws a world consistent with what the deciding side knows (HiddenCards), plays
// one shortlisted option and continues with the easy level's policy for both sides until a
// number of action rounds have passed, and scores the end with SearchEvaluator. A decision with
// one answer is not searched. The search first plays every option a few times over the same
// worlds: options that end alike are equivalent and end the search; otherwise their spread and
// the decision's kind set its stake, and a per-game ThinkingBudget the time it gets. UCB1 then
// spreads the playouts over the shortlist; the most visited option is chosen. Threads search
// independently (root parallelism) and their counts are summed. The search stops at its time
// (never past the per-decision bound), on the clock its settings give, or its playout bound,
// whichever comes first; with one thread and a playout bound it is deterministic.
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
        // How freely the level spends its per-game budget: each decision's stake is scaled by it.
        double m_Pace { 1.0 };
        uint64_t m_Seed { 1 };
        // The time the bound is measured on; every search thread reads it.
        std::function<Clock::time_point()> m_Now { &Clock::now };
    };

    // A choice for the engine's pending decision, which must exist. The
    // share of the time (or playouts) used so far goes to progress (0 to 1); a set stop ends
    // the search early with the best choice so far. With a budget, the decision takes its share
    // of what is left and is charged for the time it took.
    static EasyOpponent::Choice Choose(const rules::Engine& engine, const Settings& settings,
                                       std::atomic<float>* progress = nullptr, const std::atomic<bool>* stop = nullptr,
                                       ThinkingBudget* budget = nullptr);
    // Whether the pending decision may be worth a search: a side's, with more than one answer.
    static bool NeedsSearch(const rules::Engine& engine);
    // The answer of a decision that needs no search: one answer, a bid, or a single option worth
    // searching; nothing when the search must judge.
    static std::optional<EasyOpponent::Choice> Immediate(const rules::Engine& engine, const Settings& settings);

    // The settings of a level: hard searches for up to the full bound and spends its budget
    // freely, medium for up to a third of it with a shorter look-ahead and fewer options.
    static Settings ForLevel(bool hard, int threads, int thinkMs, uint64_t seed);
    // A level's share of the per-game budget: medium thinks a quarter of what hard does.
    static ThinkingBudget::Duration BudgetForLevel(bool hard, std::chrono::milliseconds budget);

private:
    static EasyOpponent::Choice Search(const rules::Engine& engine, const Settings& settings, Clock::time_point start,
                                       std::atomic<float>* progress, const std::atomic<bool>* stop,
                                       const ThinkingBudget* budget);
};

}
