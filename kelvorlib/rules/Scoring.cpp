/*
 * Works out what a region is worth to each side and applies the result to the game. Score reads
 * the board without changing it: it sorts the controlled countries by side, then pays per country
 * or lets ScoreLevels judge presence, domination and control. Playing a scoring card and the final
 * scoring both start from that result and make the changes. A control that wins the game takes the
 * place of points in both. On the VP track, positive values favour the US.
 */
#include "kelvorlib/rules/Scoring.h"

#include "kelvorlib/rules/CardEvents.h"
#include "kelvorlib/rules/CrisisPhase.h"
#include "kelvorlib/rules/GameContext.h"
#include "kelvorlib/rules/RulesIds.h"

#include <algorithm>

namespace kelvorlib::rules {

using kelvorlib::data::EScoringKind;

using kelvorlib::data::RegionData;

namespace {

// The count goes on rising when the list is full, so points stay right while the list keeps the
// first N entries. With N = 8, a ninth country gives a count of 9; a reader of the list must stop
// at N.
template <size_t N>
void Append(std::array<int32_t, N>& list, int32_t& count, int value)
{
    if (count < static_cast<int32_t>(N))
        list[count] = value;
    ++count;
}

// `maxLevel` caps each side's level (Allied Berlin holds the USSR at domination in Europe).
void ScoreLevels(const RegionData& data, RegionScore& score, const std::array<int, 2>& maxLevel)
{
    for (int s = 0; s < 2; ++s) {
        SideRegionScore& own = score.m_Side[s];
        const SideRegionScore& other = score.m_Side[1 - s];
        const int countries = own.m_BattlegroundCount + own.m_OtherCount;
        const int otherCountries = other.m_BattlegroundCount + other.m_OtherCount;
        // Tests run from the highest level down, and a tie in countries allows only presence. With
        // 6 battlegrounds in the region, 4 plus 1 other against 2 plus 1 is domination; 4 plus 0
        // others is only presence, since domination needs a non-battleground too.
        if (countries > otherCountries && own.m_BattlegroundCount == score.m_Battlegrounds)
            own.m_Level = 3;
        else if (countries > otherCountries && own.m_BattlegroundCount > other.m_BattlegroundCount
                 && own.m_OtherCount > 0)
            own.m_Level = 2;
        else if (countries > 0)
            own.m_Level = 1;
        // The cap comes after the tests, so a capped control scores as domination even without a
        // non-battleground country.
        own.m_Level = std::min(own.m_Level, maxLevel[s]);
        if (own.m_Level == 3 && data.ControlWinsGame) {
            own.m_LevelVP = Scoring::k_WinningLevelVP;
            score.m_WinsGame = SideAt(s);
            continue;
        }
        const int levelVP[] = { 0, data.PresenceVP, data.DominationVP, data.ControlVP };
        own.m_LevelVP = levelVP[own.m_Level];
        // For example, domination worth 7 with 3 battlegrounds and 1 country next to the enemy
        // superpower gives 7 + 3 + 1 = 11.
        own.m_VP = own.m_Level > 0 ? own.m_LevelVP + own.m_BattlegroundCount + own.m_AdjacentToEnemyCount : 0;
    }
    // A game-winning control leaves no points to apply for either side.
    if (score.m_WinsGame != EPlayer::NONE)
        score.m_Side[0].m_VP = score.m_Side[1].m_VP = 0;
}

}

namespace {

// Shuttle Diplomacy leaves one USSR-controlled battleground out of a Middle East or Asia score:
// Japan when the USSR controls it, otherwise the lowest-numbered one.
int ShuttleSetAside(const GameContext& ctx, const RegionData& data)
{
    // 0 means none found. Comparing numbers makes the result independent of the list's order: 26
    // and 25 give 25, but Japan wins at once.
    int setAside = 0;
    for (int country : data.Countries) {
        if (!ctx.Country(country).Battleground || !ctx.Controls(EPlayer::USSR, country))
            continue;
        if (country == k_Japan)
            return country;
        if (setAside == 0 || country < setAside)
            setAside = country;
    }
    return setAside;
}

bool ShuttleApplies(ERegion region)
{
    return region == ERegion::MiddleEast || region == ERegion::Asia;
}

}

RegionScore Scoring::Score(const GameContext& ctx, ERegion region, bool scoringCard)
{
    RegionScore score;
    score.m_Region = region;
    const RegionData* data = ctx.Db().Region(region);
    if (!data)
        return score;
    const bool berlinCard = region == ERegion::Europe && ctx.State().m_Crisis.m_AlliedBerlin;
    score.m_ScoringCard = berlinCard ? CrisisPhase::k_AlliedBerlin : data->ScoringCard;
    score.m_Battlegrounds = static_cast<int32_t>(data->Battlegrounds.size());
    score.m_ShuttleDiplomacy = ShuttleApplies(region) && ctx.State().IsInPlay(k_ShuttleDiplomacy);
    // Only a scoring card leaves a country out; otherwise the score just reports that the effect
    // is in play.
    if (score.m_ShuttleDiplomacy && scoringCard)
        score.m_SetAside = ShuttleSetAside(ctx, *data);
    // Chernobyl alone forbids influence in a region's countries: without it none is looked at.
    if (ctx.State().IsInPlay(k_Chernobyl))
        for (int country : data->Countries)
            score.m_Chernobyl
                = score.m_Chernobyl || CardEvents::OperationsInfluenceForbidden(ctx, EPlayer::USSR, country);
    // Formosan Resolution: a US-controlled Taiwan is an Asian battleground while the card is in play.
    const bool formosa
        = region == ERegion::Asia && ctx.State().IsInPlay(k_FormosanResolution) && ctx.Controls(EPlayer::US, k_Taiwan);
    // Raised before the levels are judged, so control of Asia then takes Taiwan as well, which the
    // USSR cannot have here.
    if (formosa)
        ++score.m_Battlegrounds;
    for (int country : data->Countries) {
        const EPlayer controller = ctx.Controller(country);
        // A country set aside is skipped whole: it adds neither to the country counts nor to the
        // adjacency points.
        if (!IsSide(controller) || country == score.m_SetAside)
            continue;
        SideRegionScore& side = score.m_Side[Index(controller)];
        if (ctx.Country(country).Battleground || (formosa && country == k_Taiwan))
            Append(side.m_Battlegrounds, side.m_BattlegroundCount, country);
        else
            Append(side.m_Others, side.m_OtherCount, country);
        // This is apart from the lists above, so a battleground next to the enemy superpower can
        // earn both points.
        if (ctx.AdjacentToSuperpower(country, Opponent(controller)))
            Append(side.m_AdjacentToEnemy, side.m_AdjacentToEnemyCount, country);
    }
    // These regions have no levels and ignore adjacency. At 2 per battleground and 1 per other
    // country, 1 and 3 give 5.
    if (data->Kind == EScoringKind::PerCountry) {
        for (SideRegionScore& side : score.m_Side)
            side.m_VP = side.m_BattlegroundCount * data->PerBattlegroundVP + side.m_OtherCount * data->PerCountryVP;
        return score;
    }
    const bool alliedBerlin = region == ERegion::Europe && CrisisPhase::AlliedBerlinApplies(ctx);
    ScoreLevels(*data, score, { alliedBerlin ? 2 : 3, 3 });
    // Added after ScoreLevels, which overwrites the points. The US gets it even with no country in
    // Europe, but not when control has won the game.
    if (alliedBerlin && score.m_WinsGame == EPlayer::NONE)
        ++score.m_Side[Index(EPlayer::US)].m_VP;
    return score;
}

void Scoring::PlayScoringCard(GameContext& ctx, int card, EPlayer player)
{
    const kelvorlib::data::CardData* data = ctx.Card(card);
    if (!data)
        return;
    // Scored before Shuttle Diplomacy is ended below, because the score depends on that card still
    // being in play.
    const RegionScore score = Score(ctx, data->ScoringRegion, true);
    ctx.Emit(EGameEvent::ScoringCardPlayed, { InstanceId(card), ctx.PlayerId(player) });
    // Shuttle Diplomacy is used up by this scoring, whatever it set aside.
    if (score.m_ShuttleDiplomacy)
        ctx.EndInPlay(k_ShuttleDiplomacy);
    if (score.m_WinsGame != EPlayer::NONE) {
        ctx.EndGame(score.m_WinsGame, GameOverType::EuropeControl);
        return;
    }
    ctx.ChangeVP(score.NetVP(), card);
}

void Scoring::FinalScoring(GameContext& ctx)
{
    GameState& state = ctx.State();
    std::array<int, 2> total {};
    EPlayer europeWinner = EPlayer::NONE;
    for (const RegionData& region : ctx.Db().Regions) {
        if (!region.ScoredAtFinal)
            continue;
        const RegionScore score = Score(ctx, region.Id);
        // The loop goes on after a winning control, so the event below still carries the totals of
        // all scored regions.
        if (score.m_WinsGame != EPlayer::NONE)
            europeWinner = score.m_WinsGame;
        total[0] += score.m_Side[0].m_VP;
        total[1] += score.m_Side[1].m_VP;
    }
    if (IsSide(state.m_ChinaHolder))
        ++total[Index(state.m_ChinaHolder)];
    ctx.Emit(EGameEvent::FinalScoring, { total[0], total[1], ctx.PlayerId(europeWinner) });
    if (europeWinner != EPlayer::NONE) {
        ctx.EndGame(europeWinner, GameOverType::EuropeControl);
        return;
    }
    const int before = state.m_VP;
    // Written directly and not held to the track's ends. From 3, with 20 for the USSR and 12 for
    // the US, it becomes -5 and the USSR wins; exactly 0 is a draw.
    state.m_VP += total[1] - total[0];
    if (state.m_VP != before) {
        ctx.Emit(EGameEvent::VPTrack, { state.m_VP });
        ctx.Log(ELogType::VPTrack, state.m_VP, before);
    }
    const EPlayer winner = state.m_VP > 0 ? EPlayer::US : state.m_VP < 0 ? EPlayer::USSR : EPlayer::NONE;
    ctx.EndGame(winner, GameOverType::FinalScoring);
}

}
