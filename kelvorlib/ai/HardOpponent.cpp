#include "kelvorlib/ai/HardOpponent.h"

#include "kelvorlib/ai/HiddenCards.h"
#include "kelvorlib/ai/SearchEvaluator.h"
#include "kelvorlib/ai/SeedMix.h"
#include "kelvorlib/ai/ThinkingBudget.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>
#include <optional>
#include <thread>
#include <tuple>
#include <vector>

namespace kelvorlib::ai {

namespace {

using rules::EPlayer;
using rules::SelectionHint;
using Clock = HardOpponent::Clock;

// UCB1's exploration weight for values in [-1, 1].
constexpr double k_Exploration = 0.35;
// Percent of the time bound kept back from the search.
constexpr int k_HandOverShare = 3;
// A playout that has not reached its horizon by then is scored where it stands.
constexpr int k_MaxPlayoutDecisions = 120;
// Playouts of every option before the decision's stake is judged.
constexpr int k_ProbeVisits = 3;
// The spread of the options' first values (best mean less worst) of a decision of ordinary
// stake, and the bounds of the factor it scales the stake by.
constexpr double k_TypicalSpread = 0.08;
constexpr double k_MinSpreadFactor = 0.3;
constexpr double k_MaxSpreadFactor = 2.5;
// The hard level's pace: the decisions' weights leave about half of its budget unused at 1.
constexpr double k_HardPace = 1.8;
// Below this the options' first values count as equal.
constexpr double k_EquivalentSpread = 1.0e-9;

struct Arm
{
    int m_Position { 0 };
    double m_Total { 0.0 };
    int m_Visits { 0 };
};

// Which action round of which side the game is in; a playout counts the changes.
std::tuple<int, int, EPlayer> RoundKey(const rules::GameState& state)
{
    return { state.m_Turn, state.m_ActionRound, state.m_Phasing };
}

bool IsAnswer(SelectionHint hint)
{
    return hint != SelectionHint::SPECIAL_CARD_INTERFACE && hint != SelectionHint::TRAP_INTERFACE
        && hint != SelectionHint::CANCEL;
}

// One thread's share of the search over the shortlist.
class RootSearch
{
public:
    RootSearch(const rules::Engine& root, const HardOpponent::Settings& settings, std::vector<Arm> arms,
               std::atomic<int>& playouts, const std::atomic<bool>* stop)
        : m_Root(root)
        , m_Settings(settings)
        , m_Arms(std::move(arms))
        , m_Playouts(playouts)
        , m_Stop(stop)
        , m_Side(root.Pending()->m_Side)
    { }

    // Runs until the deadline, the playout bound or a stop; with `probeVisits`, also once every
    // option has had that many playouts. Progress, when given, follows the share of the
    // decision's time (from `start` to the deadline) or of the playout bound used, whichever is
    // further; it never goes back.
    void Run(uint64_t seed, Clock::time_point start, Clock::time_point deadline, int probeVisits,
             std::atomic<float>* progress)
    {
        while (!(m_Stop != nullptr && m_Stop->load(std::memory_order_relaxed))) {
            if (probeVisits > 0 && std::all_of(m_Arms.begin(), m_Arms.end(), [&](const Arm& arm) {
                    return arm.m_Visits >= probeVisits;
                }))
                break;
            const Clock::time_point now = m_Settings.m_Now();
            if (now + m_Slowest >= deadline)
                break;
            const int done = m_Playouts.fetch_add(1);
            if (m_Settings.m_MaxPlayouts > 0 && done >= m_Settings.m_MaxPlayouts)
                break;
            // The probe goes round the options; the search proper spreads by UCB1.
            Arm& arm = probeVisits > 0 ? LeastVisited() : Pick();
            // The k-th playout of every option sees the same world: their differences are the options'.
            const double value = Playout(arm.m_Position, SeedMix(seed ^ static_cast<uint64_t>(arm.m_Visits)));
            arm.m_Total += value;
            ++arm.m_Visits;
            const Clock::time_point after = m_Settings.m_Now();
            m_Slowest = std::max(m_Slowest, after - now);
            if (progress != nullptr) {
                const double byTime = std::chrono::duration<double>(after - start).count()
                    / std::max(1.0e-6, std::chrono::duration<double>(deadline - start).count());
                const double byCount
                    = m_Settings.m_MaxPlayouts > 0 ? static_cast<double>(done + 1) / m_Settings.m_MaxPlayouts : 0.0;
                const float share = static_cast<float>(std::clamp(std::max(byTime, byCount), 0.0, 1.0));
                if (share > progress->load(std::memory_order_relaxed))
                    progress->store(share);
            }
        }
    }

    const std::vector<Arm>& Arms() const { return m_Arms; }

private:
    Arm& LeastVisited()
    {
        return *std::min_element(m_Arms.begin(), m_Arms.end(),
                                 [](const Arm& a, const Arm& b) { return a.m_Visits < b.m_Visits; });
    }

    Arm& Pick()
    {
        int total = 0;
        for (const Arm& arm : m_Arms) {
            if (arm.m_Visits == 0)
                return const_cast<Arm&>(arm);
            total += arm.m_Visits;
        }
        const double logTotal = std::log(static_cast<double>(total));
        Arm* best = &m_Arms.front();
        double bestBound = -1.0e300;
        for (Arm& arm : m_Arms) {
            const double bound = arm.m_Total / arm.m_Visits + k_Exploration * std::sqrt(logTotal / arm.m_Visits);
            if (bound > bestBound) {
                bestBound = bound;
                best = &arm;
            }
        }
        return *best;
    }

    double Playout(int position, uint64_t worldSeed) const
    {
        rules::Engine sim(m_Root.Database());
        sim.SetEventsEnabled(false);
        sim.Resume(HiddenCards::Sample(m_Root.State(), m_Side, worldSeed));
        auto key = RoundKey(sim.State());
        sim.Select(position, 0);
        int passed = 0;
        for (int step = 0; step < k_MaxPlayoutDecisions && sim.Pending() != nullptr; ++step) {
            const auto now = RoundKey(sim.State());
            if (now != key) {
                key = now;
                if (++passed >= m_Settings.m_Horizon)
                    break;
            }
            const EasyOpponent::Choice choice = EasyOpponent::Choose(sim);
            sim.Select(choice.m_Position, choice.m_Data);
        }
        return SearchEvaluator::Evaluate(sim.Queries(), m_Side);
    }

    const rules::Engine& m_Root;
    const HardOpponent::Settings& m_Settings;
    std::vector<Arm> m_Arms;
    // The longest playout so far: none starts that would end past the deadline.
    Clock::duration m_Slowest {};
    std::atomic<int>& m_Playouts;
    const std::atomic<bool>* m_Stop;
    EPlayer m_Side;
};

// The options worth searching, best first by the easy level's judgement on a sampled world
// (the real one would show it the hidden cards).
std::vector<Arm> Shortlist(const rules::Engine& engine, const HardOpponent::Settings& settings)
{
    const rules::Decision& decision = *engine.Pending();
    rules::Engine sample(engine.Database());
    sample.SetEventsEnabled(false);
    sample.Resume(HiddenCards::Sample(engine.State(), decision.m_Side, SeedMix(settings.m_Seed)));
    const std::vector<double> scores = EasyOpponent::Scores(sample);

    std::vector<Arm> arms;
    for (int position = 0; position < static_cast<int>(decision.m_Options.size()); ++position)
        if (IsAnswer(decision.m_Options[position].m_Hint) && scores[position] > EasyOpponent::k_NoAnswer)
            arms.push_back({ .m_Position = position });
    std::stable_sort(arms.begin(), arms.end(),
                     [&](const Arm& a, const Arm& b) { return scores[a.m_Position] > scores[b.m_Position]; });
    if (static_cast<int>(arms.size()) > settings.m_Shortlist)
        arms.resize(static_cast<std::size_t>(std::max(1, settings.m_Shortlist)));
    return arms;
}

// Best mean less worst mean once every option has been played; nothing before.
std::optional<double> Spread(const std::vector<Arm>& arms)
{
    if (!std::all_of(arms.begin(), arms.end(), [](const Arm& arm) { return arm.m_Visits > 0; }))
        return std::nullopt;
    const auto [low, high] = std::minmax_element(arms.begin(), arms.end(), [](const Arm& a, const Arm& b) {
        return a.m_Total / a.m_Visits < b.m_Total / b.m_Visits;
    });
    return high->m_Total / high->m_Visits - low->m_Total / low->m_Visits;
}

// The position of a side's single answer beside interface options, which needs no judgement.
std::optional<EasyOpponent::Choice> OnlyAnswer(const rules::Engine& engine)
{
    const rules::Decision& decision = *engine.Pending();
    if (!rules::IsSide(decision.m_Side) || decision.m_Prompt == rules::EPrompt::ChooseStatecraft)
        return std::nullopt;
    std::optional<EasyOpponent::Choice> only;
    for (int position = 0; position < static_cast<int>(decision.m_Options.size()); ++position)
        if (IsAnswer(decision.m_Options[position].m_Hint)) {
            if (only)
                return std::nullopt;
            only = EasyOpponent::Choice { position, 0 };
        }
    return only;
}

}

bool HardOpponent::NeedsSearch(const rules::Engine& engine)
{
    const rules::Decision& decision = *engine.Pending();
    // The search would play out against the opponent's face-down statecraft card: bids take the easy level's rule.
    if (!rules::IsSide(decision.m_Side) || decision.m_Prompt == rules::EPrompt::ChooseStatecraft)
        return false;
    return std::count_if(decision.m_Options.begin(), decision.m_Options.end(),
                         [](const rules::Option& option) { return IsAnswer(option.m_Hint); })
        > 1;
}

std::optional<EasyOpponent::Choice> HardOpponent::Immediate(const rules::Engine& engine, const Settings& settings)
{
    if (!NeedsSearch(engine))
        return OnlyAnswer(engine).value_or(EasyOpponent::Choose(engine));
    const std::vector<Arm> arms = Shortlist(engine, settings);
    if (arms.size() > 1)
        return std::nullopt;
    return arms.empty() ? EasyOpponent::Choose(engine) : EasyOpponent::Choice { arms.front().m_Position, 0 };
}

EasyOpponent::Choice HardOpponent::Choose(const rules::Engine& engine, const Settings& settings,
                                          std::atomic<float>* progress, const std::atomic<bool>* stop,
                                          ThinkingBudget* budget)
{
    const Clock::time_point start = settings.m_Now();
    if (progress != nullptr)
        progress->store(0.0f);
    const std::optional<EasyOpponent::Choice> immediate = Immediate(engine, settings);
    const EasyOpponent::Choice choice
        = immediate ? *immediate : Search(engine, settings, start, progress, stop, budget);
    if (budget != nullptr)
        budget->Charge(settings.m_Now() - start);
    if (progress != nullptr)
        progress->store(1.0f);
    return choice;
}

EasyOpponent::Choice HardOpponent::Search(const rules::Engine& engine, const Settings& settings,
                                          Clock::time_point start, std::atomic<float>* progress,
                                          const std::atomic<bool>* stop, const ThinkingBudget* budget)
{
    std::vector<Arm> arms = Shortlist(engine, settings);

    // A little of the bound is left for handing the choice over on the caller's next frame.
    const auto bound = std::chrono::milliseconds(std::max(1, settings.m_ThinkMs));
    const Clock::time_point boundDeadline = start + bound - bound * k_HandOverShare / 100;
    const double weight = ThinkingBudget::Weight(engine);
    const auto deadlineFor = [&](double stake) {
        return budget == nullptr
            ? boundDeadline
            : std::min(boundDeadline, start + budget->Allot(engine.State(), stake * settings.m_Pace));
    };

    std::atomic<int> playouts { 0 };
    const int threads = std::max(1, settings.m_Threads);
    std::vector<RootSearch> searches;
    searches.reserve(static_cast<std::size_t>(threads));
    for (int i = 0; i < threads; ++i)
        searches.emplace_back(engine, settings, arms, playouts, stop);
    const auto run = [&](Clock::time_point deadline, int probeVisits) {
        std::vector<std::jthread> helpers;
        for (int i = 1; i < threads; ++i)
            helpers.emplace_back([&, i] {
                searches[static_cast<std::size_t>(i)].Run(
                    SeedMix(settings.m_Seed + static_cast<uint64_t>(i) * 0x51ED27ull), start, deadline, probeVisits,
                    nullptr);
            });
        searches.front().Run(SeedMix(settings.m_Seed + 1), start, deadline, probeVisits, progress);
    };
    const auto merged = [&] {
        std::vector<Arm> sum = arms;
        for (const RootSearch& search : searches)
            for (std::size_t i = 0; i < sum.size(); ++i) {
                sum[i].m_Total += search.Arms()[i].m_Total;
                sum[i].m_Visits += search.Arms()[i].m_Visits;
            }
        return sum;
    };

    // The first playouts of every option show how much the decision is worth.
    run(deadlineFor(weight), k_ProbeVisits);
    std::vector<Arm> result = merged();
    // Options whose playouts over the same worlds end alike are equivalent: no more time for them.
    if (const std::optional<double> spread = Spread(result); spread && *spread > k_EquivalentSpread) {
        run(deadlineFor(weight * std::clamp(*spread / k_TypicalSpread, k_MinSpreadFactor, k_MaxSpreadFactor)), 0);
        result = merged();
    }
    // The most visited option; the easy level's first pick when the search had no time at all.
    const Arm* best = &result.front();
    for (const Arm& arm : result)
        if (arm.m_Visits > best->m_Visits
            || (arm.m_Visits == best->m_Visits && arm.m_Visits > 0 && arm.m_Total > best->m_Total))
            best = &arm;
    return { best->m_Position, 0 };
}

HardOpponent::Settings HardOpponent::ForLevel(bool hard, int threads, int thinkMs, uint64_t seed)
{
    Settings settings { .m_Threads = threads, .m_ThinkMs = thinkMs, .m_Seed = seed };
    if (hard)
        settings.m_Pace = k_HardPace;
    else {
        settings.m_ThinkMs = std::max(1, thinkMs / 3);
        settings.m_Horizon = 1;
        settings.m_Shortlist = 4;
    }
    return settings;
}

ThinkingBudget::Duration HardOpponent::BudgetForLevel(bool hard, std::chrono::milliseconds budget)
{
    return hard ? ThinkingBudget::Duration(budget) : ThinkingBudget::Duration(budget / 4);
}

}
