#include "kelvorlib/ai/SearchEvaluator.h"

#include "kelvorlib/ai/PositionEvaluator.h"
#include "kelvorlib/rules/Scoring.h"

#include <cmath>

namespace kelvorlib::ai {

namespace {

using rules::EPlayer;

// Victory points at which a position counts as nearly won.
constexpr double k_Scale = 12.0;
// A held scoring card is worth most of the region's score now: the holder picks the round.
constexpr double k_HeldScoring = 0.7;
// At DEFCON 2 the side that acts next may be forced into a fatal event or coup.
constexpr double k_DefconTwoRisk = 1.5;

}

double SearchEvaluator::Evaluate(const rules::GameContext& ctx, EPlayer side)
{
    const rules::GameState& state = ctx.State();
    if (state.m_GameOver)
        return state.m_Winner == side ? 1.0 : state.m_Winner == rules::Opponent(side) ? -1.0 : 0.0;
    double us = PositionEvaluator::Evaluate(ctx, EPlayer::US) + HeldScoringCards(ctx);
    if (state.m_Defcon <= 2 && rules::IsSide(state.m_Phasing))
        us += state.m_Phasing == EPlayer::US ? -k_DefconTwoRisk : k_DefconTwoRisk;
    const double mine = side == EPlayer::US ? us : -us;
    return std::tanh(mine / k_Scale);
}

double SearchEvaluator::HeldScoringCards(const rules::GameContext& ctx)
{
    double value = 0.0;
    for (const std::vector<int16_t>& hand : ctx.State().m_Hand)
        for (int16_t card : hand) {
            const kelvorlib::data::CardData* data = ctx.Card(card);
            if (!ctx.IsScoringCard(card) || data == nullptr || data->ScoringRegion == rules::ERegion::None)
                continue;
            value += k_HeldScoring * rules::Scoring::Score(ctx, data->ScoringRegion).NetVP();
        }
    return value;
}

}
