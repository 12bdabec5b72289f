#include "kelvorlib/ai/InfluenceScorer.h"

#include "kelvorlib/ai/PositionEvaluator.h"
#include "kelvorlib/rules/Operations.h"

#include <algorithm>
#include <array>

namespace kelvorlib::ai {

namespace {

using rules::EPickMode;
using rules::EPlayer;
using rules::SelectionHint;

// What one pick does in its country.
struct Pick
{
    EPickMode m_Mode { EPickMode::Place };
    int m_Amount { 1 };
};

// The pick of the task that asks, read from its fields; none for a list of another kind.
std::optional<Pick> PickOf(const rules::Task& task, rules::EPrompt prompt)
{
    switch (task.m_Kind) {
    case rules::ETask::Influence:
        return prompt == rules::EPrompt::PlaceOperationsInfluence ? std::optional<Pick>(Pick {}) : std::nullopt;
    case rules::ETask::PlaceFree:
        return prompt == rules::EPrompt::PlaceSetupInfluence || prompt == rules::EPrompt::PlaceExtraInfluence
            ? std::optional<Pick>(Pick {})
            : std::nullopt;
    case rules::ETask::EventInfluence:
        return Pick { .m_Mode = task.PickMode(), .m_Amount = task.PickAmount() };
    default:
        return std::nullopt;
    }
}

// The country's influence, by side index, after the side's pick there.
std::array<int16_t, 2> After(const Pick& pick, std::array<int16_t, 2> influence, EPlayer side)
{
    int16_t& own = influence[rules::Index(side)];
    int16_t& other = influence[rules::Index(rules::Opponent(side))];
    const auto lowered = [&](int16_t value) { return static_cast<int16_t>(std::max(0, value - pick.m_Amount)); };
    switch (pick.m_Mode) {
    case EPickMode::Place:
        own = static_cast<int16_t>(own + pick.m_Amount);
        break;
    case EPickMode::RemoveOpponent:
        other = lowered(other);
        break;
    case EPickMode::RemoveOpponentAll:
        other = 0;
        break;
    case EPickMode::RemoveOwn:
        own = lowered(own);
        break;
    case EPickMode::MatchOpponent:
        own = other;
        break;
    }
    return influence;
}

// Every option but a NONE names a map country, all with the same hint.
bool AllMapCountries(const rules::RulesDatabase& db, const rules::Decision& decision)
{
    std::optional<SelectionHint> hint;
    for (const rules::Option& option : decision.m_Options) {
        if (option.m_Hint == SelectionHint::NONE)
            continue;
        const kelvorlib::data::CountryData* country = db.Country(option.m_Id);
        if ((hint && *hint != option.m_Hint) || country == nullptr || !country->IsMapCountry())
            return false;
        hint = option.m_Hint;
    }
    return hint.has_value();
}

// With the pick applied: whether the event's pick can go to the country once more.
bool PickableAgain(const rules::GameContext& ctx, const rules::Task& task, int country)
{
    const EPlayer side = task.m_Side;
    const rules::GameState& state = ctx.State();
    if (task.PerCountryLimit() > 0 && state.m_PickCounts[country] + 1 >= task.PerCountryLimit())
        return false;
    if ((task.PickFilter() & rules::k_PickNotOpponentControlled) && ctx.Controls(rules::Opponent(side), country))
        return false;
    const int own = state.Influence(country, side);
    const int other = state.Influence(country, rules::Opponent(side));
    switch (task.PickMode()) {
    case EPickMode::Place:
        return true;
    case EPickMode::RemoveOwn:
        return own > 0;
    case EPickMode::MatchOpponent:
        return other > own;
    default:
        return other > 0;
    }
}

// With the pick in `country` applied: whether the list ends after it, as the asking task will
// find. Its other options stay as they are; the picked country may drop out, and operations
// points may no longer buy any option (a regional bonus given up counts). `costs` holds each
// option's influence cost before the pick: only the picked country's can have changed.
bool EndsPicks(const rules::GameContext& ctx, const rules::Task& task, const rules::Decision& decision, int country,
               int cost, const std::vector<int>& costs)
{
    const auto any = [&](auto&& stays) {
        return std::any_of(decision.m_Options.begin(), decision.m_Options.end(), [&](const rules::Option& option) {
            return option.m_Hint != SelectionHint::NONE && stays(option.m_Id);
        });
    };
    switch (task.m_Kind) {
    case rules::ETask::Influence: {
        const int bonus = rules::Operations::BonusAfter(ctx, task.BonusMask(), country);
        const int spent = task.PointsSpent() + cost;
        for (std::size_t i = 0; i < decision.m_Options.size(); ++i) {
            const rules::Option& option = decision.m_Options[i];
            if (option.m_Hint == SelectionHint::NONE)
                continue;
            const int next = option.m_Id;
            const int points
                = task.OpsValue() + rules::Operations::BonusPoints(rules::Operations::BonusAfter(ctx, bonus, next));
            const int nextCost
                = next == country ? rules::Operations::InfluenceCost(ctx, decision.m_Side, next) : costs[i];
            if (spent + nextCost <= points)
                return false;
        }
        return true;
    }
    case rules::ETask::EventInfluence:
        return task.PicksLeft() <= 1
            || !any([&](int next) { return next != country || PickableAgain(ctx, task, next); });
    default:
        return task.PointsLeft() <= 1;
    }
}

}

std::optional<InfluenceScorer::Judgement> InfluenceScorer::Judge(const rules::Engine& engine, EPlayer judge)
{
    const rules::Decision* decision = engine.Pending();
    const rules::GameState& state = engine.State();
    if (decision == nullptr || state.m_Tasks.empty() || !rules::IsSide(decision->m_Side)
        || !AllMapCountries(engine.Database(), *decision))
        return std::nullopt;
    const rules::Task& task = state.m_Tasks.back();
    const std::optional<Pick> pick = PickOf(task, decision->m_Prompt);
    if (!pick)
        return std::nullopt;

    rules::GameState scratch = state.WithoutLog();
    const rules::GameContext ctx(engine.Database(), scratch, nullptr);
    const double base = PositionEvaluator::Evaluate(ctx, judge);
    // Every option's share before its pick is measured on the same position.
    const PositionEvaluator::RegionScores current = PositionEvaluator::CurrentRegionScores(ctx);
    const double sign = judge == EPlayer::US ? 1.0 : -1.0;
    Judgement judgement { .m_Scores = std::vector<double>(decision->m_Options.size(), base),
                          .m_EndsPicks = std::vector<uint8_t>(decision->m_Options.size(), 1) };
    std::vector<int> costs(decision->m_Options.size(), 0);
    for (std::size_t i = 0; i < decision->m_Options.size(); ++i)
        if (decision->m_Options[i].m_Hint != SelectionHint::NONE)
            costs[i] = rules::Operations::InfluenceCost(ctx, decision->m_Side, decision->m_Options[i].m_Id);
    for (std::size_t i = 0; i < decision->m_Options.size(); ++i) {
        const rules::Option& option = decision->m_Options[i];
        if (option.m_Hint == SelectionHint::NONE)
            continue;
        std::array<int16_t, 2>& influence = scratch.m_Influence[option.m_Id];
        const std::array<int16_t, 2> before = influence;
        const double shareBefore = PositionEvaluator::CountryShare(ctx, option.m_Id, current);
        influence = After(*pick, before, decision->m_Side);
        judgement.m_Scores[i] = base + sign * (PositionEvaluator::CountryShare(ctx, option.m_Id) - shareBefore);
        judgement.m_EndsPicks[i] = EndsPicks(ctx, task, *decision, option.m_Id, costs[i], costs) ? 1 : 0;
        influence = before;
    }
    return judgement;
}

}
