#include "kelvorlib/ai/ThinkingBudget.h"

#include <algorithm>

namespace kelvorlib::ai {

namespace {

using rules::EPrompt;

constexpr int k_LastTurn = 10;
// Action rounds in a turn, as a share of the turn passed.
constexpr double k_RoundsPerTurn = 8.0;
// The weight one side's decisions bring in a turn of the Mid War: a headline, seven cards with
// their uses and a few targets each.
constexpr double k_WeightPerTurn = 35.0;

// How much a decision of the period matters: the Late War decides the game, the Early War still
// leaves time to mend.
double PeriodFactor(int turn)
{
    return turn <= 3 ? 0.8 : turn <= 7 ? 1.0 : 1.25;
}

// What the kind of decision is worth on its own.
double KindWeight(const rules::Engine& engine)
{
    const rules::Decision& decision = *engine.Pending();
    const rules::GameState& state = engine.State();
    const rules::GameContext ctx = engine.Queries();
    switch (decision.m_Prompt) {
    case EPrompt::PlayCard:
    case EPrompt::ChooseHeadline: {
        // A scoring card in the hand makes the choice of the round weigh more.
        const bool scoring
            = std::any_of(decision.m_Options.begin(), decision.m_Options.end(), [&](const rules::Option& option) {
                  return ctx.IsScoringCard(option.m_Id - rules::k_CardInstanceOffset);
              });
        return scoring ? 5.0 : 3.5;
    }
    case EPrompt::ChooseCoup:
        return 3.0;
    case EPrompt::ChooseUse:
    case EPrompt::ChooseRealignment:
    case EPrompt::EventChooseWar:
    case EPrompt::EventChooseOperations:
        return 2.0;
    case EPrompt::PlaceOperationsInfluence:
    case EPrompt::EventPlaceInfluence:
    case EPrompt::EventRemoveInfluence: {
        // The first point decides where the operation goes; each later one follows it.
        const int done = state.m_Tasks.empty() ? 0 : std::max(0, state.m_Tasks.back().PointsSpent());
        const bool points = !state.m_Tasks.empty() && state.m_Tasks.back().m_Kind == rules::ETask::Influence;
        return points ? 1.2 / (1.0 + done) : 0.8;
    }
    default:
        return 1.5;
    }
}

}

double ThinkingBudget::Weight(const rules::Engine& engine)
{
    return KindWeight(engine) * PeriodFactor(engine.State().m_Turn);
}

double ThinkingBudget::WeightToCome(const rules::GameState& state)
{
    const int turn = std::clamp(state.m_Turn, 1, k_LastTurn);
    const double passed = std::clamp(state.m_ActionRound / k_RoundsPerTurn, 0.0, 1.0);
    double weight = (1.0 - passed) * k_WeightPerTurn * PeriodFactor(turn);
    for (int later = turn + 1; later <= k_LastTurn; ++later)
        weight += k_WeightPerTurn * PeriodFactor(later);
    return weight;
}

ThinkingBudget::Duration ThinkingBudget::Allot(const rules::GameState& state, double stake) const
{
    const double toCome = std::max(WeightToCome(state), stake);
    const auto share = std::chrono::duration_cast<Duration>(Left() * (std::max(0.0, stake) / toCome));
    return std::min(share, Left());
}

}
