/*
 * Scores coup and realignment targets by averaging the position over every equally likely roll,
 * without rolling dice. Judge checks that the pending decision is one of the two, then CoupScore
 * or RealignScore turns each roll into the influence it would leave in the target country, and
 * Scratch::Expected averages those outcomes. One Scratch copy of the state serves all options,
 * which works only because Expected puts back everything it changes before it returns.
 */
#include "kelvorlib/ai/RollScorer.h"

#include "kelvorlib/ai/PositionEvaluator.h"
#include "kelvorlib/rules/CardEvents.h"
#include "kelvorlib/rules/Operations.h"

#include <algorithm>
#include <array>

namespace kelvorlib::ai {

namespace {

using rules::EPlayer;
using rules::SelectionHint;

constexpr int k_DieFaces = 6;

// The state to judge on, and the part of the judgement that does not depend on the country.
class Scratch
{
public:
    Scratch(const rules::Engine& engine, EPlayer judge)
        : m_State(engine.State().WithoutLog())
        , m_Ctx(engine.Database(), m_State, nullptr)
        , m_Judge(judge)
        , m_Sign(judge == EPlayer::US ? 1.0 : -1.0)
        , m_Base(PositionEvaluator::Evaluate(m_Ctx, judge))
        , m_BaseMilitary(PositionEvaluator::MilitaryTerm(m_Ctx))
    { }

    const rules::GameContext& Ctx() const { return m_Ctx; }
    double Base() const { return m_Base; }

    // The expected judgement after the influence of `country` becomes each of the outcomes, with
    // `side`'s military operations raised by `milOps` and DEFCON lowered by `defconDrop` first.
    template <std::size_t N>
    double Expected(int country, const std::array<std::array<int16_t, 2>, N>& outcomes, EPlayer side, int milOps,
                    int defconDrop)
    {
        // Military operations and DEFCON both enter the military term, so both are set before it
        // is measured. If the US coups with 3 operations at DEFCON 3 and neither side has any yet,
        // the drop to 2 leaves shortfalls of 0 and 2, and the term rises from 0 to 1.2.
        rules::GameState& state = m_State;
        const int defconBefore = state.m_Defcon;
        const int milOpsBefore = state.m_MilOps[rules::Index(side)];
        state.m_MilOps[rules::Index(side)] += milOps;
        if (defconDrop > 0) {
            const int defcon = std::max(rules::CardEvents::DefconFloor(m_Ctx), defconBefore - defconDrop);
            // The side that lowers DEFCON to 1 loses at once.
            if (defcon <= 1) {
                // DEFCON has not been written yet, so the military operations are all there is to
                // restore on this way out.
                state.m_MilOps[rules::Index(side)] = milOpsBefore;
                return side == m_Judge ? -PositionEvaluator::k_Win : PositionEvaluator::k_Win;
            }
            state.m_Defcon = defcon;
        }
        const double military = PositionEvaluator::MilitaryTerm(m_Ctx) - m_BaseMilitary;
        std::array<int16_t, 2>& influence = state.m_Influence[country];
        const std::array<int16_t, 2> before = influence;
        // Measured with the new DEFCON and military operations in place, so the differences below
        // hold the effect of influence alone; the military change is added once at the end.
        const double shareBefore = PositionEvaluator::CountryShare(m_Ctx, country);
        double total = 0.0;
        for (std::size_t i = 0; i < N; ++i) {
            // Equal outcomes are judged once.
            const auto same
                = std::find(outcomes.begin(), outcomes.begin() + static_cast<std::ptrdiff_t>(i), outcomes[i]);
            // The search returns the first equal outcome, whose share was stored earlier in this
            // same call, so values left by a previous country are never read. A repeat still adds
            // to the total, which keeps its weight in the average.
            if (same != outcomes.begin() + static_cast<std::ptrdiff_t>(i)) {
                total += m_Shares[static_cast<std::size_t>(same - outcomes.begin())];
                continue;
            }
            influence = outcomes[i];
            m_Shares[i] = PositionEvaluator::CountryShare(m_Ctx, country) - shareBefore;
            total += m_Shares[i];
        }
        influence = before;
        state.m_Defcon = defconBefore;
        state.m_MilOps[rules::Index(side)] = milOpsBefore;
        return m_Base + m_Sign * (military + total / static_cast<double>(N));
    }

private:
    // The declaration order matters: the context is built on the state, and both base values are
    // computed through the context.
    rules::GameState m_State;
    rules::GameContext m_Ctx;
    EPlayer m_Judge;
    double m_Sign;
    double m_Base;
    double m_BaseMilitary;
    // Sized for the 36 results of two dice; a coup uses the first six entries.
    std::array<double, k_DieFaces * k_DieFaces> m_Shares {};
};

// The country's influence by side index after `winner` takes `margin` from the other side; a coup
// adds what the opponent's influence does not absorb.
std::array<int16_t, 2> After(std::array<int16_t, 2> influence, EPlayer winner, int margin, bool coup)
{
    if (margin <= 0)
        return influence;
    int16_t& own = influence[rules::Index(winner)];
    int16_t& other = influence[rules::Index(rules::Opponent(winner))];
    // With a margin of 4 against 2 influence, 2 are removed; a coup then adds the remaining 2 to
    // the winner, while a realignment drops them.
    const int removed = std::min<int>(margin, other);
    other = static_cast<int16_t>(other - removed);
    if (coup)
        own = static_cast<int16_t>(own + margin - removed);
    return influence;
}

double CoupScore(Scratch& scratch, const rules::Task& task, int country)
{
    const rules::GameContext& ctx = scratch.Ctx();
    const EPlayer side = task.m_Side;
    if (rules::CardEvents::CoupLoses(ctx, side))
        return -PositionEvaluator::k_Win;
    const int ops = task.OpsValue()
        + rules::Operations::BonusPoints(rules::Operations::BonusAfter(ctx, task.BonusMask(), country));
    // The die is added to this to give the margin. With 3 operations, no modifier and stability 2
    // it is 3 - 4 = -1: a roll of 1 gives 0 and changes nothing, a roll of 6 gives a margin of 5.
    const int strength
        = ops + rules::CardEvents::CoupDieModifier(ctx, side, country) - 2 * ctx.Country(country).Stability;
    const std::array<int16_t, 2> now = ctx.State().m_Influence[country];
    std::array<std::array<int16_t, 2>, k_DieFaces> outcomes {};
    for (int die = 1; die <= k_DieFaces; ++die)
        outcomes[static_cast<std::size_t>(die - 1)] = After(now, side, die + strength, true);
    const bool degrades = ctx.Country(country).Battleground && rules::CardEvents::CoupDegradesDefcon(ctx, side);
    return scratch.Expected(country, outcomes, side, ops, degrades ? 1 : 0);
}

double RealignScore(Scratch& scratch, const rules::Task& task, int country)
{
    const rules::GameContext& ctx = scratch.Ctx();
    const rules::RealignRecord record = rules::Operations::PreviewRealign(ctx, task.m_Side, country, task.m_Card);
    const int ussr = record.m_Adjust[0] + record.m_Bonus[0];
    const int us = record.m_Adjust[1] + record.m_Bonus[1];
    const std::array<int16_t, 2> now = ctx.State().m_Influence[country];
    std::array<std::array<int16_t, 2>, k_DieFaces * k_DieFaces> outcomes {};
    for (int a = 1; a <= k_DieFaces; ++a)
        for (int b = 1; b <= k_DieFaces; ++b) {
            // Positive when the USSR wins the roll. With modifiers of 1 and 0, rolls of 4 and 2
            // give 5 - 2 = 3, so the US loses up to 3 influence. A tie names the US as winner, but
            // its margin of 0 leaves the country unchanged.
            const int difference = (a + ussr) - (b + us);
            outcomes[static_cast<std::size_t>((a - 1) * k_DieFaces + b - 1)]
                = After(now, difference > 0 ? EPlayer::USSR : EPlayer::US, std::abs(difference), false);
        }
    // A realignment passes no military operations and no DEFCON drop, so only the influence
    // outcomes move its score.
    return scratch.Expected(country, outcomes, task.m_Side, 0, 0);
}

}

std::optional<RollScorer::Judgement> RollScorer::Judge(const rules::Engine& engine, EPlayer judge)
{
    const rules::Decision* decision = engine.Pending();
    const rules::GameState& state = engine.State();
    if (decision == nullptr || state.m_Tasks.empty() || !rules::IsSide(decision->m_Side))
        return std::nullopt;
    const rules::Task& task = state.m_Tasks.back();
    // The prompt and the task kind must agree, because the scores read the operations value, bonus
    // mask and card from the task.
    const bool coup = decision->m_Prompt == rules::EPrompt::ChooseCoup && task.m_Kind == rules::ETask::Coup;
    const bool realign
        = decision->m_Prompt == rules::EPrompt::ChooseRealignment && task.m_Kind == rules::ETask::Realign;
    if (!coup && !realign)
        return std::nullopt;
    const SelectionHint target = coup ? SelectionHint::SELECT_COUP_COUNTRY : SelectionHint::SELECT_REALIGNMENT_COUNTRY;

    Scratch scratch(engine, judge);
    // NONE keeps these starting values, the position as it is now. An option with another hint
    // also keeps the base score but is marked 0 below, so its score must not be taken as a
    // judgement.
    Judgement judgement { .m_Scores = std::vector<double>(decision->m_Options.size(), scratch.Base()),
                          .m_Judged = std::vector<uint8_t>(decision->m_Options.size(), 1) };
    for (std::size_t i = 0; i < decision->m_Options.size(); ++i) {
        const rules::Option& option = decision->m_Options[i];
        if (option.m_Hint == target)
            judgement.m_Scores[i]
                = coup ? CoupScore(scratch, task, option.m_Id) : RealignScore(scratch, task, option.m_Id);
        else if (option.m_Hint != SelectionHint::NONE)
            judgement.m_Judged[i] = 0;
    }
    return judgement;
}

}
