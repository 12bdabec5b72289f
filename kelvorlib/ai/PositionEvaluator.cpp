/*
 * Sums weighted terms that are positive for the US, and turns the sign only in Evaluate, when the
 * USSR asks. The country terms and region scores that make up the total are also offered per
 * country through CountryShare, so a caller can change one country's influence and add the
 * difference of two shares to a known total. Both paths must therefore use the same weights and
 * terms.
 */
#include "kelvorlib/ai/PositionEvaluator.h"

#include "kelvorlib/rules/Scoring.h"

#include <algorithm>
#include <array>

namespace kelvorlib::ai {

namespace {

using rules::EPlayer;
using rules::ERegion;

// How much a region's standing matters beyond its current score: how often it is scored and how
// much its scoring card is worth.
struct RegionWeight
{
    ERegion m_Region;
    double m_Weight;
};

// Entries are matched to RegionScores by position. A country that lies in several of these regions
// carries the weighted score of each.
constexpr std::array<RegionWeight, 7> k_RegionWeights { {
    { ERegion::Europe, 0.9 },
    { ERegion::Asia, 0.8 },
    { ERegion::MiddleEast, 0.7 },
    { ERegion::Africa, 0.5 },
    { ERegion::CentralAmerica, 0.5 },
    { ERegion::SouthAmerica, 0.5 },
    { ERegion::SoutheastAsia, 0.3 },
} };

static_assert(std::tuple_size_v<PositionEvaluator::RegionScores> == k_RegionWeights.size());

constexpr double k_BattlegroundControl = 2.0;
constexpr double k_CountryControl = 0.6;
constexpr double k_Presence = 0.25;
constexpr double k_Influence = 0.05;
constexpr double k_SpaceBox = 0.8;
constexpr double k_MilOpsShort = 0.6;

// Control, presence and influence of one map country, positive when they favour the US.
double CountryTerms(const rules::GameContext& ctx, const kelvorlib::data::CountryData& country)
{
    const rules::GameState& state = ctx.State();
    const EPlayer controller = ctx.Controller(country.Id);
    const double sign = controller == EPlayer::US ? 1.0 : controller == EPlayer::USSR ? -1.0 : 0.0;
    // An uncontrolled country adds nothing here. A US-controlled battleground with 3 US and 1 USSR
    // influence comes to 2.0 for control, 0 for presence, as both are there, and 0.05 * 2 for
    // influence: 2.1.
    double value = sign * (country.Battleground ? k_BattlegroundControl : k_CountryControl);
    const int ussr = state.Influence(country.Id, EPlayer::USSR);
    const int usa = state.Influence(country.Id, EPlayer::US);
    value += k_Presence * ((usa > 0 ? 1 : 0) - (ussr > 0 ? 1 : 0));
    value += k_Influence * (usa - ussr);
    return value;
}

// A country's share with each region's net score from `score` (by the region's place in the
// weights), only for the regions the country lies in.
template <typename RegionScore>
double Share(const rules::GameContext& ctx, int country, RegionScore&& score)
{
    const kelvorlib::data::CountryData& data = ctx.Country(country);
    double value = data.IsMapCountry() ? CountryTerms(ctx, data) : 0.0;
    for (std::size_t region = 0; region < k_RegionWeights.size(); ++region)
        if (ctx.InRegion(country, k_RegionWeights[region].m_Region))
            value += k_RegionWeights[region].m_Weight * score(region);
    return value;
}

}

double PositionEvaluator::Evaluate(const rules::GameContext& ctx, EPlayer side)
{
    const rules::GameState& state = ctx.State();
    // A finished game is settled before any term is summed; with neither side as winner it is
    // worth 0 to both.
    if (state.m_GameOver)
        return state.m_Winner == side ? k_Win : state.m_Winner == rules::Opponent(side) ? -k_Win : 0.0;
    const double us = UsAdvantage(ctx);
    return side == EPlayer::US ? us : -us;
}

double PositionEvaluator::CountryShare(const rules::GameContext& ctx, int country)
{
    return Share(ctx, country, [&](std::size_t region) {
        return rules::Scoring::Score(ctx, k_RegionWeights[region].m_Region).NetVP();
    });
}

PositionEvaluator::RegionScores PositionEvaluator::CurrentRegionScores(const rules::GameContext& ctx)
{
    RegionScores scores {};
    for (std::size_t region = 0; region < k_RegionWeights.size(); ++region)
        scores[region] = rules::Scoring::Score(ctx, k_RegionWeights[region].m_Region).NetVP();
    return scores;
}

double PositionEvaluator::CountryShare(const rules::GameContext& ctx, int country, const RegionScores& scores)
{
    // The scores must belong to the position as it stands: after an influence change they are
    // stale, and the share has to be taken with the other overload.
    return Share(ctx, country, [&](std::size_t region) { return scores[region]; });
}

double PositionEvaluator::UsAdvantage(const rules::GameContext& ctx)
{
    const rules::GameState& state = ctx.State();
    double value = state.m_VP;

    for (const RegionWeight& weight : k_RegionWeights)
        value += weight.m_Weight * rules::Scoring::Score(ctx, weight.m_Region).NetVP();

    for (const kelvorlib::data::CountryData& country : ctx.Db().Countries)
        if (country.IsMapCountry())
            value += CountryTerms(ctx, country);

    value += k_SpaceBox * (state.m_Space[1] - state.m_Space[0]);
    return value + MilitaryTerm(ctx);
}

double PositionEvaluator::MilitaryTerm(const rules::GameContext& ctx)
{
    // Military operations short of DEFCON cost VP at the end of the turn.
    const rules::GameState& state = ctx.State();
    // Operations beyond DEFCON earn nothing extra. At DEFCON 4 with 1 for the US and 3 for the
    // USSR, the shortfalls are 3 and 1, and the term is -0.6 * 2 = -1.2.
    const auto shortfall
        = [&](EPlayer side) { return std::max(0, state.m_Defcon - state.m_MilOps[rules::Index(side)]); };
    return -k_MilOpsShort * (shortfall(EPlayer::US) - shortfall(EPlayer::USSR));
}

}
